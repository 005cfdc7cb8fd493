/*
 * Supplies what the two-ended light vector needs on top of VoVectorToolBase: hit testing, the
 * choice of cursor, the press, the notices and the outline. A hover in the base class asks
 * HitTestVector for the part and hands it to SetCursorForPart, which stores part_ and
 * cursorIndex_; MouseDown relies on both, so a press is read in the light of the last move.
 * Dragging, release and drawing run in the base class, which calls back to SendChangeNotice and
 * BuildOutline. The vectors edited are the effect's own, reached through list_, which may be null.
 */
#include "tools/vector/VoVectorTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoRectActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "render/placements/VoSegmentsActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoToolOutline.h"
#include "tools/vector/VoVectorListEditing.h"

VO_REGISTER_CLASS(VoVectorTool)

namespace {

constexpr int32_t kVectorMarkerMargin = 4;

}  // namespace

VoVectorTool::VoVectorTool()
    : VoVectorToolBase({.threePoint = false,
                        .deleteCommandId = vector_tool_msg::kDeleteVector,
                        .changeType = vector_msg::kVectorChanged.type,
                        .changedId = vector_msg::kVectorChanged.id}) {}

VoView* VoVectorTool::Clone() {
    auto* copy = new VoVectorTool();
    copy->CopyFrom(*this);
    return copy;
}

// Tells and repaints only when a vector was really erased. EraseSelected fills the area before it
// erases, so the repaint also covers the place the vector has left.
void VoVectorTool::DeleteSelectedVector() {
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area(0, 0, 0, 0);
    if (!EraseSelected(view, area)) return;
    SendZeroOnFilePair(this, deleteNotifyAction_.Get(), deleteNotifyId_.Get());
    if (view) vo_canvas::RefreshOverlay(view, area, true);
}

// --- hit testing

int16_t VoVectorTool::HitTestVector(VoDocumentView* view, VoSegmentPlace& vector, const VoDPoint2d& viewPoint,
                                    double tolerance) const {
    // Works on a copy, so Update leaves the effect's own record as it is.
    VoDSegment segment = vector.GetSegment();
    segment.Update();
    VoDPoint2d local = vo_canvas::ViewToDocumentDPoint(view, viewPoint);
    segment.ToLocalFrame(local, false);
    const VoDPoint2d s = vo_canvas::DocumentToViewDPoint(view, segment.start);
    const VoDPoint2d e = vo_canvas::DocumentToViewDPoint(view, segment.end);
    // The ends are tried before the body, so a point near an end stretches the vector instead of
    // moving it. Where both ends are within reach, the start wins.
    if (vo_outline::Distance(viewPoint, s) < tolerance) return kStartPart;
    if (vo_outline::Distance(viewPoint, e) < tolerance) return kEndPart;
    if (std::fabs(static_cast<float>(local.y)) < static_cast<float>(tolerance) && local.x > 0.0 &&
        local.x < segment.Length())
        return kBodyPart;
    return kNoPart;
}

// --- cursors

void VoVectorTool::SetCursorForPart(int16_t part, int32_t index) {
    double dx = 0.0, dy = 0.0;
    if (list_ && index >= 0 && index < static_cast<int32_t>(list_->size())) {
        const VoDSegment& s = (*list_)[static_cast<size_t>(index)].GetSegment();
        dx = s.end.x - s.start.x;
        dy = s.end.y - s.start.y;
    }
    // The arguments are dx, dy and not the usual dy, dx, so the angle is 0 along +y and a quarter
    // turn along +x. Without a valid index both are 0 and atan2 gives 0.
    const int32_t k = vo_outline::Octant(static_cast<float>(std::atan2(dx, dy)));
    static constexpr int16_t kEndCursors[4] = {8, 10, 9, 11};
    part_ = part;
    switch (part) {
        case 1:
        case 2:
        case 5:
        case 6:
            // Opposite directions share a cursor: k = 1 and k = 5 both give 10.
            cursorIndex_ = kEndCursors[k % 4];
            break;
        case 3:
        case 4:
        case 7:
        case 8:
            // Two octants further, square to the case above: k = 1 gives entry 3, cursor 11.
            cursorIndex_ = kEndCursors[(k + 2) % 4];
            break;
        case 9:
            cursorIndex_ = 12;
            break;
        case 10:
            cursorIndex_ = 13;
            break;
        case 11:
            // This case and 12 to 14 keep all eight directions apart and differ only in the shift:
            // with k = 6 they give 2, 6, 4 and 0.
            cursorIndex_ = static_cast<int16_t>((k + 4) % 8);
            break;
        case 12:
            cursorIndex_ = static_cast<int16_t>(k);
            break;
        case 13:
            cursorIndex_ = static_cast<int16_t>((k + 6) % 8);
            break;
        case 14:
            cursorIndex_ = static_cast<int16_t>((k + 2) % 8);
            break;
        default:
            cursorIndex_ = kOwnCursor;
            break;
    }
}

