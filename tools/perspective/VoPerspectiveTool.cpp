/*
 * Turns pointer input into edits of one quadrilateral. Selecting fetches the corners as fractions,
 * and the first GetOverlayRect that finds a document scales them to pixels; inPixels_ records
 * which unit corners_ holds. MouseMove picks handle_, MouseDown confirms it and starts the drag,
 * and MouseDrag saves previousCorners_ before changing corners_. MouseUp sends a converted copy
 * back. Drawing rebuilds the outline from both sets of corners, so they must share one unit.
 */
#include "tools/perspective/VoPerspectiveTool.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "document/model/VoDocument.h"
#include "render/transform/VoPerspectiveTransformData.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoToolOutline.h"

VO_REGISTER_CLASS(VoPerspectiveTool)

namespace {

const PxRgba64 kReferenceColour(0, 0, 65535, 65535);
constexpr int16_t kReferenceDash = 5;

// Writes what HandlePoint reads, but for corners 1-4 only; any other number leaves the points
// unchanged. An edge is moved by one call for each of its two ends.
void SetHandleCorner(VoPerspectivePoints& points, uint8_t corner, const VoDPoint2d& p) {
    switch (corner) {
        case 1:
            points.SetTopLeft(p);
            break;
        case 2:
            points.SetTopRight(p);
            break;
        case 3:
            points.SetBottomLeft(p);
            break;
        case 4:
            points.SetBottomRight(p);
            break;
        default:
            break;
    }
}

// The corners ending each edge handle 5-8.
constexpr uint8_t kEdgeEnds[4][2] = {{1, 2}, {2, 4}, {3, 4}, {1, 3}};

// Runs one conversion over all four corners and returns a new set, leaving the input as it was.
// With ToFraction the frame must have passed IsUsable, because that conversion divides by its
// size.
VoPerspectivePoints Converted(const VoPerspectivePoints& points,
                              VoDPoint2d (*convert)(const VoPerspectiveTool::Frame&, const VoDPoint2d&),
                              const VoPerspectiveTool::Frame& f) {
    VoPerspectivePoints out;
    out.SetTopLeft(convert(f, points.GetTopLeft()));
    out.SetTopRight(convert(f, points.GetTopRight()));
    out.SetBottomLeft(convert(f, points.GetBottomLeft()));
    out.SetBottomRight(convert(f, points.GetBottomRight()));
    return out;
}

VoRect Grown(VoRect r, int32_t by) {
    r.Outset(by);
    return r;
}

}  // namespace

// Each value is truncated on its own. A document of 1000 by 500 gives a = 600, b = 200, c = 300, d
// = 100. A width of 1 gives a = 0, which IsUsable rejects; a width of 2 gives a = 1 and passes.
VoPerspectiveTool::Frame VoPerspectiveTool::FrameFor(int32_t width, int32_t height) {
    Frame f;
    f.a = vo_canvas::Trunc(static_cast<float>(width) * 0.6f);
    f.b = vo_canvas::Trunc(static_cast<float>(width) * 0.2f);
    f.c = vo_canvas::Trunc(static_cast<float>(height) * 0.6f);
    f.d = vo_canvas::Trunc(static_cast<float>(height) * 0.2f);
    return f;
}

// Nothing is clamped, so a fraction below 0 or above 1 lies outside the reference rectangle. In
// the 1000 by 500 frame, (0.5, 1) becomes (200 + 300, 100 + 300) = (500, 400).
VoDPoint2d VoPerspectiveTool::ToPixels(const Frame& f, const VoDPoint2d& fraction) {
    return VoDPoint2d(f.b + fraction.x * f.a, f.d + fraction.y * f.c);
}

// Inverse of ToPixels: in the same frame (800, 100) becomes (1, 0). A zero a or c would give no
// finite result, so callers check the frame first.
VoDPoint2d VoPerspectiveTool::ToFraction(const Frame& f, const VoDPoint2d& pixels) {
    return VoDPoint2d((pixels.x - f.b) / f.a, (pixels.y - f.d) / f.c);
}

