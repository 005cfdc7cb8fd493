/*
 * Shows text by compositing the offscreen image that a text view draws. While the layer is dirty,
 * a render or a pixel query first syncs with the view, which supplies the location and redraws its
 * image. The render then composites that image over the request's and reports the area touched to
 * the layers above.
 */
#include "document/layers/VoTypeLayer.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoTypeLayer)

VoTypeLayer::VoTypeLayer() {
    SetName("Type");
}

VoTypeLayer::~VoTypeLayer() = default;

VoLayer* VoTypeLayer::Clone() const {
    VoTypeLayer* layer = new VoTypeLayer();
    layer->CopyFrom(*this);
    // Both layers now point at one view, so a redraw through either changes the image both show.
    layer->view_ = view_;
    return layer;
}

void VoTypeLayer::SetTextView(VoTypeLayerView* view) {
    view_ = view;
    SyncWithView();
}

void VoTypeLayer::SyncWithView() {
    if (!view_) return;
    SetPosition(view_->GetTextLocation());
    const VoRect b = view_->GetLocalBounds();
    view_->UpdateRect(CP_Rect(static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
                              static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom)),
                      0);
}

VoImage* VoTypeLayer::GetDisplayImage() const {
    return view_ ? view_->GetOffscreenImage() : nullptr;
}

PxRgbaBytes& VoTypeLayer::GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const {
    // The dirty flag is left as it is here, so the next render still sees the change.
    if (dirty_) const_cast<VoTypeLayer*>(this)->SyncWithView();
    out = PxRgbaBytes();
    const VoImage* image = GetDisplayImage();
    if (!image) return out;
    const VoPoint o = GetOffset();
    const int32_t x = documentPoint.x - o.x, y = documentPoint.y - o.y;
    if (image->Contains(x, y)) image->GetPixelRgbaBytes(&out, x, y);
    return out;
}

void VoTypeLayer::RenderImage(VoRenderRequest& request) {
    const bool changed = dirty_;
    if (changed) SyncWithView();
    // Returning here skips the SetDirty below, so a hidden layer's change is not marked as
    // rendered.
    if (!view_ || !IsVisible()) return;
    // The kept composite is composed anew where the text changed (at its place now) and also where
    // something below changed, inside the text's area or not; the layers above take both.
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect bounds;
    // A clean layer with a pending area recomposes just that area; a changed one, or one with
    // nothing pending, adds its whole bounds.
    if (changed || !dirtyRectPending_) AddDirtyRect(GetBounds(bounds));
    if (HasSubLayers()) VoLayer::RenderImage(request);
    VoImage* display = GetDisplayImage();
    const VoPoint at(GetOffset().x + position_.x, GetOffset().y + position_.y);
    CompositeInto(request, display, at, cropping_.Get() + position_, GetOpacity(), &dirtyRect_);
    request.AddDirtyRect(dirtyRect_);
    // False only when the request ends up holding the view's own image.
    request.differsFromPicture = request.image.Get() != display;
    SetDirty(false, true);
}
