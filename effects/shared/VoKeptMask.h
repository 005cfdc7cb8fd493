// A mask kept between renders with what it was made from: a render whose settings and texture are the
// same takes it as it is, so a step of a colour or an opacity makes no noise anew.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoRect.h"
#include "effects/shared/VoWorkImage.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"
#include "render/raster/VoChannelBuffer.h"

class VoKeptMask {
public:
    // The kept mask when it was made from these; else null, and the old one is no longer kept, so a
    // render cancelled while making the next leaves nothing half made behind.
    const VoImage* Find(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture = nullptr);
    // An image of like's kind and size to make the next mask in: the one no longer kept when it fits
    // (its pixels are whatever it held), else a fresh one, so a remade mask takes no fresh memory.
    VoSmartPtr<VoImage> Blank(const VoImage& like);
    // The same for a plain one-byte mask.
    VoSmartPtr<VoImage> Blank(int32_t width, int32_t height);
    // Keeps the finished mask made from these (the image itself: the caller changes it no more). The
    // texture is held, so a texture loaded later never passes for a freed one at the same address.
    void Keep(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture,
              const VoSmartPtr<VoImage>& mask);

private:
    VoSmartPtr<VoImage> TakeSpare(const std::type_info& kind, int32_t width, int32_t height);

    std::vector<double> settings_;
    VoSmartPtr<VoImage> texture_;
    VoSmartPtr<VoImage> mask_;
    VoSmartPtr<VoImage> spare_;
};

// A one-byte work mask of the render's size, kept for the next render so a step reuses its memory.
class VoWorkMask {
public:
    VoImage& Of(int32_t width, int32_t height);
    // The mask with every byte 0: a kept one has only what was written since cleared. Until Written
    // says otherwise all of it counts as written, so a render cancelled half-way leaves a full clear.
    VoImage& Zeroed(int32_t width, int32_t height);
    // Outside rect the mask from Zeroed is still 0.
    void Written(const VoRect& rect) { written_ = rect; }

private:
    VoWorkImage image_;
    VoRect written_ = VoRect::kEmpty;
};

// Memory kept for images of one pixel kind whose size changes from one use to the next (a shape's
// bounds): an image of any size takes it, and only a larger one than it holds makes it grow (with room
// to spare). Zeroed when it grows, or else left as the picture allocator hands it out.
template <class Px, bool Zeroed>
class VoImageMemory {
public:
    // An image of the size over the kept memory, its bytes whatever the memory held. It stays valid until
    // the next call.
    VoSmartPtr<VoImage> Take(int32_t width, int32_t height);

private:
    std::vector<uint8_t, VoBlockAllocator<uint8_t, Zeroed>> bytes_;
};

// One-byte masks.
using VoMaskMemory = VoImageMemory<PxAlphaByte, true>;
// Light images of RGBA bytes whose every pixel a pass writes before any is read (a light image filled
// whole, the work image of its softening): growing costs no clearing pass.
using VoLightMemory = VoImageMemory<PxRgbaBytes, false>;
