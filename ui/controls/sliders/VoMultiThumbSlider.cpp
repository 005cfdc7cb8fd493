/*
 * Creates thumbs on a track from a style file and lets each be dragged or removed. A double-click
 * loads a thumb, attaches it, places it and then shows it. While dragged, a thumb derives its
 * percentage from its left edge, and the release sends the result. Removal goes through the parent
 * slider, which can refuse it by ID.
 */
#include "ui/controls/sliders/VoMultiThumbSlider.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/sliders/ThumbTravel.h"

VO_REGISTER_CLASS(VoMultiThumbSlider)
VO_REGISTER_CLASS(VoMultiThumb)

// ---- the slider

void VoMultiThumbSlider::CopyMultiThumbSlider(const VoMultiThumbSlider& s) {
    CopyFrom(s);
    thumbId_ = s.thumbId_.Get();
}

VoView* VoMultiThumbSlider::Clone() {
    auto* copy = new VoMultiThumbSlider();
    copy->CopyMultiThumbSlider(*this);
    return copy;
}

VoView* VoMultiThumbSlider::ReadCluster(const char* name) {
    const VoString path = kClusterStylesPath + name + ".iqu";
    return LoadInterfaceView(path.c_str());
}

void VoMultiThumbSlider::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    AddThumb(p);
}

VoMultiThumb* VoMultiThumbSlider::AddThumb(const CP_Point& p) {
    // Null covers both a failed load and a first object of another type. The reference held here
    // ends on return, so the caller receives a plain pointer without a reference of its own.
    VoSmartPtr<VoMultiThumb> thumb = ReadClusterThumb<VoMultiThumb>("MultiThumb");
    if (!thumb) return nullptr;
    AddSubView(thumb, true);
    thumb->SetPosition(VoPoint(p.h, 0), false);
    // A click at x 50 on a track 200 wide stores 25. A track without width keeps the percentage
    // the thumb was read with.
    if (GetWidth() != 0) thumb->SetPercentage(p.h * 100 / GetWidth());
    thumb->Show(true);
    return thumb.Get();
}

void VoMultiThumbSlider::RemoveThumb(VoMultiThumb* thumb) {
    // The thumb whose ID equals ThumbID is permanent; with the default of 0 that means a thumb
    // with ID 0.
    if (!thumb || thumb->GetID() == thumbId_.Get()) return;
    RemoveSubView(thumb);
}

// ---- the thumb

void VoMultiThumb::CopyMultiThumb(const VoMultiThumb& s) {
    CopyFrom(s);
    grab_ = s.grab_;
    percentage_ = s.percentage_.Get();
}

VoView* VoMultiThumb::Clone() {
    auto* copy = new VoMultiThumb();
    copy->CopyMultiThumb(*this);
    return copy;
}

void VoMultiThumb::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    RequestCapture();
    grab_ = VoPoint(p.h, p.v);
}

void VoMultiThumb::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    DragTo(p);
}

void VoMultiThumb::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    RequestRelease();
    VoSmartPtr<VoActionData> data(new VoFloatActionData(static_cast<float>(GetPercentage()), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoMultiThumb::OnRightMouseUp(const CP_Point& p) {
    VoSmartPtr<VoView> self;
    self = this;  // the parent may drop its reference
    VoView::OnRightMouseUp(p);
    // Hiding comes before removal, while the thumb still has its parent.
    Hide(true);
    if (auto* slider = dynamic_cast<VoMultiThumbSlider*>(GetParent())) slider->RemoveThumb(this);
}

void VoMultiThumb::DragTo(const CP_Point& p) {
    if (!GetParent()) return;
    // Move first: UpdatePercentage works from the position this sets.
    MoveThumbLeft(*this, FreeDragLeft(*this, p, grab_));
    UpdatePercentage();
}

void VoMultiThumb::UpdatePercentage() {
    const VoView* parent = GetParent();
    if (!parent || parent->GetWidth() == 0) return;
    // Left edge 82 on a track 200 wide gives (82 + 18) * 100 / 200 = 50.
    percentage_ = (GetPosition().x + kThumbOffset) * 100 / parent->GetWidth();
}
