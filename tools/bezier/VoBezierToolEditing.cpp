// The Bezier tool's mouse editing: the press prepares the gesture that the hit test chose, each drag
// step applies it to the curves, the release finishes it and the double click closes the curve being
// drawn. Every operation that changed something redraws the overlay over the area it touched (in
// document pixels, grown before and after each change) and tells the curves' owner.
#include <cmath>

#include "core/geometry/VoNumeric.h"
#include "tools/bezier/VoBezierTool.h"

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The true point can lie up to half a
// pixel from the result, which the margins added by RedrawArea absorb.
VoPoint Rounded(const VoDPoint2d& p) {
    return VoPoint(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)));
}

void Grow(VoRect& area, const VoDPoint2d& p) {
    area.ExtendToPoint(Rounded(p));
}

VoDPoint2d Mid(const VoDPoint2d& a, const VoDPoint2d& b) {
    return VoDPoint2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

VoBezierHandleChoice ChoiceOf(VoBezierHandleChoice handle) {
    // Parts 3 and 4 (a segment) drag the outgoing handle of the segment's first point.
    return static_cast<uint8_t>(handle) <= 1 ? handle : VoBezierHandleChoice::Handle2;
}

// Below this the pointer is on the transform centre and gives no stretch direction.
constexpr double kCentreTolerance = 1e-4;

}  // namespace

void VoBezierTool::AddSelectedCurveArea(VoRect& area, bool whole) {
    if (!curves_ || curves_->empty()) return;
    VoBezierCurve* curve = curves_->GetSelectedCurve();
    if (whole) {
        area.Union(curve->GetBounds());
        return;
    }
    // Moving one point changes only the two segments that meet in it. A Bezier segment stays
    // inside the hull of its two anchors and the two handles between them, so the active point's
    // three positions plus the facing handle and anchor of each neighbour cover both segments. At
    // an open end the missing neighbour is null and adds nothing.
    if (VoBezierPoint* a = curve->GetActivePoint()) {
        Grow(area, a->Anchor);
        Grow(area, a->Handle1);
        Grow(area, a->Handle2);
    }
    if (VoBezierPoint* next = curve->GetPointAfterActive()) {
        Grow(area, next->Anchor);
        Grow(area, next->Handle1);
    }
    if (VoBezierPoint* before = curve->GetPointBeforeActive()) {
        Grow(area, before->Anchor);
        Grow(area, before->Handle2);
    }
}

void VoBezierTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    if (!curves_) return;
    const int32_t before = curves_->GetSelectedIndex();
    RefreshModifiers();
    const VoDPoint2d p = ToDocument(where, view);
    pressPoint_ = p;
    const double z = ZoomLength(view);
    VoRect area = VoRect::ConstructAtPoint(Rounded(p));
    // Taken before and after the hit test, since that call may select another curve: the old
    // selection has to be redrawn as well as the new one.
    AddSelectedCurveArea(area, true);
    tracking_ = true;
    gesture_ = HitTest(p, true, z);
    lastPoint_ = p;
    AddSelectedCurveArea(area, true);
    // Reset before PressGesture, which overwrites both values when it creates a curve.
    pressResult_ = 'M';
    affectedIndex_ = -1;
    PressGesture(p, z, area);
    // Comes after PressGesture because C and A turn into M there, and the drag that follows needs
    // the handle flags of the point just added.
    if (gesture_ == 'M') ClassifyHandles();
    // Compared with the index from before the hit test, so a press within the same curve sends
    // nothing. A new ellipse is reported only here, as its case does not use the add-curve pair.
    if (curves_->GetSelectedIndex() != before)
        SendInt(VoFilePair(selectBezierAction_.Get(), selectBezierId_.Get()), curves_->GetSelectedIndex());
    RedrawArea(view, area, false);
}

