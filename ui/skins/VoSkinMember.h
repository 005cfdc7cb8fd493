// A reference to one skin tile by its id. The image, fit modes and colour are copied from the global skin
// registry when the reference is first used and again whenever the skin stamp has moved on, so a skin or
// tint change costs nothing until a tile is drawn.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

// The global skin stamp: bumped whenever skin images must be rebuilt; it only grows.
uint32_t GetSkinStamp();
void BumpSkinStamp();

class VoSkinMember {
public:
    // No fill: white with alpha 0.
    static constexpr PxRgbaBytes kDefaultColor{255, 255, 255, 0};

    VoSkinMember();
    explicit VoSkinMember(VoID tileId);

    // Brings the image, fit modes and colour up to date with the registry.
    void Resolve();
    VoSmartPtr<VoImage> GetImage();
    PxRgbaBytes GetColor();

    VoID GetTileID() const { return tileId_; }
    void SetTileID(VoID id) { tileId_ = id; }
    // The fields as they stand, without resolving.
    VoImage* CachedImage() const { return image_.Get(); }
    void SetImage(VoImage* image) { image_ = image; }
    char GetHorizontalFit() const { return hFit_; }
    char GetVerticalFit() const { return vFit_; }
    void SetFit(char horizontal, char vertical) {
        hFit_ = horizontal;
        vFit_ = vertical;
    }
    const PxRgbaBytes& CachedColor() const { return color_; }
    void SetColor(const PxRgbaBytes& color) { color_ = color; }
    bool IsResolved() const { return resolved_; }
    // The registry's entry tints its image with the interface tint as it loads.
    bool IsTintedEntry() const { return tintedEntry_; }
    uint32_t GetStamp() const { return stamp_; }

    // Lists compare by what they name: two references to the same tile are equal.
    bool operator==(const VoSkinMember& other) const { return tileId_ == other.tileId_; }

private:
    VoID tileId_ = 0;
    VoSmartPtr<VoImage> image_;
    char hFit_ = 0;
    char vFit_ = 0;
    PxRgbaBytes color_ = kDefaultColor;
    bool resolved_ = false;
    bool tintedEntry_ = false;
    uint32_t stamp_ = 0;
};
