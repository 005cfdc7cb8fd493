/*
 * Reduces images to one-byte masks and cuts pictures down to a rectangle or to what a mask covers.
 * ConvertToMask picks one of three pixel loops by the classes of the two images, and MakeMaskImage
 * calls it unless the source can be shared or converts its own alpha. CropImageToMask settles the
 * region first, copies it, and scales alpha last and on the copy, so the input image keeps its
 * pixels.
 */
#include "image/utilities/MaskConversion.h"

#include <cstdint>
#include <typeinfo>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"

void ConvertToMask(VoImage& mask, const VoImage& source) {
    // The loops below write only the source's width and height, so a larger mask keeps what it
    // held beyond them unless it is cleared here.
    if (mask.NeedsClearing()) mask.Clear();
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    auto* grey = dynamic_cast<const VoTypedImageGrayByte*>(&source);
    auto* alpha = dynamic_cast<VoTypedImageAlphaByte*>(&mask);
    if (grey && alpha) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                PxGrayByte g;
                grey->GetPixel(&g, x, y);
                const PxAlphaByte a(g.grey);
                alpha->SetPixel(&a, x, y);
            }
        return;
    }
    // Exact classes are asked for because a derived one may have its own accessors, which the
    // direct row writes would bypass. The size test is needed since those writes run over the
    // source's full width and height.
    if (typeid(source) == typeid(VoTypedImageRgbaBytes) && typeid(mask) == typeid(VoTypedImageAlphaByte) &&
        mask.GetWidth() >= w && mask.GetHeight() >= h) {
        // Both plain: rows in place, on all cores.
        const auto& rgba = static_cast<const VoTypedImageRgbaBytes&>(source);
        auto& out = static_cast<VoTypedImageAlphaByte&>(mask);
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbortInScope();
                uint8_t* row = out.Row(y);
                for (int32_t x = 0; x < w; ++x) {
                    const PxRgbaBytes p = rgba.PixelAt(x, y);
                    // The sum is an int, at most 765, so it cannot wrap; the division truncates,
                    // as in (255 + 128 + 0) / 3 = 127.
                    row[x] = static_cast<uint8_t>((p.r + p.g + p.b) / 3);
                }
            }
        });
        return;
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxRgbBytes p;
            source.GetPixelRgbBytes(&p, x, y);
            const PxAlphaByte a(static_cast<uint8_t>((p.r + p.g + p.b) / 3));
            mask.SetPixelByte(&a, x, y);
        }
}

void MakeMaskImage(const VoSmartPtr<VoImage>& source, VoSmartPtr<VoImage>& mask) {
    const VoID tag = source->GetPixelTag();
    // Both pointers then refer to one image, so a later write through the mask also changes the
    // source.
    if (tag == FourCC("AlpB")) {
        mask = source;
        return;
    }
    VoSmartPtr<VoImage> made(new VoTypedImageAlphaByte(source->GetWidth(), source->GetHeight()));
    if (!source->HasAlpha() || tag == FourCC("Rgba"))
        ConvertToMask(*made, *source);
    else
        made->CopyFrom(source);
    // Assigned only once the pixels are complete, so the old mask stays in place until then.
    mask = made;
}

VoSmartPtr<VoImage>& CropImageToMask(VoSmartPtr<VoImage>& out, const VoImage& image, const VoImage* mask,
                                     const VoRect* rect, bool applyMask) {
    VoRect region(0, 0, image.GetWidth() - 1, image.GetHeight() - 1);
    if (rect) {
        // A given rectangle is taken as it stands, without clipping to the image; the mask then
        // has no say in the region and can only scale alpha.
        region = *rect;
    } else {
        VoRect found;
        if (mask) {
            FindMaskBounds(mask, found, 10, false);
            region.IntersectWith(found);
        }
        FindMaskBounds(&image, found, 10, false);
        region.IntersectWith(found);
    }
    // 64-bit: a caller's rectangle may span more than int32 allows; such a part is refused as empty.
    const int64_t w = int64_t(region.right) - region.left + 1, h = int64_t(region.bottom) - region.top + 1;
    if (region.IsEmpty() || w > INT32_MAX || h > INT32_MAX) {
        VoSmartPtr<VoImage> empty(image.Clone(false, 1, 1));
        empty->Clear();
        out = empty;
        return out;
    }
    VoSmartPtr<VoImage> made(image.Clone(true, static_cast<int32_t>(w), static_cast<int32_t>(h)));
    made->CopyRectFrom(&image, region, VoPoint(0, 0));
    if (mask && applyMask) {
        for (int32_t y = 0; y < made->GetHeight(); ++y)
            for (int32_t x = 0; x < made->GetWidth(); ++x) {
                PxAlphaByte m;
                // The mask lies in the image's coordinates, so a pixel of the cut part is shifted
                // back by the region's corner.
                mask->GetPixelByte(&m, x + region.left, y + region.top);
                if (m.value == 255) continue;
                PxRgbaBytes p;
                made->GetPixelRgbaBytes(&p, x, y);
                // With m = 128 and alpha 200 this gives 25600 / 255 = 100, truncated.
                p.a = static_cast<uint8_t>(uint32_t(m.value) * p.a / 255);
                made->SetPixelRgbaBytes(&p, x, y);
            }
    }
    out = made;
    return out;
}