// Prepares the gesture and may rewrite it, so that the drag and release act on what the press
// really did: C becomes E in erase mode and otherwise M, while A becomes M or, without a segment
// to split, O, for which a drag does nothing.
void VoBezierTool::PressGesture(const VoDPoint2d& p, double z, VoRect& area) {
    VoBezierCurveList& list = *curves_;
    switch (gesture_) {
        case 'C': {
            if (mode_.Get() == VoBezierMode::EraseCurve) {
                gesture_ = 'E';
                break;
            }
            VoBezierCurve* curve = list.GetSelectedCurve();
            // An open, unfinished curve is continued; a closed or finalized one is left alone and
            // a new curve begins.
            if (!curve || curve->Finalized || curve->Closed) StartNewCurve(true);
            // Fetched again, since the selection may now be the curve just created.
            curve = list.GetSelectedCurve();
            curve->AppendPoint(p);
            curve->SetActivePoint(curve->PointCount() - 1);
            // Dragging on from the press pulls out the outgoing handle and leaves the anchor where
            // it was placed.
            curve->Handle = VoBezierHandleChoice::Handle2;
            gesture_ = 'M';
            break;
        }
        case 'A': {
            VoBezierCurve* curve = list.GetSelectedCurve();
            VoBezierPoint* a = curve ? curve->GetActivePoint() : nullptr;
            VoBezierPoint* b = curve ? curve->GetPointAfterActive() : nullptr;
            if (!a || !b) {
                gesture_ = 'O';
                break;
            }
            const double t = segmentT_;
            // Points back from the second handle to the first, and must be taken before both are
            // shortened below. With the handles at x 10 and 40, v is -19.98; at t = 0.25 the new
            // point gets Handle1 4.995 to the left and Handle2 14.985 to the right, the shorter
            // one toward the nearer end.
            const VoDPoint2d v = (a->Handle2 - b->Handle1) * 0.666;
            const VoBezierPoint inserted(p, p + v * t, p - v * (1.0 - t));
            // Each old handle now serves a shorter segment, so it moves halfway to its anchor,
            // whatever t is.
            a->Handle2 = Mid(a->Anchor, a->Handle2);
            b->Handle1 = Mid(b->Anchor, b->Handle1);
            const int32_t at = curve->ActivePoint.Get() + 1;
            VoBezierPointList& points = curve->GetPoints();
            // The work on a and b has to be done by now, because inserting can move the points
            // they refer to.
            points.insert(points.begin() + at, inserted);
            curve->Handle = VoBezierHandleChoice::Anchor;
            curve->SetActivePoint(at);
            gesture_ = 'M';
            break;
        }
        case 'D': {
            // The nearest point of all, anchors first; handles too while Control is held.
            double best = 999.0;
            // The last point of the last curve is the fallback when nothing lies nearer than about
            // 999 document pixels; an empty list gives -1 for both.
            int32_t bestCurve = static_cast<int32_t>(list.size()) - 1;
            int32_t bestPoint = list.empty() ? -1 : list.back().PointCount() - 1;
            for (int32_t c = 0; c < static_cast<int32_t>(list.size()); ++c) {
                const VoBezierPointList& points = list[c].GetPoints();
                for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
                    const double d = p.Distance(points[i].Anchor);
                    if (d < best) {
                        best = d;
                        bestCurve = c;
                        bestPoint = i;
                    }
                    if (!control_) continue;
                    const double d1 = p.Distance(points[i].Handle1);
                    // The slack lets a handle that is practically as near as the best so far take
                    // over: with a best of 5.0, a Handle1 at 5.0005 wins.
                    if (d1 <= best + 0.001) {
                        best = d1;
                        bestCurve = c;
                        bestPoint = i;
                    }
                    const double d2 = p.Distance(points[i].Handle2);
                    if (d2 <= best + 0.002) {
                        best = d2;
                        bestCurve = c;
                        bestPoint = i;
                    }
                }
            }
            // The press only selects the point. ReleaseGesture deletes it if the pointer is still
            // on it, so dragging away cancels the deletion.
            list.SelectCurve(bestCurve);
            list.SetActivePointOfSelected(bestPoint);
            AddSelectedCurveArea(area, false);
            break;
        }
        case 'T':
            if (VoBezierCurve* curve = list.GetSelectedCurve()) {
                // Each drag step starts again from this snapshot, so turns and stretches do not
                // pile up rounding errors or multiply each other.
                working_ = *curve;
                transformStart_ = pressPoint_;
                transformCentre_ = working_.GetCenter();
            }
            break;
        case 'F': {
            freehand_.clear();
            freehand_.push_back(p);
            VoBezierCurve* curve = list.GetSelectedCurve();
            if (!curve || curve->Finalized || curve->Closed) StartNewCurve(true);
            break;
        }
        case 'P': {
            const Hit found = FindPartAt(p, z);
            VoBezierCurve* curve = list.GetSelectedCurve();
            // Only a press on the already active point of the selected curve collapses its
            // handles; the drag then pulls out Handle2 anew.
            if (curve && curve->PointCount() > 0 && found.curve == list.GetSelectedIndex() &&
                found.point == curve->ActivePoint.Get()) {
                if (VoBezierPoint* point = curve->GetActivePoint()) {
                    // The area is taken before and after, because the handles' old positions must
                    // be redrawn too.
                    AddSelectedCurveArea(area, true);
                    point->Handle1 = point->Anchor;
                    point->Handle2 = point->Anchor;
                    AddSelectedCurveArea(area, true);
                }
            }
            break;
        }
        case 'R': {
            list.push_back(VoBezierCurve(0));
            list.SelectCurve(static_cast<int32_t>(list.size()) - 1);
            VoBezierCurve& curve = list.back();
            // All four points start on the press position, giving an ellipse without size; the
            // drag then sets them by index and needs four to be there.
            for (int k = 0; k < 4; ++k)
                curve.AppendPoint(pressPoint_);
            if (curve.Closable) curve.Closed = true;
            curve.SetActivePoint(-1);
            curve.Handle = VoBezierHandleChoice::Anchor;
            pressResult_ = 'C';
            affectedIndex_ = list.GetSelectedIndex();
            break;
        }
        default:
            break;
    }
}

