/*
 * Sends a stroke to its receiver while it is being painted. Press, drag and release convert the
 * pointer to document pixels, store it in current_ and call SendStrokeSegment, which packs the
 * line from last_ to current_ with the brush. Drag and release must move last_ up to current_ only
 * after sending, or the segment would have no length.
 */
#include "tools/brush/VoToolPush.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "render/brush/VoStrokeActionData.h"
#include "tools/VoToolCanvas.h"

VO_REGISTER_CLASS(VoToolPush)

VoToolPush::VoToolPush() {
    SetCursorID(FourCC("PANC"));
}

void VoToolPush::CopyFrom(const VoTool& source) {
    VoToolWithBrush::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolPush*>(&source);
    if (!s) return;
    strokeAction_ = s->strokeAction_;
    strokeId_ = s->strokeId_;
    strokeMode_ = s->strokeMode_;
    pressure_ = s->pressure_;
    last_ = s->last_;
    current_ = s->current_;
    previousLength_ = s->previousLength_;
    segmentLength_ = s->segmentLength_;
}

VoView* VoToolPush::Clone() {
    auto* copy = new VoToolPush();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolPush::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    last_ = current_ = vo_canvas::ViewToDocumentPoint(view, where);
    GetBrush()->BuildTip();
    SendStrokeSegment(view, false);
}

void VoToolPush::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoToolWithBrush::MouseDrag(where, view);
    current_ = vo_canvas::ViewToDocumentPoint(view, where);
    // A step that stays within the same document pixel sends nothing, so the stored lengths keep
    // describing the last segment that was sent.
    if (current_ != last_) SendStrokeSegment(view, false);
    last_ = current_;
}

void VoToolPush::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    current_ = vo_canvas::ViewToDocumentPoint(view, where);
    // Sent even when the pointer has not moved, because this segment carries the final flag.
    SendStrokeSegment(view, true);
    last_ = current_;
}

void VoToolPush::SetSelected(bool selected, bool redraw) {
    VoToolWithBrush::SetSelected(selected, redraw);
    if (selected) PublishBrush(false);
}

void VoToolPush::SetBrushDiameter(float diameter) {
    GetBrush()->SetDiameter(diameter);
}

void VoToolPush::SetBrushOpacity(float opacity) {
    GetBrush()->SetOpacity(opacity);
}

void VoToolPush::SetBrushSoftness(float softness) {
    GetBrush()->SetSoftness(softness);
}

void VoToolPush::SendStrokeSegment(VoDocumentView*, bool final) {
    if (strokeAction_.Get() == 0 || strokeId_.Get() == 0) return;
    // The old length has to be saved before it is overwritten: after a press at (0,0), drags to
    // (3,4) and on to (3,10) send the lengths 5 and 6, with the previous lengths 0 and 5.
    previousLength_ = segmentLength_;
    segmentLength_ = last_.Distance(current_);
    VoSmartPtr<VoStrokeActionData> segment(
        new VoStrokeActionData(VoDPoint2d(last_.x, last_.y), VoDPoint2d(current_.x, current_.y),
                               GetBrush().Get(), pressure_, strokeMode_.Get(), final));
    segment->SetPreviousLength(previousLength_);
    segment->SetSegmentLength(segmentLength_);
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(strokeAction_.Get(), strokeId_.Get()),
                                          segment.Get());
}
