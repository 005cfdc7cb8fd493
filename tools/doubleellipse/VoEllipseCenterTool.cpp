/*
 * Edits a list of ellipses that each carry an inner ellipse, working directly on the list the
 * effect hands over in SetSelected. A press picks an ellipse and stores the grabbed part as a code
 * in activeCode_, a drag changes the selected ellipse according to that code, and a release sends
 * the result. HitTest assigns the codes, and SetHandleCursor and MouseDrag switch on the same
 * numbers, so the three must change together. Redraw marks the outline dirty and repaints the old
 * and new areas; the drawing code then rebuilds outline_. Without a list there is nothing to edit,
 * and the pointer methods have to allow for that.
 */
#include "tools/doubleellipse/VoEllipseCenterTool.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoToolOutline.h"

VO_REGISTER_CLASS(VoEllipseCenterTool)

namespace {

constexpr double kCenterTwoPi = 6.283185307179586;
constexpr double kCenterMaxStep = 0.2;
const PxRgba64 kPlainColour(0, 0, 65535, 65535);

// Without globals, Shift counts as released.
bool ShiftDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsShiftDown();
}

// Hit tests on the axis ends and the drawn outline both use this truncation, so a handle is
// grabbed at the pixel where it is drawn.
VoPoint ViewPixel(VoDocumentView* view, const VoDPoint2d& p) {
    return vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, p));
}

double DistanceTo(const VoPoint& a, const CP_Point& p) {
    return std::hypot(double(a.x) - p.h, double(a.y) - p.v);
}

// A radius never nearer 0 than the guard, sign kept.
double Guarded(double r) {
    // Zero counts as positive. HitTest divides by guarded radii, and a drag across the centre
    // yields negative ones, so both signs need the guard.
    if (r >= 0 && r < VoEllipseCenter::kRadiusGuard) return VoEllipseCenter::kRadiusGuard;
    if (r < 0 && r > -VoEllipseCenter::kRadiusGuard) return -VoEllipseCenter::kRadiusGuard;
    return r;
}

// A positive angle turns the x axis towards the y axis: (1, 0) about the origin by a quarter turn
// gives (0, 1).
VoDPoint2d RotatePointAround(const VoDPoint2d& p, const VoDPoint2d& c, double a) {
    const double ca = std::cos(a), sa = std::sin(a);
    return VoDPoint2d(c.x + (p.x - c.x) * ca - (p.y - c.y) * sa, c.y + (p.x - c.x) * sa + (p.y - c.y) * ca);
}

// The turn of the pointer about the centre since the previous point, with atan2(x, y) angles.
double TurnAbout(const VoDPoint2d& c, const VoPoint& now, const VoPoint& before) {
    // These angles grow from the y axis towards the x axis, the opposite sense to Rotation, so
    // callers subtract the result. Moving from (1, 0) to (0, 1) about the origin gives 0 - pi/2,
    // and subtracting that adds a quarter turn. A step across the negative y axis also includes a
    // full turn, which leaves the direction unchanged.
    return std::atan2(now.x - c.x, now.y - c.y) - std::atan2(before.x - c.x, before.y - c.y);
}

int32_t OctantOf(double rotation) {
    return vo_outline::Octant(static_cast<float>(rotation));
}

// Points at 0, s, 2s ... below a full turn and the first again; s = 8 / |radii|, at most 0.2.
template <class At>
void AddRing(VoPointLists& lists, const VoDPoint2d& radii, const VoPointList& style, At at) {
    const double length = std::hypot(radii.x, radii.y);
    // Radii of 50 and 50 give 8 / 70.7 = 0.113, hence 56 points and the closing one. Lengths below
    // 40 would give steps above 0.2 and are capped.
    double step = length > 0 ? 8.0 / length : kCenterMaxStep;
    // An infinite length makes the step 0, and the loop below would never end.
    if (!(step <= kCenterMaxStep) || !(step > 0)) step = kCenterMaxStep;
    VoPointList ring = style;
    for (int i = 0;; ++i) {
        const double t = i * step;
        if (!(t < kCenterTwoPi)) break;
        ring.points.push_back(at(t));
    }
    ring.points.push_back(at(0));
    lists.lists.push_back(ring);
}

}  // namespace

void VoEllipseCenterTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoEllipseCenterTool*>(&source);
    if (!s) return;
    // The copy refers to the same ellipse list as its source, so edits through either tool reach
    // the same ellipses until SetSelected fetches the list again.
    CopyFrame(*s);
    cursorIndex_ = s->cursorIndex_;
    previous_ = s->previous_;
    activeCode_ = s->activeCode_;
    tracking_ = s->tracking_;
    list_ = s->list_;
    outline_ = s->outline_;
    outlineDirty_ = s->outlineDirty_;
    overlayRect_ = s->overlayRect_;
    hovered_ = s->hovered_;
    lastViewPoint_ = s->lastViewPoint_;
}

VoView* VoEllipseCenterTool::Clone() {
    auto* copy = new VoEllipseCenterTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoEllipseCenterTool::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    // The extra mode character exists only in streams below version 1.0 and comes after the base
    // block. ReadFrom tests the same version, and the two must stay in step or what follows is
    // read from the wrong place.
    if (stream.GetVersion() < 1.0f) stream.WriteChar(static_cast<int8_t>(GetMode()), "Mode", true);
}

void VoEllipseCenterTool::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) SetMode(static_cast<char>(stream.ReadChar()));
}

// The list is the effect's and may go with it: it is let go when the tool stops being current.
void VoEllipseCenterTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    list_ = nullptr;
    if (selected) {
        VoSmartPtr<VoActionData> answer =
            VoActionHandler::Get().RequestData(VoFilePair(transformAction_.Get(), transformId_.Get()));
        // An answer of another kind leaves list_ null, and presses, drags and drawing then change
        // nothing.
        if (auto* data = dynamic_cast<VoEllipsesCenterActionData*>(answer.Get())) list_ = data->GetEllipses();
        hovered_ = -1;
        outlineDirty_ = true;
    }
    // Sent on deselection as well, after the base call, so that IsSelected() reports the new
    // state.
    VoSmartPtr<VoBoolActionData> state(new VoBoolActionData(IsSelected(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(isActiveType_.Get(), isActiveId_.Get()),
                                          state.Get());
}

// --- hit testing

VoEllipseCenter* VoEllipseCenterTool::FindEllipseAt(VoDocumentView* view, const CP_Point& where,
                                                    int32_t& index, bool preferSelected) {
    // On a miss index is left as it came in. MouseDown relies on this: it passes the old selection
    // and compares afterwards.
    if (!list_ || list_->empty()) return nullptr;
    // A lone ellipse is returned without a hit test, so a result here doesn't prove that the
    // pointer touches it. MouseDown and MouseMove call HitTest on the result to learn the part.
    if (list_->size() == 1) {
        index = 0;
        return &(*list_)[0];
    }
    // Where ellipses overlap, the selected one keeps its handles even if another with a lower
    // index is also under the pointer.
    if (preferSelected)
        if (VoEllipseCenter* s = list_->Selected(); s && HitTest(view, *s, where, kTolerance) != 0) {
            index = list_->selected;
            return s;
        }
    for (uint16_t i = 0; i < list_->size(); ++i)
        if (HitTest(view, (*list_)[i], where, kTolerance) != 0) {
            index = i;
            return &(*list_)[i];
        }
    return nullptr;
}

uint8_t VoEllipseCenterTool::HitTest(VoDocumentView* view, VoEllipseCenter& e, const CP_Point& where,
                                     double t) const {
    // The tests run from the smallest target to the largest and the first match wins, so their
    // order is the priority. The axis points read below depend on up-to-date geometry.
    e.UpdateGeometry();
    const VoDPoint2d d = vo_canvas::ViewToDocumentDPoint(view, where);
    const VoDPoint2d li = e.InnerToLocal(d, false);
    const VoDPoint2d lo = e.OuterToLocal(d, false);
    const VoDPoint2d vp(where.h, where.v);
    const bool deleting = GetMode() == 'D';
    // The outer centre has the smaller reach, 6 pixels against 10 for t = 10, so an inner centre
    // close by can still be picked. When the two coincide, as in a newly created default ellipse,
    // holding Shift skips this test and the inner centre is taken.
    if (vo_outline::Distance(vo_canvas::DocumentToViewDPoint(view, e.Center.Get()), vp) < 0.6 * t &&
        !ShiftDown())
        return kCentre;
    if (vo_outline::Distance(vo_canvas::DocumentToViewDPoint(view, e.InnerCenter.Get()), vp) < t)
        return kInnerCentre;
    // Axis ends by local (-1, 0), (1, 0), (0, 1), (0, -1): cache indexes 0, 2, 3, 1.
    static constexpr int kEnds[4] = {0, 2, 3, 1};
    static constexpr uint8_t kOuterCodes[4] = {1, 2, 4, 3};
    static constexpr uint8_t kInnerCodes[4] = {5, 6, 8, 7};
    for (int k = 0; k < 4; ++k)
        if (DistanceTo(ViewPixel(view, e.OuterAxisPoint(kEnds[k])), where) < t) return kOuterCodes[k];
    for (int k = 0; k < 4; ++k)
        if (DistanceTo(ViewPixel(view, e.InnerAxisPoint(kEnds[k])), where) < t) return kInnerCodes[k];
    const float w = static_cast<float>(2 * t);
    // Tests for the stretch of an axis between the centre and its end, within w on either side,
    // and returns the code for negative x, positive x, negative y or positive y in that order.
    // With t = 5, radii of 50 and first = 11, the local point (-20, 3) gives 11. These codes start
    // a rotation.
    auto bars = [w](const VoDPoint2d& l, const VoDPoint2d& r, uint8_t first) -> uint8_t {
        const float ax = std::fabs(static_cast<float>(l.x)), ay = std::fabs(static_cast<float>(l.y));
        if (ay < w && -r.x < l.x && l.x < 0) return first;
        if (ay < w && 0 < l.x && l.x < r.x) return first + 1;
        if (ax < w && -r.y < l.y && l.y < 0) return first + 2;
        if (ax < w && 0 < l.y && l.y < r.y) return first + 3;
        return 0;
    };
    // The inner axes go first because they usually lie within the outer ellipse, where an outer
    // axis could claim the same point.
    if (uint8_t c = bars(li, e.InnerRadii.Get(), 19)) return c;
    if (uint8_t c = bars(lo, e.Radii.Get(), 11)) return c;
    const VoDPoint2d radii(Guarded(e.Radii.Get().x), Guarded(e.Radii.Get().y));
    const double r = std::hypot(radii.x, radii.y);
    // Scales the local point so that the outline lies at distance r in every direction. With radii
    // 30 and 40, r is 50, and the local point (33, 0) gives 1.1 * 50 = 55, which is 5 outside.
    const double dist = std::hypot(lo.x / radii.x * r, lo.y / radii.y * r);
    if (std::fabs(dist - r) < 1.5 * t) return deleting ? kDeleteItem : kOutline;
    // The interior counts as a hit only in delete mode; otherwise an ellipse is picked by its
    // outline, axes and centres.
    if (dist < r) return deleting ? kDeleteItem : 0;
    return 0;
}

// Finds the last ellipse whose four outer axis ends, joined as a diamond, contain the point. The
// diamond is smaller than the ellipse: with radii of 50 about the origin, (30, 30) is inside the
// circle but outside the diamond.
int32_t VoEllipseCenterTool::FindDiamondAt(const VoDPoint2d& p) const {
    if (!list_) return -1;
    for (size_t i = list_->size(); i-- > 0;) {
        VoEllipseCenter& e = (*list_)[i];
        e.UpdateGeometry();
        bool inside = false;
        for (int a = 0, b = 3; a < 4; b = a++) {
            const VoDPoint2d pa = e.OuterAxisPoint(a), pb = e.OuterAxisPoint(b);
            // An edge counts only when its ends lie on different sides of the point's y, which
            // also keeps the divisor from being 0. An odd number of crossings means inside.
            if ((pa.y > p.y) != (pb.y > p.y) && p.x > (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x)
                inside = !inside;
        }
        if (inside) return static_cast<int32_t>(i);
    }
    return -1;
}

// --- cursors

void VoEllipseCenterTool::SetHandleCursor(uint8_t code) {
    VoEllipseCenter* e = list_ ? list_->Selected() : nullptr;
    // The cursor depends on the selected ellipse's rotation, so nothing changes without a
    // selection. An unchanged code keeps the cursor already chosen.
    if (!e || code == activeCode_) return;
    const int32_t outer = OctantOf(e->Rotation.Get());
    const int32_t inner = OctantOf(e->InnerRotation.Get());
    // Opposite octants share a resize cursor, and the y axis lies two octants from the x axis. For
    // octant 3 the x ends use entry 3, cursor 11, and the y ends use entry (3 + 2) % 4 = 1, cursor
    // 10.
    static constexpr uint16_t kResize[4] = {8, 10, 9, 11};
    activeCode_ = code;
    switch (code) {
        case 1:
        case 2:
            cursorIndex_ = kResize[outer % 4];
            break;
        case 3:
        case 4:
            cursorIndex_ = kResize[(outer + 2) % 4];
            break;
        case 5:
        case 6:
            cursorIndex_ = kResize[inner % 4];
            break;
        case 7:
        case 8:
            cursorIndex_ = kResize[(inner + 2) % 4];
            break;
        case 11:
        case 12:
        case 13:
        case 14: {
            // Rotation cursors distinguish all eight octants, so opposite halves of an axis differ
            // by 4. In octant 3, code 11 gives (3 + 4) % 8 = 7 and code 13 gives (3 + 6) % 8 = 1.
            static constexpr int32_t kAdd[4] = {4, 0, 6, 2};
            cursorIndex_ = static_cast<uint16_t>((outer + kAdd[code - 11]) % 8);
            break;
        }
        case 19:
        case 20:
        case 21:
        case 22: {
            static constexpr int32_t kAdd[4] = {4, 0, 6, 2};
            cursorIndex_ = static_cast<uint16_t>((inner + kAdd[code - 19]) % 8);
            break;
        }
        case kCentre:
        case kInnerCentre:
            cursorIndex_ = 12;
            break;
        case kDeleteItem:
            cursorIndex_ = 13;
            break;
        case kOutline:
            cursorIndex_ = 21;
            break;
        default:
            cursorIndex_ = kOwnCursor;
            break;
    }
}

void VoEllipseCenterTool::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    const int32_t index = cursorIndex_ == kOwnCursor ? -1 : cursorIndex_;
    // The base tool chooses the cursor when the list applies none.
    if (!cursorList_.ApplyAt(index, false)) VoTool::AdjustCursor(where, view);
}

// --- pointer

void VoEllipseCenterTool::Redraw(VoDocumentView* view, bool atOnce) {
    VoRect kept = overlayRect_;
    // GetOverlayRect adds overlayRect_ to its result, so the old area is set aside and cleared
    // first; otherwise the stored area could never shrink. The union then repaints both where the
    // shape was and where it is.
    overlayRect_ = VoRect::kEmpty;
    GetOverlayRect(view, overlayRect_);
    kept.Union(overlayRect_);
    outlineDirty_ = true;
    if (atOnce)
        vo_canvas::RedrawRect(view, kept);
    else
        vo_canvas::RefreshOverlay(view, kept, true);
}

void VoEllipseCenterTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    lastViewPoint_ = VoPoint(where.h, where.v);
    const VoPoint d = vo_canvas::ViewToDocumentPoint(view, where);
    previous_ = d;
    const char mode = GetMode();
    // Deleting happens on release, so a press in that mode only records the positions.
    if (mode == 'D' || !list_) return;
    if (mode == 'M') {
        const int32_t old = list_->selected;
        int32_t index = old;
        if (VoEllipseCenter* e = FindEllipseAt(view, where, index, true)) {
            activeCode_ = HitTest(view, *e, where, kTolerance);
            tracking_ = true;
        } else {
            // Nothing hit: the selection stays and nothing is grabbed.
            activeCode_ = 0;
        }
        // The effect is told only about a change of selection, not about a press on the ellipse
        // already selected.
        if (index != old) {
            list_->selected = index;
            SendSelection(index);
            Redraw(view, true);
        }
        return;
    }
    // With a create action set, the effect is asked to add the ellipse. The code below takes the
    // last list item as the new one, whichever branch ran.
    if (createAction_.Get() != 0) {
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(createAction_.Get(), createId_.Get()),
                                              nullptr);
    } else if (VoEllipseCenter* s = list_->Selected()) {
        VoEllipseCenter copy(*s);
        // Keeps the inner centre at the same offset from the outer one. Copying an ellipse centred
        // at (100, 100) with its inner centre at (110, 100) to (200, 150) shifts by (100, 50), so
        // the inner centre lands at (210, 150).
        const VoDPoint2d shift(d.x - s->Center.Get().x, d.y - s->Center.Get().y);
        copy.InnerCenter.Set(copy.InnerCenter.Get() + shift);
        list_->Insert(copy);
    } else {
        VoEllipseCenter item;
        item.Radii.Set(VoDPoint2d(50, 50));
        item.InnerCenter.Set(VoDPoint2d(d.x, d.y));
        item.InnerRadii.Set(VoDPoint2d(40, 40));
        item.Inner.Set(0.5);
        list_->Insert(item);
    }
    // The create action may have added nothing, and back() needs an item.
    if (list_->empty()) return;
    list_->back().Center.Set(VoDPoint2d(d.x, d.y));
    list_->back().UpdateGeometry();
    list_->selected = static_cast<int32_t>(list_->size()) - 1;
    tracking_ = true;
    // Grabs the new ellipse by its centre, so dragging on with the button held moves it into
    // place.
    activeCode_ = kCentre;
    SendSelection(list_->selected);
    Redraw(view, false);
}

void VoEllipseCenterTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoPoint v(where.h, where.v);
    // Drag events without pointer movement are dropped before any geometry or repaint work.
    if (v == lastViewPoint_) return;
    lastViewPoint_ = v;
    const VoPoint p = vo_canvas::ViewToDocumentPoint(view, where);
    const VoDPoint2d pd = vo_canvas::ViewToDocumentDPoint(view, where);
    VoEllipseCenter* e = list_ ? list_->Selected() : nullptr;
    if (!e || !tracking_) return;
    const bool shift = ShiftDown();
    e->UpdateGeometry();
    const VoDPoint2d c = e->Center.Get(), ic = e->InnerCenter.Get();
    // Projects the pointer's offset from the centre onto a unit axis. With centre (100, 100), axis
    // (1, 0) and pointer (130, 170) the result is 30; on the other side of the centre it is
    // negative.
    auto along = [&](const VoDPoint2d& centre, const VoDPoint2d& u) {
        return Guarded((p.x - centre.x) * u.x + (p.y - centre.y) * u.y);
    };
    auto setOuter = [&](double rx, double ry) { e->Radii.Set(VoDPoint2d(rx, ry)); };
    auto setInner = [&](double rx, double ry) { e->InnerRadii.Set(VoDPoint2d(rx, ry)); };
    const VoDPoint2d r = e->Radii.Get(), ir = e->InnerRadii.Get();
    switch (activeCode_) {
        case 1:
        case 2: {
            const double x = along(c, e->OuterUnitX());
            // Shift gives both radii the same value, making a circle; without it the other radius
            // stays.
            setOuter(x, shift ? x : r.y);
            break;
        }
        case 3:
        case 4: {
            const double y =
                activeCode_ == 4 ? Guarded(-along(c, e->OuterUnitY())) : along(c, e->OuterUnitY());
            setOuter(shift ? y : r.x, y);
            break;
        }
        case 5:
        case 6: {
            const double x = along(ic, e->InnerUnitX());
            setInner(x, shift ? x : ir.y);
            break;
        }
        case 7:
        case 8: {
            const double y =
                activeCode_ == 8 ? Guarded(-along(ic, e->InnerUnitY())) : along(ic, e->InnerUnitY());
            setInner(shift ? y : ir.x, y);
            break;
        }
        case kCentre: {
            // The move is relative to previous_, which is updated at the end of each applied drag.
            // Both centres take the same step, so the inner ellipse keeps its place in the outer
            // one.
            const VoDPoint2d delta(p.x - previous_.x, p.y - previous_.y);
            e->Center.Set(c + delta);
            e->InnerCenter.Set(ic + delta);
            break;
        }
        case 11:
        case 12:
        case 13:
        case 14: {
            // Turning the outer ellipse carries the inner one along: its own rotation changes by
            // the same amount and its centre circles the outer centre.
            const double turn = TurnAbout(c, p, previous_);
            e->Rotation.Set(e->Rotation.Get() - turn);
            e->InnerRotation.Set(e->InnerRotation.Get() - turn);
            e->InnerCenter.Set(RotatePointAround(ic, c, -turn));
            break;
        }
        case 19:
        case 20:
        case 21:
        case 22:
            e->InnerRotation.Set(e->InnerRotation.Get() - TurnAbout(ic, p, previous_));
            break;
        case kOutline: {
            // Here the local point is measured in radii, so its length is the scale factor. A
            // pointer at 1.2 turns radii of 50 and 30 into 60 and 36, which keeps their ratio.
            const VoDPoint2d l = e->OuterToLocal(pd, true);
            double f = std::hypot(l.x, l.y);
            if (f > -1e-4 && f < 1e-4) f = 1e-4;
            setOuter(Guarded(r.x * f), Guarded(r.y * f));
            break;
        }
        case kInnerCentre: {
            // A refused position changes nothing. The centre is set from the pointer itself rather
            // than from a step, so the next valid position is taken up directly.
            const double n = e->NormalizedDistance(VoDPoint2d(p.x, p.y));
            if (!(n > 0 && n < 1)) return;  // the inner centre stays inside the outer ellipse
            e->InnerCenter.Set(VoDPoint2d(p.x, p.y));
            break;
        }
        default:
            return;
    }
    e->UpdateGeometry();
    previous_ = p;
    Redraw(view, false);
}

void VoEllipseCenterTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    tracking_ = false;
    const char mode = GetMode();
    if (mode == 'M') hovered_ = -1;
    if (mode == 'D' && list_) {
        hovered_ = -1;
        if (FindEllipseAt(view, where, hovered_, false) && hovered_ >= 0) {
            list_->Erase(static_cast<size_t>(hovered_));
            // Brings the selection back into range: an index of 2 with two ellipses left becomes
            // 1, no selection becomes 0, and an empty list ends at -1.
            const int32_t last = static_cast<int32_t>(list_->size()) - 1;
            list_->selected = list_->selected < 0 ? 0 : std::min(list_->selected, last);
            if (last < 0) list_->selected = -1;
            Redraw(view, true);
        }
    }
    // Sent on every release in any mode, whether or not the drag changed something.
    SendTransform(nullptr);
}

void VoEllipseCenterTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    // During a drag the grabbed code and previous_ belong to MouseDrag and must not be overwritten
    // by hovering.
    if (tracking_) return;
    previous_ = vo_canvas::ViewToDocumentPoint(view, where);
    const int32_t was = hovered_;
    hovered_ = -1;
    const char mode = GetMode();
    if (mode == 'D') {
        activeCode_ = 0;
        cursorIndex_ = kOwnCursor;
        return;
    }
    if (mode == 'M') {
        VoEllipseCenter* e = FindEllipseAt(view, where, hovered_, true);
        // Handle cursors appear only over the selected ellipse, since SetHandleCursor works from
        // the selection's rotation.
        if (!e || hovered_ != (list_ ? list_->selected : -1)) {
            cursorIndex_ = kOwnCursor;
        } else if (const uint8_t code = HitTest(view, *e, where, kTolerance)) {
            SetHandleCursor(code);
        } else {
            const int32_t k = FindDiamondAt(VoDPoint2d(previous_.x, previous_.y));
            const int32_t count = static_cast<int32_t>(list_->size());
            if (k == -1) activeCode_ = 0;
            cursorIndex_ = k == -1 || k >= count - 1 ? kOwnCursor : 19;
        }
        // Moving between handles of one ellipse changes the cursor but needs no overlay refresh.
        if (hovered_ == was) return;
    } else {
        activeCode_ = 0;
        cursorIndex_ = FindEllipseAt(view, where, hovered_, false) ? 20 : kOwnCursor;
    }
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

