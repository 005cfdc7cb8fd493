// The photo layers' render: the picture mapped through the first placement onto a copy of the picture
// below, limited by the selection, then composed over it.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/special/VoPhotoLayer.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoTypedImageSampling.h"
#include "image/utilities/MaskBounds.h"
#include "render/transform/QuadBoundingRect.h"

namespace {

uint8_t ClampChannel(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

std::array<int32_t, 256> VoPhotoLayer::ContrastTable(float contrast) {
    std::array<int32_t, 256> table{};
    const float p = 1.01f + contrast * kPercent;
    for (int32_t i = 0; i < 256; ++i) {
        const float inner = 1.0f - std::pow(1.0f - static_cast<float>(i) / 256.0f, p);
        // Kept within a channel: from about contrast 192 upward entry 255 would reach 256 (white to black).
        const float v = 256.0f * std::pow(inner, 1.0f / p);
        table[static_cast<size_t>(i)] = std::isfinite(v) ? std::clamp(TruncToInt32(v), 0, 255) : 0;
    }
    return table;
}

int32_t VoPhotoLayer::CountRenderSteps(VoRenderRequest& request) {
    request.EnsureImage();
    return VoLayer::CountRenderSteps(request) + WholeBands(request.image->GetHeight()) + 2;
}

void VoPhotoLayer::DrawPicture(VoImage& layerImage) {
    const VoImage& picture = *picture_;
    const int32_t pw = picture.GetWidth(), ph = picture.GetHeight();
    if (pw < 2 || ph < 2) return;
    VoSimpleTransform t = Placements.Get().front().transform;
    // Clipped to the layer image: every pixel of it may take the picture, the last row and column too.
    const VoRect clip(0, 0, layerImage.GetWidth(), layerImage.GetHeight());
    VoRect box;
    QuadBoundingRect(box, &clip, t);
    // Non-finite terms (a collapsed or broken placement) draw nothing.
    if (!t.IsRenderable() || box.IsEmpty()) return;

    const float opacity = PhotoOpacity.Get();
    const float brightness = PhotoBrightness.Get();
    const float factor = (brightness + 100.0f) * kPercent;
    const bool contrast = PhotoContrast.Get() != 0.0f;
    const std::array<int32_t, 256> table = ContrastTable(PhotoContrast.Get());
    const float limitX = static_cast<float>(pw - 1), limitY = static_cast<float>(ph - 1);
    // A picture that unpacks on first touch does so here, not in every band at once.
    PxRgbaBytes first;
    picture.GetPixelRgbaBytes(&first, 0, 0);

    const int32_t width = box.right - box.left + 1;
    // The plain RGBA kinds are read and written through their own accessors, called directly: a call
    // through the table for each pixel's read and write took a third of the pass.
    const auto* plainPicture = typeid(picture) == typeid(VoTypedImageRgbaBytes)
                                   ? static_cast<const VoTypedImageRgbaBytes*>(&picture)
                                   : nullptr;
    auto* plainLayer = typeid(layerImage) == typeid(VoTypedImageRgbaBytes)
                           ? static_cast<VoTypedImageRgbaBytes*>(&layerImage)
                           : nullptr;
    auto draw = [&](auto sample, auto store) {
        ParallelRows(box.top, box.bottom + 1, width, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                for (int32_t x = box.left; x <= box.right; ++x) {
                    double u = x, v = y;
                    t.UnmapXY(u, v);
                    const float sx = static_cast<float>(u * pw), sy = static_cast<float>(v * ph);
                    if (!(sx >= 0.0f && sx < limitX && sy >= 0.0f && sy < limitY)) continue;
                    PxRgbaBytes c;
                    sample(&c, sx, sy);
                    c.a = static_cast<uint8_t>(TruncToInt32(static_cast<float>(c.a) * opacity * kPercent));
                    if (brightness != 0.0f) {
                        c.r = ClampChannel(TruncToInt32(static_cast<float>(c.r) * factor));
                        c.g = ClampChannel(TruncToInt32(static_cast<float>(c.g) * factor));
                        c.b = ClampChannel(TruncToInt32(static_cast<float>(c.b) * factor));
                    }
                    if (contrast) {
                        c.r = static_cast<uint8_t>(table[c.r]);
                        c.g = static_cast<uint8_t>(table[c.g]);
                        c.b = static_cast<uint8_t>(table[c.b]);
                    }
                    store(c, x, y);
                }
                if ((y - box.top + 1) % kBandLines == 0) ProgressStep();
            }
        });
    };
    if (plainPicture && plainLayer)
        draw([&](PxRgbaBytes* c, float sx,
                 float sy) { plainPicture->VoTypedImageRgbaBytes::SampleBilinearRgbaBytes(c, sx, sy); },
             [&](const PxRgbaBytes& c, int32_t x, int32_t y) {
                 if (plainLayer->Contains(x, y)) plainLayer->StorePixel(x, y, c);
             });
    else
        draw([&](PxRgbaBytes* c, float sx, float sy) { picture.SampleBilinearRgbaBytes(c, sx, sy); },
             [&](const PxRgbaBytes& c, int32_t x, int32_t y) { layerImage.SetPixelRgbaBytes(&c, x, y); });
}

// The shared passes look for a cancel on every row too: the work images are counted references and the
// layer image is the effect's own.
void VoPhotoLayer::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    CheckRenderAbort();
    ProgressStep();
    request.EnsureImage();
    request.PrepareOutputImage(renderedImage_, true, true);
    VoImage& output = *renderedImage_;
    const VoImage* below = request.image.Get();
    try {
        if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
        VoRect dirty;
        const bool pending = GetDirtyRect(dirty);
        dirty.IntersectWith(VoRect(0, 0, output.GetWidth() - 1, output.GetHeight() - 1));
        SetDirtyRect(dirty, pending);
        if (!dirty.IsEmpty()) output.CopyRectFrom(below, dirty, VoPoint(dirty.left, dirty.top));
        CheckRenderAbort();
        ProgressStep();

        VoImagePtr mask;
        if (request.maskImage) {
            mask = VoImagePtr(request.maskImage->Clone(true));
            mask->Invert();
        } else {
            mask = VoImagePtr(new VoTypedImageAlphaByte(output.GetWidth(), output.GetHeight()));
            mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
        }

        if (Placements.Get().empty()) {
            CheckRenderAbort();
            ProgressStep();
            EnsureFirstPlacement(request.documentSize.x, request.documentSize.y, below);
        }
        if (picture_) DrawPicture(output);

        const int32_t use = SelectionUse.Get();
        if (use == kOutsideSelection)
            MultiplyAlphaByMask(output, *mask, VoPoint(0, 0));
        else if (use == kInsideSelection)
            MultiplyAlphaByInverseMask(output, *mask, VoPoint(0, 0));

        VoImagePtr drawn(output.Clone(true));
        output.CopyFrom(below);
        output.CompositeFrom(drawn.Get());
        output.MixWith(below, 1.0f - GetOpacity());
    } catch (const VoAbort&) {
        ThrowRenderAbort();
    }
}