VoDPoint2d VoPerspectiveTool::HandlePoint(const VoPerspectivePoints& points, uint8_t handle) {
    switch (handle) {
        case 1:
            return points.GetTopLeft();
        case 2:
            return points.GetTopRight();
        case 3:
            return points.GetBottomLeft();
        case 4:
            return points.GetBottomRight();
        case 5:
        case 6:
        case 7:
        case 8: {
            // The row is the handle less 5: handle 6 reads row 1, corners 2 and 4, the right edge.
            // Rows hold corner numbers only, so the recursion stops after one level.
            const VoDPoint2d p = HandlePoint(points, kEdgeEnds[handle - 5][0]);
            const VoDPoint2d q = HandlePoint(points, kEdgeEnds[handle - 5][1]);
            return VoDPoint2d((p.x + q.x) * 0.5, (p.y + q.y) * 0.5);
        }
        default:
            return VoDPoint2d();
    }
}

VoPerspectiveTool::VoPerspectiveTool() = default;

void VoPerspectiveTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    // A source of another tool class contributes just the base settings copied above.
    auto* s = dynamic_cast<const VoPerspectiveTool*>(&source);
    if (!s) return;
    selectAction_ = s->selectAction_;
    selectActionId_ = s->selectActionId_;
    cursorList_ = s->cursorList_;
    markerTypeA_ = s->markerTypeA_;
    markerTypeB_ = s->markerTypeB_;
    markerTypeC_ = s->markerTypeC_;
    markerRadius1_ = s->markerRadius1_;
    markerRadius2_ = s->markerRadius2_;
    markerRadius3_ = s->markerRadius3_;
    allowFree_ = s->allowFree_;
    corners_ = s->corners_;
    previousCorners_ = s->previousCorners_;
    referenceFrame_ = s->referenceFrame_;
    outline_ = s->outline_;
    cursorIndex_ = s->cursorIndex_;
    lastPoint_ = s->lastPoint_;
    handle_ = s->handle_;
    dragging_ = s->dragging_;
    // Must travel with corners_: without it a copy would take pixel corners for fractions and
    // scale them again.
    inPixels_ = s->inPixels_;
    changed_ = s->changed_;
    outlineBuilt_ = s->outlineBuilt_;
}

VoView* VoPerspectiveTool::Clone() {
    auto* copy = new VoPerspectiveTool();
    copy->CopyFrom(*this);
    return copy;
}

VoDocument* VoPerspectiveTool::DocumentOf(VoDocumentView* view) const {
    return vo_canvas::GetDocument(view);
}

// --- selection

void VoPerspectiveTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    outline_ = VoPointLists();
    if (selected) {
        // An answer of another type, or none, leaves both the corners and their unit flag as they
        // were.
        VoSmartPtr<VoActionData> answer =
            VoActionHandler::Get().RequestData(VoFilePair(selectAction_.Get(), selectActionId_.Get()));
        if (auto* data = dynamic_cast<VoPerspectiveTransformData*>(answer.Get())) {
            corners_ = data->GetPoints();
            // Fetched corners are fractions, and no view is at hand here to give the document
            // size. Clearing the flag leaves the scaling to the next GetOverlayRect.
            inPixels_ = false;
        }
    }
    dragging_ = false;
}

// --- hit testing and cursors

uint8_t VoPerspectiveTool::HitTest(const VoDPoint2d& p, double radius) const {
    // Corners are tested before edges, so on a small quadrilateral a corner 14 pixels away wins
    // over an edge midpoint 2 pixels away.
    for (uint8_t h = 1; h <= 8; ++h)
        if (vo_outline::Distance(HandlePoint(corners_, h), p) < radius) return h;
    return kNoHandle;
}

void VoPerspectiveTool::SetCursorForHandle(uint8_t handle) {
    static constexpr int16_t kCursors[9] = {-1, 10, 11, 11, 10, 8, 9, 8, 9};
    cursorIndex_ = handle <= 8 ? kCursors[handle] : -1;
}

// Uses the index left by the last SetCursorForHandle and does no hit test itself; when the list
// can't apply that entry, the base tool chooses.
void VoPerspectiveTool::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    if (!cursorList_.ApplyAt(cursorIndex_, true)) VoTool::AdjustCursor(where, view);
}

// --- pointer

void VoPerspectiveTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    // The handle stays fixed during a drag, even when the pointer passes over another one.
    if (dragging_) return;
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    handle_ = HitTest(VoDPoint2d(lastPoint_.x, lastPoint_.y), kHitRadius);
    SetCursorForHandle(handle_);
}

void VoPerspectiveTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    // A press counts only if the last hit test found a handle. The test is then repeated at the
    // press point, which may differ from the last move.
    if (handle_ == kNoHandle) return;
    handle_ = HitTest(VoDPoint2d(lastPoint_.x, lastPoint_.y), kHitRadius);
    dragging_ = true;
}

void VoPerspectiveTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoDPoint2d p = vo_canvas::ViewToDocumentDPoint(view, where);
    const VoPoint q = vo_canvas::TruncPoint(p);
    // Movement is judged in whole document pixels: going from 10.2 to 10.9 truncates to 10 both
    // times and changes nothing. The edit itself uses the untruncated point.
    if (q == lastPoint_ || handle_ == kNoHandle || handle_ > 8) return;
    // Saved before the edit, so that the incremental draw can invert the old outline away and the
    // refresh area still covers it.
    previousCorners_ = corners_;
    lastPoint_ = q;
    if (handle_ <= 4) {
        SetHandleCorner(corners_, handle_, p);
    } else {
        // The edge keeps its direction and its midpoint lands on the pointer.
        const VoDPoint2d mid = HandlePoint(corners_, handle_);
        // The offset is taken once, before either end moves, because the midpoint moves with them.
        // Ends (10, 10) and (50, 30) have midpoint (30, 20); a pointer at (35, 18) gives offset
        // (-5, 2) and new ends (15, 8) and (55, 28).
        const float ox = static_cast<float>(mid.x - p.x);
        const float oy = static_cast<float>(mid.y - p.y);
        for (uint8_t corner : kEdgeEnds[handle_ - 5]) {
            const VoDPoint2d c = HandlePoint(corners_, corner);
            SetHandleCorner(corners_, corner, VoDPoint2d(c.x - ox, c.y - oy));
        }
    }
    // Without this MouseUp returns before sending anything.
    changed_ = true;
    // Starts empty because GetOverlayRect only adds to the rectangle it is given.
    VoRect area = VoRect::kEmpty;
    GetOverlayRect(view, area);
    vo_canvas::RefreshOverlay(view, area, true);
}

void VoPerspectiveTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // Cleared ahead of the early returns below, so hovering works again whatever happens to the
    // send.
    dragging_ = false;
    if (!changed_) return;
    VoDocument* document = DocumentOf(view);
    if (!document) return;
    const VoPoint size = document->GetPixelSize();
    const Frame f = FrameFor(size.x, size.y);
    // A document under 2 pixels a side has no reference rectangle to take fractions of.
    if (!f.IsUsable()) return;
    // The fractions go into a separate object; corners_ stays in pixels, so the tool can go on
    // editing without another fetch.
    VoSmartPtr<VoPerspectiveTransformData> data(
        new VoPerspectiveTransformData(Converted(corners_, &ToFraction, f)));
    data->SetUpdate(true);
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(selectAction_.Get(), selectActionId_.Get()),
                                          data.Get());
}

// --- overlay

bool VoPerspectiveTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    // Without a document the flag stays false and the conversion is tried again on the next call.
    if (!inPixels_) {
        if (VoDocument* document = DocumentOf(view)) {
            const VoPoint size = document->GetPixelSize();
            corners_ = Converted(corners_, &ToPixels, FrameFor(size.x, size.y));
            // Puts the previous corners in pixels too, so the union below takes in no
            // quadrilateral from an earlier selection.
            previousCorners_ = corners_;
            const double w = size.x, h = size.y;
            // These corners are not truncated as in FrameFor: a width of 101 gives 20.2 and 80.8
            // here, but b = 20 and b + a = 80 there.
            referenceFrame_.SetTopLeft(VoDPoint2d(0.2 * w, 0.2 * h));
            referenceFrame_.SetTopRight(VoDPoint2d(0.8 * w, 0.2 * h));
            referenceFrame_.SetBottomLeft(VoDPoint2d(0.2 * w, 0.8 * h));
            referenceFrame_.SetBottomRight(VoDPoint2d(0.8 * w, 0.8 * h));
            inPixels_ = true;
        }
    }
    area.Union(vo_canvas::DocumentToViewRect(view, Grown(corners_.GetBounds(), kMargin)));
    area.Union(vo_canvas::DocumentToViewRect(view, previousCorners_.GetBounds()));
    area.Union(vo_canvas::DocumentToViewRect(view, Grown(referenceFrame_.GetBounds(), kMargin)));
    return true;
}

void VoPerspectiveTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawPerspective(view, area, incremental);
}

void VoPerspectiveTool::BuildOutline(VoPointLists& lists, const VoPerspectivePoints& points,
                                     VoDocumentView* view) const {
    // The list may already hold the previous outline; remembering the start keeps the styling
    // below to the entries added here.
    const size_t first = lists.lists.size();
    auto toView = [view](const VoDPoint2d& p) { return vo_canvas::DocumentToViewDPoint(view, p); };
    const VoDPoint2d tl = toView(points.GetTopLeft()), tr = toView(points.GetTopRight());
    const VoDPoint2d bl = toView(points.GetBottomLeft()), br = toView(points.GetBottomRight());
    auto mid = [](const VoDPoint2d& p, const VoDPoint2d& q) {
        return vo_canvas::TruncPoint(VoDPoint2d((p.x + q.x) * 0.5, (p.y + q.y) * 0.5));
    };
    using vo_canvas::TruncPoint;
    VoPointList quad;
    // The points run round the perimeter. Bottom-right comes before bottom-left, unlike the handle
    // numbers, or the sides would cross.
    quad.points = {TruncPoint(tl), TruncPoint(tr), TruncPoint(br), TruncPoint(bl)};
    lists.lists.push_back(quad);
    // The two top corners have marker settings of their own; the bottom corners and all four edge
    // midpoints share the third set.
    lists.AddMarker(TruncPoint(tl), markerTypeA_.Get() != 0, markerRadius1_.Get());
    lists.AddMarker(TruncPoint(tr), markerTypeB_.Get() != 0, markerRadius2_.Get());
    const bool octagonC = markerTypeC_.Get() != 0;
    for (const VoPoint& p :
         {TruncPoint(br), TruncPoint(bl), mid(tl, tr), mid(tr, br), mid(bl, br), mid(tl, bl)})
        lists.AddMarker(p, octagonC, markerRadius3_.Get());
    for (size_t i = first; i < lists.lists.size(); ++i) {
        vo_outline::Style(lists.lists[i], vo_outline::kHighlight, true);
        lists.lists[i].UpdateBounds();
    }
    // The quadrilateral was pushed ahead of its markers, so it sits at this index.
    lists.lists[first].option3 = true;  // the quadrilateral is closed, the handle rings are not
}

void VoPerspectiveTool::AddReferenceFrame(VoPointLists& lists, const VoPerspectivePoints& frame,
                                          VoDocumentView* view) {
    auto at = [view](const VoDPoint2d& p) {
        return vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, p));
    };
    VoPointList list;
    list.points = {at(frame.GetTopLeft()), at(frame.GetTopRight()), at(frame.GetBottomRight()),
                   at(frame.GetBottomLeft())};
    vo_outline::Style(list, kReferenceColour, false);
    list.option3 = true;
    list.option4 = kReferenceDash;
    // The bounds must be current before the next line, which stores a copy of the list.
    list.UpdateBounds();
    lists.lists.push_back(list);
}

// An incremental draw sends the previous corners' outline beside the new one: inverted twice, the old
// outline goes. The opaque reference frame is drawn again each time.
void VoPerspectiveTool::DrawPerspective(VoDocumentView* view, const VoRect& area, bool incremental) {
    // Built afresh for each draw, since the points are in view pixels and go stale when the view
    // scrolls or zooms.
    outline_ = VoPointLists();
    if (incremental) BuildOutline(outline_, previousCorners_, view);
    BuildOutline(outline_, corners_, view);
    AddReferenceFrame(outline_, referenceFrame_, view);
    outline_.UpdateBounds();
    outlineBuilt_ = true;
    vo_outline::SendOutline(this, outline_, area);
}
