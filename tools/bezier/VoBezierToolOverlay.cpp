// The Bezier tool's overlay: every curve as a polyline of 21 samples per segment, and for the selected
// curve squares at its anchors and, around the active point, its handle lines and handle squares. Grey
// parts are XOR-painted through the view's overlay mask, each pixel once, so painting the same outline
// again restores the picture; the other curves are plain blue.
#include <cmath>

#include "image/core/VoImage.h"
#include "tools/VoToolCanvas.h"
#include "tools/bezier/VoBezierTool.h"

namespace {

const PxRgba64 kGrey(32896, 32896, 32896, 0);
const PxRgba64 kInnerFill(257, 257, 257, 0);
const PxRgba64 kBlue(0, 0, 65535, 65535);

// lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
VoPoint Rounded(const VoDPoint2d& p) {
    return VoPoint(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)));
}

// option1 carries the XOR choice: PaintOutline reads it back for each list, so one outline can mix
// XOR and plain lines.
void AddPolyline(VoPointLists& out, std::vector<VoPoint> points, const PxRgba64& colour, bool xorMode) {
    VoPointList list;
    list.points = std::move(points);
    list.colour = colour;
    list.option1 = xorMode;
    list.option2 = false;
    list.option3 = false;
    list.option4 = 0;
    out.lists.push_back(std::move(list));
}

// Both edges belong to the square: radius 2 around y = 10 gives the five rows 8 to 12.
void AddSquare(VoPointLists& out, const VoPoint& c, int32_t radius, bool filled, const PxRgba64& colour) {
    const VoRect r(c.x - radius, c.y - radius, c.x + radius, c.y + radius);
    if (filled) {
        // One line per row, so the mask paints each pixel once.
        for (int32_t y = r.top; y <= r.bottom; ++y)
            AddPolyline(out, {{r.left, y}, {r.right, y}}, colour, true);
        return;
    }
    AddPolyline(out,
                {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}},
                colour, true);
}

// The inactive anchor's inner square spans c - 1 to c + 1 and so fits inside the ring at distance
// 2 without sharing a pixel. Lists are painted in the order they are added, so the interior is
// taken before the segment's handle lines and curve reach it.
void AddAnchor(VoPointLists& out, const VoPoint& c, bool active) {
    AddSquare(out, c, 2, active, kGrey);
    if (!active) AddSquare(out, c, 1, true, kInnerFill);
}

void AddHandle(VoPointLists& out, const VoPoint& anchor, const VoPoint& handle) {
    AddPolyline(out, {anchor, handle}, kGrey, true);
    AddSquare(out, handle, 1, true, kGrey);
}

}  // namespace

bool VoBezierTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    bool any = false;
    if (curves_) {
        for (const VoBezierCurve& curve : *curves_) {
            if (curve.PointCount() == 0) continue;
            // An open curve with a single point has no segment, yet it is visited once so that its
            // anchor and handles count.
            const int32_t segments = std::max(1, curve.SegmentCount());
            for (int32_t i = 0; i < segments; ++i) {
                const VoCubicSegment s = curve.GetSegment(i);
                // The four control points are enough here, because the cubic stays inside their
                // hull and needs no sampling.
                VoRect box = VoRect::ConstructAtPoint(Rounded(s.P0));
                box.ExtendToPoint(Rounded(s.P1));
                box.ExtendToPoint(Rounded(s.P2));
                box.ExtendToPoint(Rounded(s.P3));
                box = vo_canvas::DocumentToViewRect(view, box);
                // The margin is added after the conversion to view coordinates, so it stays two
                // pixels at any zoom and matches the anchor squares' radius.
                box.Outset(2);
                area.Union(box);
                any = true;
            }
        }
    }
    // The outline painted last still lies on the picture and may reach beyond the curves' present
    // boxes, so its bounds join the area. They do not affect the result, which speaks for curves
    // alone.
    if (!outline_.lists.empty()) {
        outline_.UpdateBounds();
        area.Union(outline_.bounds);
    }
    return any;
}

void VoBezierTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool flag) {
    DrawCurveOverlay(view, area, flag);
}

