/*
 * Records a gesture twice while the base class streams its segments: in view coordinates for the
 * overlay and in document pixels for the finished stroke. The press starts both paths, a drag
 * appends to them, and the release sends the document path with the brush, pressure, mode and
 * modifier keys to the line pair. The base handler runs first at press, drag and release, so the
 * segment goes out before the overlay or the whole stroke.
 */
#include "tools/brush/VoToolPushLine.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyLine.h"

VO_REGISTER_CLASS(VoToolPushLine)

namespace {}  // namespace

VoToolPushLine::VoToolPushLine() = default;

void VoToolPushLine::CopyFrom(const VoTool& source) {
    VoToolPush::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolPushLine*>(&source);
    if (!s) return;
    shift_ = s->shift_;
    control_ = s->control_;
    alt_ = s->alt_;
    lineActionType_ = s->lineActionType_;
    lineActionId_ = s->lineActionId_;
    contig_ = s->contig_;
    viewPath_ = s->viewPath_;
    documentPath_ = s->documentPath_;
    previousView_ = s->previousView_;
    previousDocument_ = s->previousDocument_;
    mode_ = s->mode_;
}

VoView* VoToolPushLine::Clone() {
    auto* copy = new VoToolPushLine();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolPushLine::SendOverlay(const VoPointList& line, bool skipStart) {
    VoSmartPtr<VoActionDataPolyLine> payload(new VoActionDataPolyLine(line, skipStart));
    VoActionHandler::Get().SendActionFrom(this, overlay_msg::kOutlines, payload.Get());
}

void VoToolPushLine::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoToolPush::MouseDown(where, view);
    previousView_ = VoPoint(where.h, where.v);
    previousDocument_ = vo_canvas::ViewToDocumentPoint(view, where);
    VoGlobals* g = VoGlobals::Get();
    // The keys are read once, at the press, so letting go of one during the drag does not change
    // the stroke. Without globals all three count as up.
    shift_ = g && g->IsShiftDown();
    control_ = g && g->IsControlDown();
    alt_ = g && g->IsAltDown();
    viewPath_.points.clear();
    viewPath_.points.push_back(previousView_);
    SendOverlay(viewPath_, false);
    documentPath_.points.clear();
    documentPath_.points.push_back(previousDocument_);
}

void VoToolPushLine::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoToolPush::MouseDrag(where, view);
    const VoPoint here(where.h, where.v);
    VoPointList step;
    // Only the newest piece is sent, and its start is skipped because the call before already sent
    // that point.
    step.points = {previousView_, here};
    SendOverlay(step, true);
    previousView_ = here;
    viewPath_.points.push_back(here);

    const VoPoint p = vo_canvas::ViewToDocumentPoint(view, where);
    documentPath_.points.push_back(p);
    if (contig_.Get()) {
        // The points between the last recorded one and this one, one pixel apart, after this one. The
        // counter is 32 bits: a jump of more than 32767 pixels (a far zoomed-out drag) must not wrap
        // into an endless loop.
        const VoPoint q = previousDocument_;
        const float length = q.Distance(p);
        // Equal points would divide by zero below. Otherwise (sx, sy) is a step of length one:
        // from (0,0) to (4,0) the list receives (4,0), (1,0), (2,0), (3,0), so its order is not
        // the order of travel.
        if (length > 0.0f) {
            const float sx = static_cast<float>(p.x - q.x) / length;
            const float sy = static_cast<float>(p.y - q.y) / length;
            for (int32_t i = 1; static_cast<float>(i) < length; ++i)
                documentPath_.points.emplace_back(
                    vo_canvas::Trunc(static_cast<float>(q.x) + static_cast<float>(i) * sx),
                    vo_canvas::Trunc(static_cast<float>(q.y) + static_cast<float>(i) * sy));
        }
    }
    previousDocument_ = p;
}

void VoToolPushLine::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoToolPush::MouseUp(where, view);
    viewPath_.UpdateBounds();
    SendOverlay(viewPath_, true);
    // A type of 0 means that there is no line pair, while an id of 0 is accepted. The path is
    // empty when a release comes without a press.
    if (lineActionType_.Get() != 0 && !documentPath_.points.empty()) {
        VoSmartPtr<VoPointListWithBrushActionData> stroke(
            new VoPointListWithBrushActionData(documentPath_, alt_, shift_, control_));
        stroke->SetPressure(GetPressure());
        stroke->SetBrush(GetBrush().Get());
        stroke->SetMode(mode_.Get());
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(lineActionType_.Get(), lineActionId_.Get()),
                                              stroke.Get());
    }
    // Cleared whether or not a stroke was sent; viewPath_ stays readable until the next press.
    documentPath_.points.clear();
}

void VoToolPushLine::SetSelected(bool selected, bool redraw) {
    VoToolPush::SetSelected(selected, redraw);
    // The selection notice has always gone without a sender.
    if (selected) SendZeroOnFilePair(nullptr, GetSelectType(), GetSelectID());
}