// --- overlay

bool VoEllipseCenterTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!list_) {
        // The last outline still needs its area repainted after the list is gone, so the bounds
        // are added even though the result is false.
        area.Union(outline_.bounds);
        return false;
    }
    area.Union(overlayRect_);
    for (size_t i = list_->size(); i-- > 0;) {
        VoEllipseCenter& e = (*list_)[i];
        e.UpdateGeometry();
        for (int k = 0; k < 4; ++k) {
            VoRect r = VoRect::ConstructAtPoint(ViewPixel(view, e.OuterCorner(k)));
            r.Outset(4);
            area.Union(r);
        }
    }
    // The inner ellipse may reach past the outer corners; the bounds of the last built outline
    // take it in.
    area.Union(outline_.bounds);
    return true;
}

void VoEllipseCenterTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawEllipseOutlines(view, area, incremental);
}

// Appends six lists to outlines: two outer axis lines, two inner ones, then the outer and inner
// rings. It doesn't clear outlines, so several ellipses can be gathered in one set.
void VoEllipseCenterTool::BuildEllipseOutline(VoPointLists& outlines, VoEllipseCenter& e,
                                              VoDocumentView* view, bool highlighted) const {
    e.UpdateGeometry();
    VoPointList style;
    style.colour = highlighted ? VoPointList().colour : kPlainColour;
    style.option1 = highlighted;
    style.option2 = false;
    style.option3 = false;
    style.option4 = 0;
    auto line = [&](const VoDPoint2d& a, const VoDPoint2d& b) {
        VoPointList l = style;
        l.points = {ViewPixel(view, a), ViewPixel(view, b)};
        outlines.lists.push_back(l);
    };
    // Axis points 0 and 2 are opposite ends of one axis, 1 and 3 of the other.
    line(e.OuterAxisPoint(0), e.OuterAxisPoint(2));
    line(e.OuterAxisPoint(1), e.OuterAxisPoint(3));
    line(e.InnerAxisPoint(0), e.InnerAxisPoint(2));
    line(e.InnerAxisPoint(1), e.InnerAxisPoint(3));
    AddRing(outlines, e.Radii.Get(), style,
            [&](double t) { return ViewPixel(view, e.OuterPointAtAngle(t)); });
    AddRing(outlines, e.InnerRadii.Get(), style,
            [&](double t) { return ViewPixel(view, e.InnerPointAtAngle(t)); });
    for (VoPointList& l : outlines.lists)
        l.UpdateBounds();
    outlines.UpdateBounds();
}