// Works out how the handles of the active point relate, for the drag to keep. With no active point
// both flags keep their earlier values.
void VoBezierTool::ClassifyHandles() {
    VoBezierCurve* curve = curves_->GetSelectedCurve();
    VoBezierPoint* point = curve ? curve->GetActivePoint() : nullptr;
    if (!point) return;
    const VoDPoint2d u = point->Handle1 - point->Anchor;
    const VoDPoint2d w = point->Anchor - point->Handle2;
    // Both vectors agree when the handles mirror each other. With the anchor at (10, 10), Handle1
    // at (4, 10) and Handle2 at (17, 10) they are (-6, 0) and (-7, 0), 1 apart, hence symmetric.
    // With Handle2 at (30, 10) they differ by 14 but share a direction: neither symmetric nor
    // independent. With Handle2 at (10, 30) the directions differ by a right angle: independent.
    if ((u - w).Length() < 2.0) {
        symmetric_ = true;
        independent_ = false;
        return;
    }
    symmetric_ = false;
    independent_ = !AnglesWithin(std::atan2(u.y, u.x), std::atan2(w.y, w.x), 0.1);
}

void VoBezierTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    if (!curves_) return;
    const VoDPoint2d p = ToDocument(where, view);
    VoRect area = VoRect::ConstructAtPoint(Rounded(p));
    AddSelectedCurveArea(area, true);
    bool changed = false;
    DragGesture(p, area, changed);
    if (!changed) return;
    // Set after the step, since S moves by the distance from the previous position and R adds that
    // position to the area. Pointer positions 10, 13 and 17 move a curve by 3 and then 4. F and T
    // measure from the stroke and the press instead.
    if (gesture_ != 'F' && gesture_ != 'T') lastPoint_ = p;
    RedrawArea(view, area, true);
    SendUpdate(false);
}