// --- pointer

void VoVectorTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    // Must be set before CreateAtPress, which places the new vector here, and before the first
    // drag step, which is measured from it.
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    // Deleting and bringing a covered body to the top wait for MouseUp.
    if (IsDeleteMode() || cursorIndex_ == kForeignBodyCursor) return;
    bool created = false;
    pressChangedSelection_ = false;
    if (part_ != kNoPart) {
        VoSegmentPlace* v = GrabVectorAt(view, where);
        if (!v) return;
        // Asked again for the pressed point: a sole vector is found wherever the point is, so the
        // answer may be kNoPart, and DragPart then changes nothing.
        part_ = HitTestVector(view, *v, VoDPoint2d(where.h, where.v), kHitTolerance);
    } else if (list_) {
        created = CreateAtPress();
    }
    if (pressChangedSelection_ || created) RefreshAfterChange(view, pressChangedSelection_);
}

void VoVectorTool::SendChangeNotice() {
    SendZeroOnFilePair(this, changeType_.Get(), changedId_.Get());
}

// --- overlay

bool VoVectorTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!list_) return false;
    // The area is only added to, so what the caller put in stays. overlayArea_ brings in where the
    // vectors stood at the last change.
    area.Union(overlayArea_);
    for (size_t i = list_->size(); i-- > 0;) {
        const VoSegmentPlace& v = (*list_)[i];
        if (!Accepts(v)) continue;
        for (int32_t end = 0; end < 2; ++end) {
            const VoDPoint2d p =
                vo_canvas::DocumentToViewDPoint(view, end == 0 ? v.GetSegment().start : v.GetSegment().end);
            VoRect r = VoRect::ConstructAtPoint(VoPoint(vo_canvas::Trunc(p.x), vo_canvas::Trunc(p.y)));
            r.Outset(kVectorMarkerMargin);
            area.Union(r);
            area.Union(outline_.bounds);
        }
    }
    return !list_->empty();
}

// Update runs on the caller's segment in place. The bounds are renewed last because GetOverlayRect
// reads them from the finished outline.
void VoVectorTool::BuildVectorOutline(VoPointLists& outline, const PxRgba64& colour, VoDSegment& segment,
                                      VoDocumentView* view, bool highlighted, bool octagonA, bool octagonB,
                                      float radiusA, float radiusB) {
    segment.Update();
    const VoPoint a = vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, segment.start));
    const VoPoint b = vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, segment.end));
    vo_outline::AddStyledLine(outline, a, b, colour, highlighted);
    vo_outline::AddStyledMarker(outline, a, octagonA, radiusA, colour, highlighted);
    vo_outline::AddStyledMarker(outline, b, octagonB, radiusB, colour, highlighted);
    outline.UpdateBounds();
}

// Needs a non-null list_, which DrawVectors checks. The highlighted vector is appended last: with
// four vectors and 2 highlighted the order is 3, 1, 0, 2.
void VoVectorTool::BuildOutline(VoDocumentView* view) {
    const int32_t count = static_cast<int32_t>(list_->size());
    if (count == 0) return;
    const int32_t highlighted = IsDeleteMode() ? hoverIndex_ : list_->GetSelectedIndex();
    auto build = [&](int32_t i, bool lit) {
        VoSegmentPlace& v = (*list_)[static_cast<size_t>(i)];
        if (!Accepts(v)) return;
        BuildVectorOutline(outline_, lineColor_.Get(), v.GetSegment(), view, lit, markerTypeA_.Get() != 0,
                           markerTypeB_.Get() != 0, markerRadius1_.Get(), markerRadius2_.Get());
    };
    for (int32_t i = count - 1; i >= 0; --i)
        if (i != highlighted) build(i, false);
    if (highlighted >= 0 && highlighted < count) build(highlighted, true);
}
