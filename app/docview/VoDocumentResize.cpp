/*
 * Resizes an open document in place, either by resampling its pictures or by cutting and widening
 * them from a fixed corner. Both entry points check the request before touching anything, then
 * walk the whole layer tree, and store the document's own new size last. Layer images, masks,
 * effects and cached renderings are handled in the same visit, so they stay matched to each other.
 */
#include "app/docview/VoDocumentResize.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/docview/VoPictureDocument.h"
#include "core/geometry/VoDPoint2d.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "formats/common/VoImageLimits.h"
#include "image/core/VoImage.h"

namespace {

constexpr VoResampleMode kKeepCorner = 0;
constexpr VoResampleMode kSmoothResample = 1;

bool SizeAllowed(const VoDocument& d, int32_t width, int32_t height, float resolution) {
    // The product is formed in 64 bits so that it cannot wrap before it is compared with the
    // limit.
    if (width < 1 || height < 1 || width > kMaxBlankSide || height > kMaxBlankSide ||
        static_cast<int64_t>(width) * height > kVoMaxImagePixels)
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(resolution >= 1.0f && resolution <= 10000.0f)) return false;
    // A reduced working copy: the saved picture is made from the full one, which this would not change.
    return d.GetPictureScale() == 1.0f && d.GetPixelSize().x > 0 && d.GetPixelSize().y > 0 && d.Layers();
}

// Visits a layer before its sub-layers, to any depth; null entries are skipped.
void EachLayer(VoLayer& layer, const std::function<void(VoLayer&)>& visit) {
    visit(layer);
    for (const VoLayerPtr& sub : VoLayerList(layer.SubLayers()))
        if (sub) EachLayer(*sub, visit);
}

// Rounds to the nearest pixel but never below 1, so a thin picture survives a strong reduction: 3
// pixels at ratio 0.1 give 0.3, which rounds to 0 and is raised to 1.
int32_t Scaled(int32_t side, double ratio) {
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(side * ratio)));
}

// The document's own sizes after a change; its print size follows the pixels, as an opened picture's.
void SetDocumentSize(VoDocument& d, int32_t width, int32_t height, float resolution) {
    // The right and bottom edges are inclusive: 800 x 600 gives (0, 0, 799, 599).
    const VoRect crop(0, 0, width - 1, height - 1);
    const VoString units = d.SizeUnitRef();
    SetPictureGeometry(d, VoPoint(width, height), crop, false, units.empty() ? "pixels" : units.c_str());
    d.SetResolution(resolution);
    d.SetPixelWidthValue(static_cast<float>(width));
    d.SetPixelHeightValue(static_cast<float>(height));
    d.Layers()->SetDirty(true, true);
}

}  // namespace

bool ResampleDocument(VoDocument& d, int32_t width, int32_t height, float resolution) {
    if (!SizeAllowed(d, width, height, resolution)) return false;
    const VoPoint old = d.GetPixelSize();
    // SizeAllowed has already refused an old side of zero, so the divisions hold. The axes scale
    // independently: 400 x 300 to 800 x 300 gives sx 2 and sy 1.
    const double sx = static_cast<double>(width) / old.x, sy = static_cast<double>(height) / old.y;
    const VoDPoint2d newSize(width, height);
    // A change of resolution alone skips the layers, so their pixels are not resampled for
    // nothing.
    if (width != old.x || height != old.y)
        EachLayer(*d.Layers(), [&](VoLayer& layer) {
            // Each picture is scaled from its own size, not the document's, so a layer smaller or
            // larger than the canvas keeps its proportion to it.
            for (VoImage* image : {layer.SourceImageRef().Get(), layer.GetMaskImage()})
                if (image)
                    image->Resize(Scaled(image->GetWidth(), sx), Scaled(image->GetHeight(), sy), true,
                                  kSmoothResample, nullptr);
            VoPoint at;
            layer.GetPosition(at);
            // Places may be negative, and lround takes halves away from zero: -5 at ratio 1.5 is
            // -7.5 and becomes -8.
            layer.SetPosition(VoPoint(static_cast<int32_t>(std::lround(at.x * sx)),
                                      static_cast<int32_t>(std::lround(at.y * sy))));
            if (auto* effect = dynamic_cast<VoEffectLayer*>(&layer)) {
                if (effect->IsRescaleOn()) effect->ApplyResolutionChange(newSize);
                effect->SetResolution(newSize);
            }
            // A rendering made at the old size no longer fits the layer, so it is dropped.
            layer.SetRenderedImage(nullptr);
            layer.SetDirty(true, true);
        });
    SetDocumentSize(d, width, height, resolution);
    return true;
}

bool ResizeCanvas(VoDocument& d, int32_t width, int32_t height, float resolution) {
    if (!SizeAllowed(d, width, height, resolution)) return false;
    const VoDPoint2d newSize(width, height);
    const PxRgba64 clear(0, 0, 0, 0);
    EachLayer(*d.Layers(), [&](VoLayer& layer) {
        // A layer's pictures reach to the canvas's right and bottom edges from its place.
        VoPoint at;
        layer.GetPosition(at);
        // On a canvas 800 wide, a layer at x 100 gets 700 columns and one at x -50 gets 850. A
        // layer at x 900 would get -100, so it is kept at 1.
        const int32_t w = std::max(1, width - at.x), h = std::max(1, height - at.y);
        for (VoImage* image : {layer.SourceImageRef().Get(), layer.GetMaskImage()})
            if (image) image->Resize(w, h, true, kKeepCorner, &clear);
        // Shapes stay where they are on the canvas: the effect only learns its document's new size.
        if (auto* effect = dynamic_cast<VoEffectLayer*>(&layer)) effect->SetResolution(newSize);
        layer.SetRenderedImage(nullptr);
        layer.SetDirty(true, true);
    });
    SetDocumentSize(d, width, height, resolution);
    return true;
}
