/*
 * Edits vectors that have a third handle: a line from start to end plus a width marker standing
 * off its midpoint at a right angle. The pointer code sets part_ and the cursor, MouseDown grabs
 * or creates a vector and records the midpoint in pivot_, and DragPart then turns or resizes the
 * vector about it. WidthMarkerPoint is the one place that derives the marker, so hit testing,
 * redraw areas and drawing agree on where it is. BuildOutline fills the outline_ whose bounds
 * GetOverlayRect adds to the redraw area.
 */
#include "tools/trivector/VoTriVectorTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoToolOutline.h"
#include "tools/vector/VoVectorListEditing.h"

VO_REGISTER_CLASS(VoTriVectorTool)

namespace {

constexpr int32_t kEndMargin = 4;
constexpr int32_t kMarkerMargin = 10;
// The width marker is not turned about a pivot this close to the pointer: its direction is undefined.
constexpr double kPivotGuard = 1e-6;

// An index out of range gives null, so callers may pass -1 for no hovered or selected vector.
VoSegmentTriPlace* At(VoSegmentTriPlacements& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// The margin is applied after the conversion to view coordinates, so it stays the same at every
// zoom.
VoRect PointArea(VoDocumentView* view, const VoDPoint2d& documentPoint, int32_t margin) {
    VoRect r =
        VoRect::ConstructAtPoint(vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, documentPoint)));
    r.Outset(margin);
    return r;
}

}  // namespace

VoTriVectorTool::VoTriVectorTool()
    : VoVectorToolBase({.threePoint = true,
                        .deleteCommandId = vector_tool_msg::kDeleteTriVector,
                        .changeType = vector_msg::kTriVectorChanged.type,
                        .changedId = vector_msg::kTriVectorChanged.id}) {}

void VoTriVectorTool::CopyFrom(const VoTool& source) {
    VoVectorToolBase::CopyFrom(source);
    auto* s = dynamic_cast<const VoTriVectorTool*>(&source);
    if (!s) return;
    pivot_ = s->pivot_;
    rebuildAfterDelete_ = s->rebuildAfterDelete_;
}

VoView* VoTriVectorTool::Clone() {
    auto* copy = new VoTriVectorTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoTriVectorTool::SendChangeNotice() {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, vector_msg::kTriVectorChanged, zero.Get());
}

void VoTriVectorTool::DeleteSelectedVector() {
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area = VoRect::kEmpty;
    if (!EraseSelected(view, area)) return;
    // Set before the notice and the refresh, so that an outline rebuild set off by either already
    // sees it.
    rebuildAfterDelete_ = true;
    SendChangeNotice();
    // Without an active view the vector is still erased and the change still announced; only the
    // refresh is left out.
    if (view) vo_canvas::RefreshOverlay(view, area, true);
}

// --- hit testing

VoDPoint2d VoTriVectorTool::WidthMarkerPoint(const VoTDistanceSegment& segment) {
    float ux = static_cast<float>(segment.end.x - segment.start.x);
    float uy = static_cast<float>(segment.end.y - segment.start.y);
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 0.0f) {
        ux /= length;
        uy /= length;
    }
    const VoDPoint2d m = segment.Midpoint();
    return VoDPoint2d(m.x + segment.width * -uy, m.y + segment.width * ux);
}

// The order of the tests settles overlaps: the ends win over the line through them, and that line
// wins over the width marker. The work is done on a copy of the segment, so testing leaves the
// vector as it was.
int16_t VoTriVectorTool::HitTestVector(VoDocumentView* view, const VoSegmentTriPlace* vector,
                                       const VoDPoint2d& viewPoint, double t) const {
    if (!vector) return kNoPart;
    VoTDistanceSegment segment = vector->GetSegment();
    segment.Update();
    VoDPoint2d local = vo_canvas::ViewToDocumentDPoint(view, viewPoint);
    // From here x runs along the vector and y across it, which turns the distance to a slanted
    // line into a plain comparison.
    segment.ToLocalFrame(local, false);
    const double along = local.x;
    const double across = local.y;
    const double length = segment.Length();
    const VoDPoint2d mid = segment.Midpoint();
    const VoDPoint2d marker = WidthMarkerPoint(segment);
    const VoDPoint2d a = vo_canvas::DocumentToViewDPoint(view, segment.start);
    const VoDPoint2d b = vo_canvas::DocumentToViewDPoint(view, segment.end);
    const VoDPoint2d mView = vo_canvas::DocumentToViewDPoint(view, mid);
    const VoDPoint2d cView = vo_canvas::DocumentToViewDPoint(view, marker);
    const double h = vo_outline::Distance(cView, mView);
    VoDPoint2d m = mid, c = marker;
    segment.ToLocalFrame(m, false);
    segment.ToLocalFrame(c, false);
    if (vo_outline::Distance(viewPoint, a) < t) return kStartPart;
    if (vo_outline::Distance(viewPoint, b) < t) return kEndPart;
    if (std::fabs(across) < t && along > 0.0 && along < length) return kBodyPart;
    if (vo_outline::Distance(viewPoint, cView) < t) return kWidthPart;
    if (std::fabs(across) < t && along > 0.0 && along < h) return kBodyPart;
    // The line from midpoint to width marker also counts as body, less the tolerance at both ends.
    // With t = 5, the midpoint at local (50, 0) and the marker at (50, 40), a point at (52, 20) is
    // a hit.
    if (std::fabs(c.x - along) < t && across > m.y + t && across < c.y - t) return kBodyPart;
    return kNoPart;
}

