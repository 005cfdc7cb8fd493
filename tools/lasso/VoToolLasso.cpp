/*
 * Records one free-hand stroke twice, in view coordinates for drawing and in document coordinates
 * for the payload. A press starts both paths anew and reads the modifier keys, each drag adds a
 * point to both and draws only the new piece, and the release sends the whole view path again to
 * erase it before the document path goes out. The helpers in vo_lasso keep no state, so the
 * polygon lasso shares them.
 */
#include "tools/lasso/VoToolLasso.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoPointListWithModifiersActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyLine.h"

VO_REGISTER_CLASS(VoToolLasso)

namespace vo_lasso {

void SendPush(void* sender, VoFilePair pair) {
    if (pair.type == 0) return;
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, pair, zero.Get());
}

void SendLine(void* sender, const VoPointList& line, bool skipStart) {
    VoSmartPtr<VoActionDataPolyLine> payload(new VoActionDataPolyLine(line, skipStart));
    VoActionHandler::Get().SendActionFrom(sender, overlay_msg::kOutlines, payload.Get());
}

// Without a settings object all three come back false, so the outline goes out as if no key were
// held.
void ReadKeys(bool& alt, bool& shift, bool& control) {
    VoGlobals* g = VoGlobals::Get();
    alt = g && g->IsAltDown();
    shift = g && g->IsShiftDown();
    control = g && g->IsControlDown();
}

}  // namespace vo_lasso

void VoToolLasso::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolLasso*>(&source);
    // A source of another class has by now given what VoTool copies; the lasso's own settings and
    // stroke stay as they were.
    if (!s) return;
    pushType_ = s->pushType_.Get();
    pushId_ = s->pushId_.Get();
    pushOffId_ = s->pushOffId_.Get();
    prevViewPoint_ = s->prevViewPoint_;
    shiftKey_ = s->shiftKey_;
    controlKey_ = s->controlKey_;
    altKey_ = s->altKey_;
    documentPath_ = s->documentPath_;
    viewPath_ = s->viewPath_;
}

VoView* VoToolLasso::Clone() {
    auto* copy = new VoToolLasso();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolLasso::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    vo_lasso::ReadKeys(altKey_, shiftKey_, controlKey_);
    prevViewPoint_ = VoPoint(where.h, where.v);
    // Replaces whatever the last stroke left: the release clears only the document path, so the
    // view path still holds its old points here.
    viewPath_.points.assign(1, prevViewPoint_);
    viewPath_.UpdateBounds();
    vo_lasso::SendLine(this, viewPath_, false);
    documentPath_.points.assign(1, vo_canvas::ViewToDocumentPoint(view, where));
}

void VoToolLasso::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoPoint now(where.h, where.v);
    VoPointList step = viewPath_;
    // Only the new piece is sent. A press at (10, 10) with drags to (14, 10) and (14, 15) sends
    // (10, 10)-(14, 10), then (14, 10)-(14, 15). The step starts as a copy of the view path, so
    // its bounds must be worked out again.
    step.points = {prevViewPoint_, now};
    step.UpdateBounds();
    prevViewPoint_ = now;
    // The joint with the line drawn before is drawn already.
    vo_lasso::SendLine(this, step, true);
    viewPath_.points.push_back(now);
    documentPath_.points.push_back(vo_canvas::ViewToDocumentPoint(view, where));
}

void VoToolLasso::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // The drags added points without touching the bounds, which still cover the press point alone.
    viewPath_.UpdateBounds();
    // Erases the line drawn during the drag.
    vo_lasso::SendLine(this, viewPath_, true);
    VoSmartPtr<VoPointListWithModifiersActionData> outline(
        new VoPointListWithModifiersActionData(documentPath_, altKey_, shiftKey_, controlKey_, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), outline.Get());
    documentPath_.points.clear();
}

void VoToolLasso::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    // Both notices share the push type, so a type of 0 silences selection and deselection alike.
    vo_lasso::SendPush(this, VoFilePair(pushType_.Get(), selected ? pushId_.Get() : pushOffId_.Get()));
}
