#include "ui/controls/buttons/VoImageCtrl.h"

#include "core/registry/ClassRegistry.h"
#include "ui/actions/VoImageActionData.h"

VO_REGISTER_CLASS(VoImageCtrl)
VO_REGISTER_CLASS(VoImageView)
VO_REGISTER_CLASS(VoImageCtrlSetAction)
VO_REGISTER_CLASS(VoSetImageAction)

namespace {

// The picture's rectangle fitted into the frame and centred, moved to the frame's origin so that a frame
// inset by a border keeps the picture inside it. A source without width or height leaves the frame.
VoRect FittedTarget(const VoRect& source, const VoRect& frame) {
    if (source.right == source.left || source.bottom == source.top) return frame;
    VoRect fitted;
    FitRectCentered(source, frame, fitted);
    return VoRect(fitted.left + frame.left, fitted.top + frame.top, fitted.right + frame.left,
                  fitted.bottom + frame.top);
}

}  // namespace

VoView* VoImageCtrl::Clone() {
    auto* copy = new VoImageCtrl();
    copy->CopyViewPart(*this);
    copy->image_ = image_;
    return copy;
}

void VoImageCtrl::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    if (!image_ || !target) return;
    const VoRect source(0, 0, image_->GetWidth() - 1, image_->GetHeight() - 1);
    target->StretchRectFrom(image_.Get(), source, FittedTarget(source, GetLocalBounds()), 1, nullptr);
}

VoView* VoImageView::Clone() {
    auto* copy = new VoImageView();
    copy->CopyViewPart(*this);
    copy->image_ = image_;
    return copy;
}

void VoImageView::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    if (!image_ || !target) return;
    // The full size: a 16-bit cut would turn pictures wider than 32767 pixels into nonsense rectangles.
    const VoRect source(0, 0, image_->GetWidth() - 1, image_->GetHeight() - 1);
    VoRect frame = GetLocalBounds();
    frame.Inset(1, 1);
    target->CompositeStretchedRectFrom(image_.Get(), source, FittedTarget(source, frame), 1.0f, 1, nullptr);
}

void VoImageCtrlSetAction::Take(void*, VoImageActionData& payload) {
    auto* view = dynamic_cast<VoImageCtrl*>(GetTarget());
    if (!view) return;
    view->SetImage(payload.GetValue());
    view->Redraw();
}

void VoSetImageAction::Take(void*, VoImageActionData& payload) {
    auto* view = dynamic_cast<VoImageView*>(GetTarget());
    if (!view) return;
    view->SetImage(payload.GetValue());
    view->Redraw();
}