// --- cursors

void VoTriVectorTool::SetCursorForPart(int16_t part, int32_t index) {
    // MouseDown reads this part to decide between grabbing a vector and creating one.
    part_ = part;
    // Without a list or a valid index the direction stays (0, 0), for which atan2 gives 0.
    double dx = 0.0, dy = 0.0;
    if (list_)
        if (VoSegmentTriPlace* v = At(*list_, index)) {
            dx = v->GetSegment().end.x - v->GetSegment().start.x;
            dy = v->GetSegment().end.y - v->GetSegment().start.y;
        }
    static constexpr int16_t kEndCursors[4] = {8, 10, 9, 11};
    switch (part) {
        case kStartPart:
        case kEndPart:
            // Opposite directions share a cursor, hence the remainder by 4: octants 1 and 5 both
            // give cursor 10.
            cursorIndex_ = kEndCursors[vo_outline::Octant(static_cast<float>(std::atan2(dy, dx))) % 4];
            break;
        case kBodyPart:
            cursorIndex_ = kBodyCursor;
            break;
        case kWidthPart:
            cursorIndex_ = kWidthCursor;
            break;
        default:
            cursorIndex_ = kOwnCursor;
            break;
    }
}

// --- pointer

void VoTriVectorTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    // Cleared before the grab, so that the value read at the end speaks of this press alone.
    pressChangedSelection_ = false;
    if (IsDeleteMode() || cursorIndex_ == kCoveredBodyCursor) return;
    bool created = false;
    if (part_ != kNoPart) {
        VoSegmentTriPlace* v = GrabVectorAt(view, where);
        if (!v) return;
        // Tested afresh against the vector actually grabbed, as part_ was set before the press.
        part_ = HitTestVector(view, v, VoDPoint2d(where.h, where.v), kHitTolerance);
        // DragPart turns the vector about this point when the width marker is dragged, so it has
        // to be set before the first drag.
        pivot_ = VoFPoint2d::ConstructFromDPoint2d(v->GetSegment().Midpoint());
    } else if (CreateAtPress()) {
        // The new vector is taken from the end of the list.
        pivot_ = VoFPoint2d::ConstructFromDPoint2d(list_->back().GetSegment().Midpoint());
        created = true;
    }
    if (pressChangedSelection_ || created) RefreshAfterChange(view, pressChangedSelection_);
}

// Dragging an end or the body is left to the base, after which the pivot follows the new midpoint.
// Dragging the width marker keeps the pivot fixed, makes its distance to the pointer the new width
// and turns the line square to the pointer's direction.
bool VoTriVectorTool::DragPart(VoTDistanceSegment& s, const VoDPoint2d& p) {
    if (part_ != kWidthPart) {
        if (!VoVectorToolBase::DragPart(s, p)) return false;
        pivot_ = VoFPoint2d::ConstructFromDPoint2d(s.Midpoint());
        return true;
    }
    const VoDPoint2d pivot(pivot_.x, pivot_.y);
    const double width = static_cast<float>(vo_outline::Distance(pivot, p));
    // Returns before anything is changed, and keeps the divisions below away from zero.
    if (width < kPivotGuard) return false;
    // Measured before start is overwritten; both ends are then placed at this distance, so turning
    // about the midpoint keeps the length.
    const double half = vo_outline::Distance(pivot, s.start);
    const float vx = static_cast<float>((pivot.x - p.x) / width);
    const float vy = static_cast<float>((pivot.y - p.y) / width);
    // With pivot (5, 0), start (0, 0) and the pointer at (8, 0), the width is 3, half is 5 and v
    // is (-1, 0). Start becomes (5, 5) and end (5, -5), for which WidthMarkerPoint gives (8, 0),
    // so the marker stays under the pointer.
    s.start = VoDPoint2d(pivot.x + half * vy, pivot.y + half * -vx);
    s.end = VoDPoint2d(pivot.x - half * vy, pivot.y - half * -vx);
    s.width = width;
    return true;
}