// With clearFirst, the lists kept from the previous call are painted a second time, which takes
// their XOR parts off the picture. This must come before they are cleared and rebuilt, as nothing
// else remembers what was drawn.
void VoBezierTool::DrawCurveOverlay(VoDocumentView* view, VoRect& area, bool clearFirst) {
    if (clearFirst) PaintOutline(view, area);
    outline_.lists.clear();
    if (curves_ && !curves_->empty()) {
        vo_canvas::GetOverlayImage(view, area);
        const VoBezierCurve* selectedCurve = curves_->GetSelectedCurve();
        auto toView = [&](const VoDPoint2d& p) { return Rounded(vo_canvas::DocumentToViewDPoint(view, p)); };
        for (const VoBezierCurve& curve : *curves_) {
            const int32_t n = curve.PointCount();
            if (n == 0 || !curve.ShowCurve) continue;
            const bool selected = &curve == selectedCurve;
            const int32_t a = curve.ActivePoint.Get();
            const VoBezierPointList& points = curve.GetPoints();
            const int32_t segments = std::max(1, curve.SegmentCount());
            for (int32_t i = 0; i < segments; ++i) {
                const VoCubicSegment s = curve.GetSegment(i);
                const VoPoint p0 = toView(s.P0), p1 = toView(s.P1), p2 = toView(s.P2), p3 = toView(s.P3);
                // The closing segment of a closed curve ends at the first point: with n = 4,
                // segment 3 has j = 0.
                const int32_t j = i == n - 1 ? 0 : i + 1;
                const bool ai = i == a, aj = j == a;
                if (selected) {
                    AddAnchor(outline_, p0, ai);
                    // Neighbouring segments both add the anchor they share. The mask lets each
                    // pixel be painted once, so the second copy does not cancel the first.
                    if (n > 1) AddAnchor(outline_, p3, aj);
                    // One active end shows the handles at both ends of the segment, so an active
                    // point 2 also brings up the facing handles of points 1 and 3.
                    if (ai || aj) {
                        AddHandle(outline_, p0, p1);
                        AddHandle(outline_, p3, p2);
                    }
                    // The handles no segment of an open curve shows: the first point's incoming and the
                    // last point's outgoing one.
                    if (!curve.Closed) {
                        if (ai && i == 0) AddHandle(outline_, p0, toView(points[i].Handle1));
                        // With n = 4 the last open segment is i = 2 and its end is points[3]. For
                        // n = 1 the test compares with -1 and fails, which keeps i + 1 within the
                        // list.
                        if (aj && i == n - 2) AddHandle(outline_, p3, toView(points[i + 1].Handle2));
                    }
                }
                if (n > 1) {
                    std::vector<VoPoint> samples;
                    samples.reserve(21);
                    // Twenty additions of 0.05 need not give exactly 1, so the bound lies slightly
                    // above it to keep the 21st sample, and min holds that sample at the segment's
                    // end.
                    for (double t = 0.0; t <= 1.005; t += 0.05)
                        samples.push_back(toView(s.Evaluate(std::min(t, 1.0))));
                    AddPolyline(outline_, std::move(samples), selected ? kGrey : kBlue, selected);
                }
            }
        }
    }
    // The stroke is added outside the test for curves, so it shows even when there are none.
    if (!freehand_.empty()) {
        std::vector<VoPoint> stroke;
        stroke.reserve(freehand_.size());
        for (const VoDPoint2d& q : freehand_)
            stroke.push_back(Rounded(vo_canvas::DocumentToViewDPoint(view, q)));
        AddPolyline(outline_, std::move(stroke), kGrey, true);
    }
    PaintOutline(view, area);
}

void VoBezierTool::PaintOutline(VoDocumentView* view, const VoRect& area) {
    outline_.UpdateBounds();
    if (outline_.lists.empty()) return;
    VoImage* target = vo_canvas::GetOffscreenImage(view);
    if (!target) return;
    // The rectangle's right and bottom edges are inclusive, so a target 800 pixels wide asks for 0
    // to 799.
    VoImage* mask =
        vo_canvas::GetOverlayImage(view, VoRect(0, 0, target->GetWidth() - 1, target->GetHeight() - 1));
    if (!mask) return;
    // Marks left by the previous painting would keep those pixels from being painted again, and
    // the second XOR could not restore them.
    mask->ClearRect(area);
    for (const VoPointList& list : outline_.lists)
        target->DrawPolygon(static_cast<uint32_t>(list.points.size()), list.points.data(), list.colour, false,
                            list.option1, false, false, false, 0, 0.0f, mask, nullptr);
}
