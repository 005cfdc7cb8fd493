/*
 * Draws the Bezier tool's curves as a smooth spline through their anchors and adjusts a few of its
 * gestures. DrawCurveOverlay turns the anchors into view points, SampleSpline walks them in pairs
 * and AppendPiece samples each piece with its two neighbours. Everything is gathered in outline_,
 * which is kept between calls so that the next call can paint the old overlay once more before
 * building the new one.
 */
#include "tools/spline/VoSplineTool.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "image/numeric/VoCurveFunctions.h"
#include "tools/VoToolCanvas.h"

VO_REGISTER_CLASS(VoSplineTool)

namespace {

const PxRgba64 kInverted(0x8080, 0x8080, 0x8080, 0);
const PxRgba64 kInnerMarker(0x0101, 0x0101, 0x0101, 0);
const PxRgba64 kOtherCurve(0, 0, 0xFFFF, 0xFFFF);

// Smoothing of a fitted free-hand stroke.
constexpr float kFreehandSmoothing = 0.25f;
// A stretch vector shorter than this has no usable direction.
constexpr double kStretchTolerance = 1e-6;

void AddLine(VoPointLists& out, std::vector<VoPoint> points, const PxRgba64& colour, bool invert) {
    VoPointList line;
    line.points = std::move(points);
    line.colour = colour;
    // The invert flag travels separately from the colour, in option1.
    line.option1 = invert;
    out.lists.push_back(std::move(line));
}

// The active anchor is one filled square reaching 2 pixels from the centre; the others are an open
// square with a filled one reaching 1 pixel inside it.
void AddMarker(VoPointLists& out, const VoPoint& c, bool active) {
    out.AddRect(VoRect(c.x - 2, c.y - 2, c.x + 2, c.y + 2), active, kInverted);
    if (!active) out.AddRect(VoRect(c.x - 1, c.y - 1, c.x + 1, c.y + 1), true, kInnerMarker);
}

// One piece from p1 to p2 shaped by p0 and p3. Repeated points are dropped: with the once-only mask a
// repeated point paints nothing, and a piece a few pixels long would otherwise draw 1000 segments.
void AppendPiece(std::vector<VoPoint>& out, const VoDPoint2d& a0, const VoDPoint2d& a1, const VoDPoint2d& a2,
                 const VoDPoint2d& a3) {
    const VoFPoint2d p0(static_cast<float>(a0.x), static_cast<float>(a0.y));
    const VoFPoint2d p1(static_cast<float>(a1.x), static_cast<float>(a1.y));
    const VoFPoint2d p2(static_cast<float>(a2.x), static_cast<float>(a2.y));
    const VoFPoint2d p3(static_cast<float>(a3.x), static_cast<float>(a3.y));
    for (int k = 0; k < VoSplineTool::kSamplesPerPiece; ++k) {
        // The parameter runs from 0 to 0.999 and never reaches 1: the end anchor is left to the
        // first sample of the next piece, if there is one.
        const float t = static_cast<float>(k) / static_cast<float>(VoSplineTool::kSamplesPerPiece);
        VoFPoint2d q;
        BlendFourPoints(p0, p1, p2, p3, q, t);
        const VoPoint v(vo_canvas::Trunc(q.x), vo_canvas::Trunc(q.y));
        // The comparison also spans pieces, because out still ends with the previous piece's last
        // point.
        if (out.empty() || out.back() != v) out.push_back(v);
    }
}

}  // namespace

VoSplineTool::VoSplineTool() = default;

VoSplineTool::~VoSplineTool() = default;

void VoSplineTool::CopyFrom(const VoTool& source) {
    VoBezierTool::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoSplineTool*>(&source)) deleteId_ = s->deleteId_;
}