// --- overlay

bool VoTriVectorTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!list_) return false;
    // The area is only ever added to, never reset, so the caller passes an empty one or one it
    // wants extended.
    area.Union(overlayArea_);
    for (size_t i = list_->size(); i-- > 0;) {
        const VoSegmentTriPlace& v = (*list_)[i];
        if (!Accepts(v)) continue;
        const VoTDistanceSegment& s = v.GetSegment();
        area.Union(PointArea(view, s.start, kEndMargin));
        area.Union(outline_.bounds);
        area.Union(PointArea(view, s.end, kEndMargin));
        area.Union(outline_.bounds);
        area.Union(PointArea(view, s.Midpoint(), kEndMargin));
        // The width marker gets a wider margin than the other points, 10 instead of 4.
        area.Union(PointArea(view, WidthMarkerPoint(s), kMarkerMargin));
    }
    return !list_->empty();
}

void VoTriVectorTool::AddVectorOutline(VoPointLists& outline, const PxRgba64& colour,
                                       VoTDistanceSegment& segment, VoDocumentView* view, bool highlighted,
                                       bool octagonA, bool octagonB, float radius1, float radius2,
                                       bool octagonC, float radius3) {
    segment.Update();
    auto toView = [view](const VoDPoint2d& p) {
        return vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, p));
    };
    const VoPoint a = toView(segment.start);
    const VoPoint b = toView(segment.end);
    const VoPoint m = toView(segment.Midpoint());
    const VoPoint c = toView(WidthMarkerPoint(segment));
    vo_outline::AddStyledLine(outline, a, b, colour, highlighted);
    vo_outline::AddStyledLine(outline, m, c, colour, highlighted);
    vo_outline::AddStyledMarker(outline, a, octagonA, radius1, colour, highlighted);
    vo_outline::AddStyledMarker(outline, b, octagonB, radius2, colour, highlighted);
    vo_outline::AddStyledMarker(outline, c, octagonC, radius3, colour, highlighted);
    // Bounds are refreshed once all lines and markers are in, because GetOverlayRect reads them.
    outline.UpdateBounds();
}

// Needs a list, since list_ is used unchecked. Unselected vectors are added plain, from last to
// first, and lit ones after them: with three vectors and 1 selected, the order is 2, 0, then 1
// lit.
void VoTriVectorTool::BuildOutline(VoDocumentView* view) {
    const int32_t count = static_cast<int32_t>(list_->size());
    if (count == 0) {
        // Reset here too, so that erasing the last vector does not affect the outline of one added
        // later.
        rebuildAfterDelete_ = false;
        return;
    }
    auto add = [&](int32_t i, bool lit) {
        VoSegmentTriPlace* v = At(*list_, i);
        if (!v || !Accepts(*v)) return;
        AddVectorOutline(outline_, lineColor_.Get(), v->GetSegment(), view, lit, markerTypeA_.Get() != 0,
                         markerTypeB_.Get() != 0, markerRadius1_.Get(), markerRadius2_.Get(),
                         markerTypeC_.Get() != 0, markerRadius3_.Get());
    };
    const int32_t selected = list_->GetSelectedIndex();
    for (int32_t i = count - 1; i >= 0; --i)
        if (i != selected) add(i, false);
    // The first rebuild after a deletion lights both the hovered and the selected vector.
    // Otherwise delete mode lights the hovered one alone, and the other modes light the selected
    // one.
    if (rebuildAfterDelete_) {
        // A vector drawn twice inverted would cancel out.
        if (hoverIndex_ != selected) add(hoverIndex_, true);
        add(selected, true);
    } else if (IsDeleteMode()) {
        add(hoverIndex_, true);
    } else {
        add(selected, true);
    }
    // The flag holds for a single rebuild.
    rebuildAfterDelete_ = false;
}
