/*
 * Runs a strip in which selecting one frame deselects the others. A release on a VoImageFrame
 * sends its action first and then calls SelectFrame on the parent strip, which calls SetSelected
 * on the frames to switch their adorners. The strip keeps its own typed list of frames beside the
 * view's children, and selection and layout work on that list alone.
 */
#include "ui/controls/buttons/VoImageFrames.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/views/VoAdorner.h"

VO_REGISTER_CLASS(VoImageFrame)
VO_REGISTER_CLASS(VoImageFrames)

namespace {

void ShowAdorner(VoView* view, VoID id, bool show) {
    VoAdorner* adorner = view ? view->FindAdorner(id) : nullptr;
    if (!adorner) return;
    if (show)
        adorner->Show();
    else
        adorner->Hide();
}

}  // namespace

VoView* VoImageFrame::Clone() {
    auto* copy = new VoImageFrame();
    copy->CopyFrom(*this);
    copy->selected_ = selected_;
    return copy;
}

void VoImageFrame::OnMouseUp(const CP_Point& p) {
    VoSmartPtr<VoView> keep;
    keep = this;  // a receiver of the send may drop the strip
    VoActionCtrl::OnMouseUp(p);
    // The parent is looked up after the send, so a frame that was taken out of its strip meanwhile
    // selects nothing.
    if (auto* strip = dynamic_cast<VoImageFrames*>(GetParent())) strip->SelectFrame(this);
}

void VoImageFrame::SetSelected(bool selected) {
    selected_ = selected;
    VoView* title = FindSubView(FourCC("TITL"));
    VoView* image = FindSubView(FourCC("IMGV"));
    // The two pairs get opposite values, so one look replaces the other: selecting hides INFL and
    // INBR, then shows AVFL and AVBR.
    ShowAdorner(title, FourCC("INFL"), !selected);
    ShowAdorner(image, FourCC("INBR"), !selected);
    ShowAdorner(title, FourCC("AVFL"), selected);
    ShowAdorner(image, FourCC("AVBR"), selected);
    Refresh(true);
}

VoImageFrames::~VoImageFrames() {
    frames_.clear();
}

void VoImageFrames::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    stream.WriteUChar(flag_ ? 1 : 0);
    stream.WriteInt32(spacing_);
    stream.WriteInt32(firstOffset_);
}

void VoImageFrames::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    flag_ = stream.ReadUChar() != 0;
    spacing_ = stream.ReadInt32();
    firstOffset_ = stream.ReadInt32();
    // The list is not streamed; it is rebuilt from the children, which the base class must have
    // read by now. Children of other types stay out of it.
    frames_.clear();
    for (const VoSmartPtr<VoView>& child : SubViews())
        if (auto* frame = dynamic_cast<VoImageFrame*>(child.Get())) {
            VoSmartPtr<VoImageFrame> held;
            held = frame;
            frames_.push_back(held);
        }
}

VoView* VoImageFrames::Clone() {
    auto* copy = new VoImageFrames();
    copy->CopyViewPart(*this);
    copy->flag_ = flag_;
    copy->spacing_ = spacing_;
    copy->firstOffset_ = firstOffset_;
    copy->frames_ = frames_;
    return copy;
}

void VoImageFrames::SelectFrame(VoImageFrame* frame) {
    if (!frame || frame->IsActive()) return;
    // The loop runs over a copy, so a change to frames_ during SetSelected cannot invalidate it.
    for (const VoSmartPtr<VoImageFrame>& other : std::vector<VoSmartPtr<VoImageFrame>>(frames_))
        if (other.Get() != frame) other->SetSelected(false);
    frame->SetSelected(true);
}

void VoImageFrames::LayoutFrames() {
    int32_t i = 0;
    for (const VoSmartPtr<VoImageFrame>& frame : frames_) {
        // With width 50, first offset 10 and spacing 4, frame 2 lands at 50 * 2 + 10 + 2 * 4 =
        // 118. Frames line up evenly only when their widths are equal.
        const int32_t x = int32_t(frame->GetWidth()) * i + firstOffset_ + i * spacing_;
        frame->SetPosition(VoPoint(static_cast<int16_t>(x), 0), false);
        ++i;
    }
    Refresh(true);
}
