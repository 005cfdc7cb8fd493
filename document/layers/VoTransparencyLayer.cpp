/*
 * Multiplies the alpha of the composite handed up from below by the mask in the source image, then
 * passes the result on as the request's image. The work is done in the layer's own output, limited
 * to the dirty rectangle, and the rows are shared out through ParallelEachRow. The mask is
 * streamed after the base layer's data, so reading must keep that order.
 */
#include "document/layers/VoTransparencyLayer.h"

#include <algorithm>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoTransparencyLayer)

VoTransparencyLayer::VoTransparencyLayer() : VoLayer(kLayerKindTransparency) {
    SetName("Transparency Mask");
}

VoTransparencyLayer::~VoTransparencyLayer() = default;

void VoTransparencyLayer::WriteTo(VoStream& stream) {
    VoLayer::WriteTo(stream);
    WriteSourceImage(stream);
}

void VoTransparencyLayer::ReadFrom(VoStream& stream) {
    VoLayer::ReadFrom(stream);
    ReadSourceImage(stream);
}

VoLayer* VoTransparencyLayer::Clone() const {
    VoTransparencyLayer* layer = new VoTransparencyLayer();
    layer->CopyFrom(*this);
    return layer;
}

VoImagePtr VoTransparencyLayer::Render(VoRenderRequest& request) {
    // Hidden: nothing cut, the request untouched.
    if (!IsVisible()) return nullptr;
    // Called with no check of the dirty state, so the cut is made anew on each visible pass.
    RenderImage(request);
    return request.image;
}

void VoTransparencyLayer::RenderImage(VoRenderRequest& request) {
    SetBackdropImage(request.image.Get());
    request.PrepareOutputImage(renderedImage_, true, true);
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    if (HasSubLayers()) VoLayer::RenderImage(request);
    VoImage* r = renderedImage_.Get();
    const VoImage* m = sourceImage_.Get();
    if (r && m) {
        // Rectangle edges are inclusive, hence the last valid column is width - 1 and the row loop
        // ends at bottom + 1.
        VoRect area = dirtyRect_;
        area.left = std::max(area.left, 0);
        area.top = std::max(area.top, 0);
        area.right = std::min(area.right, r->GetWidth() - 1);
        area.bottom = std::min(area.bottom, r->GetHeight() - 1);
        // Starts again from the uncut pixels below; otherwise a repeated render would multiply
        // alpha that was already cut.
        if (request.image && request.image.Get() != r)
            r->CopyRectFrom(request.image, dirtyRect_, dirtyRect_.TopLeft());
        if (area.left <= area.right)
            ParallelEachRow(area.top, area.bottom + 1, area.right - area.left + 1, m == r, [&](int32_t y) {
                CheckRenderAbortInScope();
                for (int32_t x = area.left; x <= area.right; ++x) {
                    const int32_t mx = x - position_.x, my = y - position_.y;
                    // Stays 0 outside the mask, which makes those pixels fully transparent.
                    PxAlphaByte mask(0);
                    if (m->Contains(mx, my)) m->GetPixelByte(&mask, mx, my);
                    if (mask.value == 255) continue;
                    PxRgbaBytes p;
                    r->GetPixelRgbaBytes(&p, x, y);
                    // Integer division rounds down: mask 128 on alpha 200 gives 25600 / 255 = 100.
                    p.a = static_cast<uint8_t>(mask.value * p.a / 255);
                    r->SetPixelRgbaBytes(&p, x, y);
                }
            });
    }
    request.image = renderedImage_;
    // The layers above need this area, so it is passed on before being emptied below.
    if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
    SetDirty(false, true);
    SetDirtyRect(VoRect::kEmpty, false);
}