VoView* VoSplineTool::Clone() {
    auto* copy = new VoSplineTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoSplineTool::AfterFreehandFit(VoBezierCurve& curve) {
    curve.SmoothAnchors(kFreehandSmoothing);
}

void VoSplineTool::FinishOnDoubleClick(VoBezierCurve& curve) {
    curve.Finalized = true;
    // A curve that may not close is still finalized, but stays open and keeps its active point.
    if (!curve.Closable) return;
    curve.Closed = true;
    curve.SetActivePoint(0);
}

bool VoSplineTool::StretchesAt(const VoDPoint2d&, const VoDPoint2d& stretch) const {
    // The offset plays no part. A stretch of exactly the tolerance still counts; a shorter one is
    // refused.
    return stretch.Length() >= kStretchTolerance;
}

// Each piece needs one anchor before and one after its pair, and at the ends the nearest anchor is
// repeated. With four anchors the pieces use 0 0 1 2, then 0 1 2 3, then 1 2 3 3; closing adds 2 3
// 0 0. The early returns for none and one keep the index n - 2 valid.
std::vector<VoPoint> VoSplineTool::SampleSpline(const std::vector<VoDPoint2d>& a, bool closed) {
    std::vector<VoPoint> out;
    const int32_t n = static_cast<int32_t>(a.size());
    if (n == 0) return out;
    if (n == 1) {
        AppendPiece(out, a[0], a[0], a[0], a[0]);
        return out;
    }
    out.reserve(64);
    for (int32_t j = 0; j + 1 < n; ++j)
        AppendPiece(out, a[std::max(j - 1, 0)], a[j], a[j + 1], a[std::min(j + 2, n - 1)]);
    if (closed) AppendPiece(out, a[n - 2], a[n - 1], a[0], a[0]);
    return out;
}

void VoSplineTool::DrawCurveOverlay(VoDocumentView* view, VoRect& area, bool clearFirst) {
    // Has to run before the lists are cleared, while outline_ still holds the previous overlay.
    // Inverted lines painted a second time cancel out.
    if (clearFirst) PaintOutline(view, area);
    outline_.lists.clear();
    auto toView = [&](const VoDPoint2d& p) { return vo_canvas::DocumentToViewDPoint(view, p); };
    VoBezierCurveList* curves = GetCurves();
    if (curves && !curves->empty()) {
        const VoBezierCurve* current = curves->GetSelectedCurve();
        std::vector<VoDPoint2d> anchors;
        for (const VoBezierCurve& curve : *curves) {
            const int32_t n = curve.PointCount();
            if (n == 0 || !curve.ShowCurve) continue;
            const bool isCurrent = &curve == current;
            const VoBezierPointList& points = curve.GetPoints();
            if (isCurrent) {
                const int32_t active = curve.ActivePoint.Get();
                // At least one round is made, so a lone anchor without any segment still gets its
                // marker.
                const int32_t segments = std::max(1, curve.SegmentCount());
                for (int32_t i = 0; i < segments; ++i) {
                    // Anchors shared by two segments are marked twice; the once-only mask keeps
                    // them from cancelling out.
                    AddMarker(outline_, vo_canvas::TruncPoint(toView(points[i].Anchor)), i == active);
                    if (n < 2) continue;
                    // The segment after the last anchor wraps to the first: with three anchors, i
                    // = 2 pairs with 0.
                    const int32_t j = i + 1 < n ? i + 1 : 0;
                    AddMarker(outline_, vo_canvas::TruncPoint(toView(points[j].Anchor)), j == active);
                }
            }
            anchors.clear();
            // Anchors are converted before sampling, so the spline is computed in view coordinates
            // and follows the current view.
            for (const VoBezierPoint& point : points)
                anchors.push_back(toView(point.Anchor));
            AddLine(outline_, SampleSpline(anchors, curve.Closed && n >= 2),
                    isCurrent ? kInverted : kOtherCurve, isCurrent);
        }
    }
    // A free-hand stroke is shown as its raw points joined by lines, without spline sampling.
    const VoDPoint2dList& stroke = GetFreehandPoints();
    if (!stroke.empty()) {
        std::vector<VoPoint> line;
        line.reserve(stroke.size());
        for (const VoDPoint2d& q : stroke)
            line.push_back(vo_canvas::TruncPoint(toView(q)));
        AddLine(outline_, std::move(line), kInverted, true);
    }
    PaintOutline(view, area);
}