// The point is passed by value because Shift alters it for an ellipse; MouseDrag goes on to
// remember the real pointer position.
void VoBezierTool::DragGesture(VoDPoint2d p, VoRect& area, bool& changed) {
    VoBezierCurve* curve = curves_->GetSelectedCurve();
    switch (gesture_) {
        case 'F':
            if (!freehand_.empty()) Grow(area, freehand_.back());
            if (!shift_ && !straight_) {
                freehand_.push_back(p);
            } else {
                // A straight stroke keeps only its start and the pointer. The points about to be
                // dropped join the area first, otherwise their part of the old outline would stay
                // on screen.
                for (const VoDPoint2d& q : freehand_)
                    Grow(area, q);
                if (freehand_.empty()) freehand_.push_back(pressPoint_);
                freehand_.resize(1);
                freehand_.push_back(p);
            }
            changed = true;
            break;
        case 'M':
        case 'P': {
            changed = true;
            VoBezierPoint* point = curve ? curve->GetActivePoint() : nullptr;
            if (!point) break;
            // Once set, this holds for the rest of the drag, until ClassifyHandles runs on a later
            // press.
            if (gesture_ == 'M' && alt_) independent_ = true;
            const VoBezierHandleChoice choice =
                gesture_ == 'P' ? VoBezierHandleChoice::Handle2 : ChoiceOf(curve->Handle.Get());
            point->Move(p, choice, !alt_ && !independent_, symmetric_);
            AddSelectedCurveArea(area, false);
            break;
        }
        case 'S': {
            if (!curve) break;
            // Anchors and handles all shift by the same step, which keeps the shape; each is added
            // to the area at its old and new place.
            const VoDPoint2d d = p - lastPoint_;
            for (VoBezierPoint& point : curve->GetPoints()) {
                Grow(area, point.Anchor);
                Grow(area, point.Handle1);
                Grow(area, point.Handle2);
                point.Anchor = point.Anchor + d;
                point.Handle1 = point.Handle1 + d;
                point.Handle2 = point.Handle2 + d;
                Grow(area, point.Anchor);
                Grow(area, point.Handle1);
                Grow(area, point.Handle2);
            }
            changed = true;
            break;
        }
        case 'R': {
            if (!curve || curve->PointCount() < 4) break;
            const VoDPoint2d D = pressPoint_;
            if (shift_) {
                const float fx = static_cast<float>(p.x - D.x), fy = static_cast<float>(p.y - D.y);
                // The longer side sets both and the signs keep the quadrant: pressed at (10, 10)
                // with the pointer at (40, -5), the sides 30 and -15 become 30 and -30, so the
                // corner is (40, -20).
                const float m = std::max(std::fabs(fx), std::fabs(fy));
                p = VoDPoint2d(D.x + (fx < 0 ? -m : m), D.y + (fy < 0 ? -m : m));
            }
            const double dx = p.x - D.x, dy = p.y - D.y;
            VoBezierPointList& pts = curve->GetPoints();
            // The anchors sit at the middles of the box sides, starting on the side of the press.
            // For a box of 100 by 100 from (0, 0) the first is (0, 50) with handles at y 77.5 and
            // 22.5. That is 27.5 from the anchor, or 0.55 of the radius, close to the 0.5523 usual
            // for approximating a circle.
            pts[0].Set({D.x, D.y + 0.5 * dy}, {D.x, D.y + 0.775 * dy}, {D.x, D.y + 0.225 * dy});
            pts[1].Set({D.x + 0.5 * dx, D.y}, {D.x + 0.225 * dx, D.y}, {D.x + 0.775 * dx, D.y});
            pts[2].Set({p.x, D.y + 0.5 * dy}, {p.x, D.y + 0.225 * dy}, {p.x, D.y + 0.775 * dy});
            pts[3].Set({D.x + 0.5 * dx, p.y}, {D.x + 0.775 * dx, p.y}, {D.x + 0.225 * dx, p.y});
            if (curve->Closable) curve->Closed = true;
            curve->SetActivePoint(-1);
            curve->Handle = VoBezierHandleChoice::Anchor;
            Grow(area, lastPoint_);
            Grow(area, pressPoint_);
            Grow(area, p);
            changed = true;
            break;
        }
        case 'T': {
            if (!curve) break;
            const VoDPoint2d c = transformCentre_;
            const double a0 = std::atan2(transformStart_.y - c.y, transformStart_.x - c.x);
            const double a1 = std::atan2(p.y - c.y, p.x - c.x);
            // The bounds are joined before the snapshot is restored and again after the turn, so
            // the previous step's shape is redrawn along with the new one.
            area.Union(curve->GetBounds());
            *curve = working_;
            // Kept off zero because it divides below, and a press exactly on the centre has length
            // 0. With the centre at (0, 0), a press at (10, 0) and the pointer at (0, 20), the
            // turn is a quarter circle and s is (0, 2).
            const double r0 = AwayFromZero((transformStart_ - c).Length(), 0.0001);
            const VoDPoint2d offset = p - c;
            const VoDPoint2d s = offset * (1.0 / r0);
            // On the centre itself there is no stretch direction: the curve only turns.
            curve->Rotate(a1 - a0, c, s, StretchesAt(offset, s));
            area.Union(curve->GetBounds());
            changed = true;
            break;
        }
        default:
            break;
    }
}

void VoBezierTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    const VoDPoint2d p = ToDocument(where, view);
    const double z = ZoomLength(view);
    // Only D, E and F fill the area on release; the other gestures were drawn by their last step,
    // so they skip the redraw.
    VoRect area = VoRect::kEmpty;
    if (curves_) ReleaseGesture(p, z, area);
    if (!area.IsEmpty()) RedrawArea(view, area, false);
    // Sent after ReleaseGesture, so the owner sees the finished curves. N marks that no gesture is
    // left to end.
    if (gesture_ != 'N') {
        SendUpdate(true);
        gesture_ = 'N';
    }
    tracking_ = false;
}

void VoBezierTool::ReleaseGesture(const VoDPoint2d& p, double z, VoRect& area) {
    VoBezierCurveList& list = *curves_;
    VoBezierCurve* curve = list.GetSelectedCurve();
    const int32_t selected = list.GetSelectedIndex();
    switch (gesture_) {
        case 'D': {
            if (!curve || curve->PointCount() == 0) break;
            const Hit found = FindPartAt(p, z);
            const int32_t active = curve->ActivePoint.Get();
            // The release must hit the very point that the press selected; anywhere else the curve
            // stays whole.
            if (found.curve != selected || found.point != active || active < 0 ||
                active >= curve->PointCount())
                break;
            // The bounds come first, since erasing the point can shrink the curve and leave part
            // of the old outline outside the area.
            area.Union(curve->GetBounds());
            curve->GetPoints().erase(curve->GetPoints().begin() + active);
            // A curve that lost its last point is removed as well, and reported as erased; an
            // index of -1 tells the owner that no curve is left.
            if (curve->PointCount() > 0) break;
            pressResult_ = 'E';
            affectedIndex_ = selected;
            list.erase(list.begin() + selected);
            if (list.empty()) SendInt(VoFilePair(selectBezierAction_.Get(), selectBezierId_.Get()), -1);
            break;
        }
        case 'E': {
            if (!curve || curve->PointCount() == 0) break;
            // Any part of the selected curve will do here, unlike the point deletion above.
            if (FindPartAt(p, z).curve != selected) break;
            pressResult_ = 'E';
            affectedIndex_ = selected;
            area.Union(curve->GetBounds());
            list.erase(list.begin() + selected);
            break;
        }
        case 'F': {
            // An end close to the start is moved exactly onto it: from (0, 0) to (3, 3) is 4.24,
            // under the default tolerance of 5. Two-point strokes are exempt, so a short straight
            // line does not collapse.
            if (freehand_.size() > 2 && freehand_.back().Distance(freehand_.front()) < closeTolerance_.Get())
                freehand_.back() = freehand_.front();
            if (curve) {
                curve->FitPoints(freehand_, lineTolerance_.Get(), breakingAngle_.Get());
                // Runs before the bounds are taken, so whatever an override changes is redrawn
                // too.
                AfterFreehandFit(*curve);
                area.Union(curve->GetBounds());
                // Makes the next C or F press begin a new curve instead of continuing this one.
                curve->Finalized = true;
            }
            freehand_.clear();
            if (!list.empty())
                SendInt(VoFilePair(freehandCompleteAction_.Get(), freehandCompleteId_.Get()), -1);
            break;
        }
        default:
            break;
    }
}

void VoBezierTool::AfterFreehandFit(VoBezierCurve&) {}

void VoBezierTool::FinishOnDoubleClick(VoBezierCurve& curve) {
    // From here on a press that appends starts another curve, even when this one cannot be closed.
    curve.Finalized = true;
    if (curve.Closable) curve.Closed = true;
    curve.SetActivePoint(0);
}

bool VoBezierTool::StretchesAt(const VoDPoint2d& offset, const VoDPoint2d&) const {
    return offset.Length() >= kCentreTolerance;
}

void VoBezierTool::MouseDoubleClick(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDoubleClick(where, view);
    if (!curves_ || curves_->empty()) return;
    VoBezierCurve* curve = curves_->GetSelectedCurve();
    VoRect area = VoRect::kEmpty;
    area.Union(curve->GetBounds());
    pressResult_ = 'L';
    FinishOnDoubleClick(*curve);
    // Joined a second time because closing adds a segment that may reach outside the earlier
    // bounds.
    area.Union(curve->GetBounds());
    affectedIndex_ = curves_->GetSelectedIndex();
    if (!area.IsEmpty()) RedrawArea(view, area, false);
    // The double click takes the place of the second press, so its release ends no gesture: without
    // this the layer would go on showing the curve open.
    SendUpdate(true);
}