void VoEllipseCenterTool::DrawEllipseOutlines(VoDocumentView* view, const VoRect& area, bool incremental) {
    if (!list_) return;
    VoPointLists kept;
    // Copied before outline_ is rebuilt, because an incremental draw sends the old lines along
    // with the new ones.
    if (incremental) kept = outline_;
    const int32_t count = static_cast<int32_t>(list_->size());
    // Delete mode shows only the hovered ellipse and rebuilds on each draw, without waiting for
    // the dirty flag. The range check matters because hovered_ can be left over from before a
    // deletion.
    if (GetMode() == 'D') {
        outlineDirty_ = false;
        outline_ = VoPointLists();
        if (hovered_ >= 0 && hovered_ < count)
            BuildEllipseOutline(outline_, (*list_)[static_cast<size_t>(hovered_)], view, true);
    } else if (outlineDirty_) {
        outlineDirty_ = false;
        outline_ = VoPointLists();
        for (int32_t i = 0; i < count; ++i)
            if (i != list_->selected)
                BuildEllipseOutline(outline_, (*list_)[static_cast<size_t>(i)], view, i == hovered_);
        // The selected ellipse is skipped in the loop and appended last, always highlighted.
        if (VoEllipseCenter* s = list_->Selected()) BuildEllipseOutline(outline_, *s, view, true);
    }
    if (!incremental) {
        vo_outline::SendOutline(this, outline_, area);
        return;
    }
    kept.Append(outline_);
    kept.UpdateBounds();
    vo_outline::SendOutline(this, kept, area);
}
