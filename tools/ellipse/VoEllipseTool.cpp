/*
 * Lets the pointer add, edit and delete the ellipses of a list borrowed when the tool is selected.
 * In edit mode hovering turns the nearest handle into a code and a cursor, a press stores the code
 * in activeHandle_, each drag step applies it to the selected ellipse, and the release reports the
 * edit. Pointer edits go through RefreshOverlay, which marks the outline stale and asks for
 * drawing; BuildOverlay then turns the list into point lists and sends them on as an action. The
 * list pointer, its selected index and lastDocumentPoint_ link these calls.
 */
#include "tools/ellipse/VoEllipseTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "render/placements/VoEllipsesActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

VO_REGISTER_CLASS(VoEllipseTool)

namespace {

constexpr double kTolerance = 15.0;
constexpr double kEllipseTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
// Upper limit for the inner ratio set by a drag, so the inner ellipse always stays short of the
// outer one.
constexpr float kMaxInner = 0.95f;
// Largest angle in radians between two outline points; 0.2 gives 32 points for a full turn before
// the closing one.
constexpr double kMaxOutlineStep = 0.2;
constexpr int16_t kInnerDash = 9;

VoPoint EllipseViewPixel(VoDocumentView* view, const VoDPoint2d& document) {
    return vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, document));
}

CP_Point At(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

double Distance(const VoPoint& a, double bx, double by) {
    const double dx = a.x - bx, dy = a.y - by;
    return std::sqrt(dx * dx + dy * dy);
}

bool EllipseShiftDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsShiftDown();
}

// Resizing cursors by the octant of the half-axis, modulo a half turn.
uint16_t ResizeCursor(int octant) {
    static const uint16_t kByOctant[4] = {8, 10, 9, 11};
    // Opposite ends share a cursor because 4 is a multiple of the table size: octants 1 and 5 both
    // give 10. Adding 8 before the last modulo keeps a negative octant from giving a negative
    // index.
    return kByOctant[((octant % 8) + 8) % 4];
}

// Whether p lies inside the quadrilateral through the four points, by counting edge crossings.
bool InsideQuad(const VoDPoint2d (&q)[4], const VoDPoint2d& p) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const VoDPoint2d& a = q[i];
        const VoDPoint2d& b = q[j];
        // The first half is true only when the edge's ends lie on different sides of p.y, so a.y
        // and b.y differ and the division cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

VoRect Around(const VoPoint& p, int32_t grow) {
    return VoRect(p.x - grow, p.y - grow, p.x + grow, p.y + grow);
}

}  // namespace

VoEllipseTool::VoEllipseTool() : VoEllipseToolFrame(VoEllipseToolMode::kAdd) {}

VoView* VoEllipseTool::Clone() {
    auto* copy = new VoEllipseTool();
    copy->CopyFrom(*this);
    return copy;
}

// The copy borrows the same list as its source: list_ is copied as a pointer, so edits through
// either tool reach the same ellipses. A source of another tool class gives just its base fields.
void VoEllipseTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoEllipseTool*>(&source);
    if (!s) return;
    CopyFrame(*s);
    deleteId_ = s->deleteId_;
    list_ = s->list_;
    activeHandle_ = s->activeHandle_;
    dragging_ = s->dragging_;
    created_ = s->created_;
    hoverIndex_ = s->hoverIndex_;
    cursorIndex_ = s->cursorIndex_;
    lastDocumentPoint_ = s->lastDocumentPoint_;
    lastViewX_ = s->lastViewX_;
    lastViewY_ = s->lastViewY_;
    outline_ = s->outline_;
    overlayExtent_ = s->overlayExtent_;
    rebuild_ = s->rebuild_;
}

// --- streaming

void VoEllipseTool::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteChar(static_cast<int8_t>(mode_.Get()), "Mode");
    stream.WriteID(0);
    stream.WriteInt32(0);
}

void VoEllipseTool::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // The order must mirror WriteTo: mode, then the identifier, then the integer. The last two are
    // read just to move the stream past them.
    mode_.Set(static_cast<VoEllipseToolMode>(static_cast<uint8_t>(stream.ReadChar())));
    stream.ReadID();
    stream.ReadInt32();
}

// --- actions

void VoEllipseTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    VoActionHandler& handler = VoActionHandler::Get();
    // Kept after deselection the pointer would outlive a layer deleted meanwhile.
    list_ = nullptr;
    if (selected) {
        // The answer is released at the end of this block, so GetEllipses must hand out a list
        // that outlives the action data. A missing answer or one of another type leaves list_
        // null, and the mouse handlers then have nothing to edit.
        VoSmartPtr<VoActionData> answer =
            handler.RequestData(VoFilePair(transformAction_.Get(), transformId_.Get()));
        if (auto* ellipses = dynamic_cast<VoEllipsesActionData*>(answer.Get()))
            list_ = ellipses->GetEllipses();
        hoverIndex_ = -1;
        rebuild_ = true;
    }
    if (isActiveType_.Get() != 0) {
        VoSmartPtr<VoBoolActionData> state(new VoBoolActionData(selected, true));
        handler.SendActionFrom(this, VoFilePair(isActiveType_.Get(), isActiveId_.Get()), state.Get());
    }
    // Sent last, once the list is in place and the active state has been announced.
    if (selected && list_) SendSelection(list_->SelectedIndex());
}

bool VoEllipseTool::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == kDeleteSelectedID) DeleteSelected();
    return false;
}

void VoEllipseTool::DeleteSelected() {
    if (!IsSelected() || !list_ || list_->empty()) return;
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area = VoRect::kEmpty;
    // The area is taken before the erase, while the doomed ellipse still adds its corners to it;
    // taken later, the redraw could leave its pixels behind.
    if (view) GetOverlayRect(view, area);
    list_->Erase(static_cast<size_t>(list_->SelectedIndex()));
    // The selection goes to the last remaining ellipse, whichever one was deleted: with four
    // ellipses and index 1 erased, the new index is 2. An emptied list gives -1.
    const int32_t index = Count() - 1;
    list_->SetSelectedIndex(index);
    VoSmartPtr<VoInt32ActionData> selected(new VoInt32ActionData(index, true));
    SendTransform(selected.Get());
    rebuild_ = true;
    hoverIndex_ = -1;
    if (view) vo_canvas::RedrawRect(view, area);
}

// --- hit testing

uint8_t VoEllipseTool::HitTestHandle(VoDocumentView* view, VoEllipse2d* e, const VoPoint& viewPoint,
                                     double tolerance) {
    if (!e) return kNone;
    // The axis ends and the local transform read below depend on the geometry, so it is brought up
    // to date first.
    e->UpdateGeometry();
    VoDPoint2d local = vo_canvas::ViewToDocumentDPoint(view, At(viewPoint));
    e->DocumentToLocal(local, false);
    const double lx = local.x, ly = local.y;
    const double rx = e->Radii.Get().x, ry = e->Radii.Get().y;

    const VoDPoint2d centre = e->Center.Get();
    const VoDPoint2d c = vo_canvas::DocumentToViewDPoint(view, centre);
    // The centre is tested before everything else, within 9 pixels at a tolerance of 15, so that
    // an ellipse so small that its handles overlap can still be moved.
    if (Distance(viewPoint, c.x, c.y) < 0.6 * tolerance) return kCentre;

    const double inner = e->Inner.Get();
    VoPoint ends[4], inners[4];
    for (int i = 0; i < 4; ++i) {
        const VoDPoint2d a = e->GetAxisEnd(i);
        ends[i] = EllipseViewPixel(view, a);
        // An inner handle lies on the line from the centre to the axis end, at the fraction given
        // by the inner ratio.
        inners[i] = EllipseViewPixel(view, centre + (a - centre) * inner);
    }
    // Axis end order 0 (-x), 2 (+x), 3 (+y), 1 (-y), then the inner handles the same way.
    static const int kOrder[4] = {0, 2, 3, 1};
    static const uint8_t kEndCodes[4] = {kAxisMinusX, kAxisPlusX, kAxisPlusY, kAxisMinusY};
    static const uint8_t kInnerCodes[4] = {kInnerMinusX, kInnerPlusX, kInnerPlusY, kInnerMinusY};
    // Ends win over inner handles, and inner handles over the bands, because the first match
    // returns. Both distances are taken in view pixels, so zooming does not change how close the
    // pointer must come.
    for (int k = 0; k < 4; ++k)
        if (Distance(viewPoint, ends[kOrder[k]].x, ends[kOrder[k]].y) < tolerance) return kEndCodes[k];
    for (int k = 0; k < 4; ++k)
        if (Distance(viewPoint, inners[kOrder[k]].x, inners[kOrder[k]].y) < tolerance) return kInnerCodes[k];

    const float band = static_cast<float>(3.0 * tolerance);
    const float ax = std::fabs(static_cast<float>(lx)), ay = std::fabs(static_cast<float>(ly));
    // The x bands come first, so near the centre, where the strips cross, a point turns the
    // ellipse by its x axis. With radii 100 and 50, the local point (40, 10) gives kBandPlusX.
    if (ay < band && -rx < lx && lx < 0) return kBandMinusX;
    if (ay < band && 0 < lx && lx < rx) return kBandPlusX;
    if (ax < band && -ry < ly && ly < 0) return kBandMinusY;
    if (ax < band && 0 < ly && ly < ry) return kBandPlusY;

    // Each local coordinate is divided by its radius and multiplied by one common length, which
    // turns the outline into a circle of that radius. With radii 30 and 40 the length is 50; the
    // local point (30, 40) becomes (50, 50), so r is about 70.7, and the difference of 20.7 is
    // within 22.5 and counts as the outline.
    const double length = std::sqrt(rx * rx + ry * ry);
    const double sx = lx / AwayFromZero(rx, kDivisorGuard) * length;
    const double sy = ly / AwayFromZero(ry, kDivisorGuard) * length;
    const double r = std::sqrt(sx * sx + sy * sy);
    const bool deleting = mode_.Get() == VoEllipseToolMode::kDelete;
    if (std::fabs(static_cast<float>(r - length)) < static_cast<float>(1.5 * tolerance))
        return deleting ? kDeleteTarget : kOutline;
    // When deleting, the whole inside counts as a hit, not just the handles and the outline.
    if (r < length && deleting) return kDeleteTarget;
    return kNone;
}

VoEllipse2d* VoEllipseTool::HitTest(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                    bool preferSelected) {
    if (!list_ || list_->empty()) return nullptr;
    // A lone ellipse is returned without any test of the point, so a non-null result does not
    // prove that the pointer is on it. Callers that need a handle must ask HitTestHandle as well,
    // as the edit mode does.
    if (list_->size() == 1) {
        index = 0;
        return &(*list_)[0];
    }
    const VoPoint p(where.h, where.v);
    // Where ellipses overlap, the selected one keeps the pointer; otherwise the lowest index that
    // reports a handle wins.
    if (preferSelected) {
        const int32_t selected = list_->SelectedIndex();
        if (selected < Count() &&
            HitTestHandle(view, &(*list_)[static_cast<size_t>(selected)], p, kTolerance)) {
            index = selected;
            return &(*list_)[static_cast<size_t>(selected)];
        }
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (HitTestHandle(view, &(*list_)[static_cast<size_t>(i)], p, kTolerance)) {
            index = i;
            return &(*list_)[static_cast<size_t>(i)];
        }
    }
    // The index is left untouched on a miss, so callers set it to -1 beforehand.
    return nullptr;
}

// --- mouse

void VoEllipseTool::RefreshOverlay(VoDocumentView* view, bool redrawAll) {
    const VoRect before = overlayExtent_;
    // GetOverlayRect adds the stored extent to its result, so it is emptied first; otherwise the
    // extent could only grow from one step to the next.
    overlayExtent_ = VoRect::kEmpty;
    GetOverlayRect(view, overlayExtent_);
    VoRect area = overlayExtent_;
    // The previous extent is joined in so that the place the ellipse has just left is drawn again
    // too.
    area.Union(before);
    rebuild_ = true;
    if (redrawAll)
        vo_canvas::RedrawRect(view, area);
    else
        vo_canvas::RefreshOverlay(view, area, true);
}

void VoEllipseTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    lastViewX_ = where.h;
    lastViewY_ = where.v;
    // Drag steps measure their movement from this point, so it must be set before the first of
    // them arrives.
    lastDocumentPoint_ = vo_canvas::ViewToDocumentPoint(view, where);

    switch (mode_.Get()) {
        case VoEllipseToolMode::kAdd: {
            // With a create action set, the receiver is expected to add the ellipse to the
            // borrowed list; without one the tool inserts it itself. Either way the last item is
            // then taken as the new one.
            if (createAction_.Get() != 0) {
                VoActionHandler::Get().SendActionFrom(this, VoFilePair(createAction_.Get(), createId_.Get()),
                                                      nullptr);
            } else if (list_) {
                if (!list_->empty()) {
                    // Copied out first, because inserting may move the list's storage and leave a
                    // reference into it dangling.
                    const VoEllipse2d copy = (*list_)[static_cast<size_t>(list_->SelectedIndex())];
                    list_->Insert(list_->size(), 1, copy);
                } else {
                    VoEllipse2d fresh;
                    fresh.Radii.Set(VoDPoint2d(50, 50));
                    fresh.Inner.Set(0.5);
                    list_->Insert(0, 1, fresh);
                }
            }
            if (!list_ || list_->empty()) return;
            VoEllipse2d& created = list_->back();
            created.Center.Set(VoDPoint2d(lastDocumentPoint_.x, lastDocumentPoint_.y));
            const int32_t index = Count() - 1;
            list_->SetSelectedIndex(index);
            dragging_ = true;
            created_ = true;
            // The new ellipse is held by its centre, so the same press can go on to drag it into
            // place.
            activeHandle_ = kCentre;
            SendSelection(index);
            RefreshOverlay(view, false);
            return;
        }
        case VoEllipseToolMode::kModify: {
            if (!list_) return;
            const int32_t before = list_->SelectedIndex();
            int32_t index = -1;
            VoEllipse2d* hit = HitTest(view, where, index, true);
            if (!hit) {
                // A press on nothing grabs nothing: the code of the last hover must not move the selection.
                activeHandle_ = kNone;
                return;
            }
            // The code can be kNone here, since a lone ellipse is returned wherever the press
            // falls; the drag then changes nothing.
            activeHandle_ = HitTestHandle(view, hit, VoPoint(where.h, where.v), kTolerance);
            dragging_ = true;
            if (index != before) {
                list_->SetSelectedIndex(index);
                SendSelection(index);
                RefreshOverlay(view, true);
            }
            return;
        }
        case VoEllipseToolMode::kDelete:
            // Deleting waits for the release, so the press changes nothing.
            return;
    }
}

void VoEllipseTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    // A repeated event at the same pixel is dropped, which saves a needless overlay refresh.
    if (where.h == lastViewX_ && where.v == lastViewY_) return;
    lastViewX_ = where.h;
    lastViewY_ = where.v;
    const VoPoint p = vo_canvas::ViewToDocumentPoint(view, where);
    const VoDPoint2d q = vo_canvas::ViewToDocumentDPoint(view, where);
    if (!list_ || list_->SelectedIndex() >= Count()) return;
    VoEllipse2d& e = (*list_)[static_cast<size_t>(list_->SelectedIndex())];
    e.UpdateGeometry();
    const bool shift = EllipseShiftDown();
    const VoDPoint2d c = e.Center.Get();
    const VoDPoint2d ux = e.UnitX(), uy = e.UnitY();
    const double dx = p.x - c.x, dy = p.y - c.y;
    VoDPoint2d radii = e.Radii.Get();
    // The radius is the pointer's distance along the axis: a signed projection would turn the radius
    // negative for three of the four ends and leave that axis's bands out of reach.
    switch (activeHandle_) {
        case kAxisMinusX:
        case kAxisPlusX:
            radii.x = std::fabs(dx * ux.x + dy * ux.y);
            // Shift makes both radii equal, which gives a circle.
            if (shift) radii.y = radii.x;
            e.Radii.Set(radii);
            break;
        case kAxisMinusY:
        case kAxisPlusY:
            radii.y = std::fabs(dx * uy.x + dy * uy.y);
            if (shift) radii.x = radii.y;
            e.Radii.Set(radii);
            break;
        case kInnerMinusX:
        case kInnerPlusX:
        case kInnerMinusY:
        case kInnerPlusY: {
            VoDPoint2d t(p.x, p.y);
            // With true the result is read as a fraction of the radii, so its length serves
            // directly as the inner ratio, whichever inner handle is held.
            e.DocumentToLocal(t, true);
            const double size = std::sqrt(t.x * t.x + t.y * t.y);
            e.Inner.Set(size < kMaxInner ? size : static_cast<double>(kMaxInner));
            break;
        }
        case kCentre:
            // The centre moves by the pointer's step, not to the pointer, so the grab offset is
            // kept: centre (100, 100) grabbed at (103, 100) and dragged to (110, 105) ends at
            // (107, 105).
            e.Center.Set(VoDPoint2d(c.x + (p.x - lastDocumentPoint_.x), c.y + (p.y - lastDocumentPoint_.y)));
            break;
        case kDeleteTarget:
            break;
        case kBandMinusX:
        case kBandPlusX:
        case kBandMinusY:
        case kBandPlusY: {
            // With x passed first, the angle is measured from the y axis towards x, so it falls as
            // the pointer goes from x to y, and the difference is subtracted. Going from (10, 0)
            // to (0, 10) around the centre takes it from a quarter turn to 0 and adds a quarter
            // turn to Rotation.
            const double now = std::atan2(p.x - c.x, p.y - c.y);
            const double then = std::atan2(lastDocumentPoint_.x - c.x, lastDocumentPoint_.y - c.y);
            e.Rotation.Set(e.Rotation.Get() - (now - then));
            break;
        }
        case kOutline: {
            VoDPoint2d t = q;
            e.DocumentToLocal(t, true);
            // One factor scales both radii and keeps their proportion: radii 60 and 30 with a
            // factor of 1.5 become 90 and 45. The factor is kept off zero because radii of zero
            // could never be scaled up again.
            const double s = AwayFromZero(std::sqrt(t.x * t.x + t.y * t.y), kDivisorGuard);
            e.Radii.Set(VoDPoint2d(radii.x * s, radii.y * s));
            break;
        }
        default:
            return;
    }
    e.UpdateGeometry();
    // Moved forward after each applied step, since moving and turning work with the difference
    // from the previous step.
    lastDocumentPoint_ = p;
    RefreshOverlay(view, false);
}

void VoEllipseTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    dragging_ = false;
    switch (mode_.Get()) {
        case VoEllipseToolMode::kModify:
            hoverIndex_ = -1;
            break;
        case VoEllipseToolMode::kAdd:
            created_ = false;
            break;
        case VoEllipseToolMode::kDelete: {
            // The hover index is dropped before the erase, which shifts the items behind the
            // erased one.
            hoverIndex_ = -1;
            int32_t index = -1;
            if (HitTest(view, where, index, false) && index >= 0 && index < Count()) {
                list_->Erase(static_cast<size_t>(index));
                list_->SetSelectedIndex(std::min(list_->SelectedIndex(), Count() - 1));
                if (list_->empty()) list_->SetSelectedIndex(-1);
                RefreshOverlay(view, true);
            }
            break;
        }
    }
    // The layer hears of the edit once per release; the drag steps themselves just refresh the
    // overlay.
    SendTransform(nullptr);
}

void VoEllipseTool::RedrawHover(VoDocumentView* view) {
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

void VoEllipseTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseMove(where, view);
    // During a drag the hover code must not run, or it would replace the handle that the press
    // grabbed.
    if (dragging_) return;
    lastDocumentPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    const int32_t previousHover = hoverIndex_;
    hoverIndex_ = -1;
    switch (mode_.Get()) {
        case VoEllipseToolMode::kAdd:
            activeHandle_ = kNone;
            cursorIndex_ = kOwnCursor;
            return;
        case VoEllipseToolMode::kDelete: {
            activeHandle_ = kNone;
            const bool found = HitTest(view, where, hoverIndex_, false) != nullptr;
            cursorIndex_ = found ? 20 : kOwnCursor;
            rebuild_ = true;
            RedrawHover(view);
            return;
        }
        case VoEllipseToolMode::kModify: {
            VoEllipse2d* hit = HitTest(view, where, hoverIndex_, true);
            // A hit means that list_ is set, so it can be read here. Only the selected ellipse
            // offers handle cursors; another one under the pointer is just highlighted.
            if (!hit || hoverIndex_ != list_->SelectedIndex()) {
                cursorIndex_ = kOwnCursor;
            } else {
                const uint8_t code = HitTestHandle(view, hit, VoPoint(where.h, where.v), kTolerance);
                if (code != kNone) {
                    SetHoverHandle(code);
                } else {
                    cursorIndex_ = kOwnCursor;
                    VoDPoint2d ends[4];
                    // The ends come in the order -x, -y, +x, +y, which goes around the diamond as
                    // InsideQuad needs.
                    for (int i = 0; i < 4; ++i)
                        ends[i] = hit->GetAxisEnd(i);
                    if (!InsideQuad(ends, VoDPoint2d(lastDocumentPoint_.x, lastDocumentPoint_.y)))
                        activeHandle_ = kNone;
                }
            }
            // The overlay is drawn again only when the hovered ellipse changes, not for every
            // movement.
            if (hoverIndex_ != previousHover) {
                rebuild_ = true;
                RedrawHover(view);
            }
            return;
        }
    }
}

void VoEllipseTool::SetHoverHandle(uint8_t code) {
    if (!list_ || list_->SelectedIndex() >= Count() || code == activeHandle_) return;
    const VoEllipse2d& e = (*list_)[static_cast<size_t>(list_->SelectedIndex())];
    float a = std::fmod(static_cast<float>(e.Rotation.Get()), static_cast<float>(kEllipseTwoPi));
    // std::fmod keeps the sign of its first argument, so a negative rotation is lifted into the
    // range of one full turn.
    if (a < 0) a += static_cast<float>(kEllipseTwoPi);
    // Adding an eighth of pi centres each octant on a multiple of 45 degrees: 50 degrees gives
    // 1.61 and so octant 1, while 350 degrees gives 8.28, which the next line wraps to 0.
    int octant = static_cast<int>((a + static_cast<float>(kPi / 8)) * 4.0f / static_cast<float>(kPi));
    if (octant >= 8) octant = 0;
    activeHandle_ = code;
    switch (code) {
        case kAxisPlusX:
        case kInnerPlusX:
            cursorIndex_ = ResizeCursor(octant);
            break;
        case kAxisMinusX:
        case kInnerMinusX:
            // Offsets count in steps of 45 degrees from the plus x end: 4 is the opposite end, 2
            // the plus y end and 6 the minus y end.
            cursorIndex_ = ResizeCursor(octant + 4);
            break;
        case kAxisPlusY:
        case kInnerPlusY:
            cursorIndex_ = ResizeCursor(octant + 2);
            break;
        case kAxisMinusY:
        case kInnerMinusY:
            cursorIndex_ = ResizeCursor(octant + 6);
            break;
        case kCentre:
            cursorIndex_ = 12;
            break;
        case kDeleteTarget:
            cursorIndex_ = 13;
            break;
        case kBandPlusX:
            // Turning cursors differ for all eight directions, so the octant is taken modulo 8 and
            // not folded to four: octant 1 on the minus y band gives 7.
            cursorIndex_ = static_cast<uint16_t>(octant % 8);
            break;
        case kBandMinusX:
            cursorIndex_ = static_cast<uint16_t>((octant + 4) % 8);
            break;
        case kBandPlusY:
            cursorIndex_ = static_cast<uint16_t>((octant + 2) % 8);
            break;
        case kBandMinusY:
            cursorIndex_ = static_cast<uint16_t>((octant + 6) % 8);
            break;
        case kOutline:
            cursorIndex_ = 21;
            break;
        default:
            cursorIndex_ = kOwnCursor;
            break;
    }
}

void VoEllipseTool::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    // An index beyond the loaded cursors falls back to the base class as well, so a short cursor
    // list is never read past its end.
    if (cursorIndex_ == kOwnCursor || cursorIndex_ >= cursorList_.Size()) {
        VoTool::AdjustCursor(where, view);
        return;
    }
    cursorList_.CursorAt(cursorIndex_).Apply();
}

// --- overlay

bool VoEllipseTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (list_) {
        // The result is added to whatever the caller passes in, so callers wanting just the
        // overlay must start from an empty rectangle.
        area.Union(overlayExtent_);
        for (size_t i = list_->size(); i-- > 0;) {
            VoEllipse2d& e = (*list_)[i];
            e.UpdateGeometry();
            for (int k = 0; k < 4; ++k)
                area.Union(Around(EllipseViewPixel(view, e.GetCorner(k)), 4));
        }
    }
    // The bounds of the last built outline cover what was drawn earlier, even if the list has
    // changed since.
    area.Union(outline_.bounds);
    return list_ != nullptr;
}

void VoEllipseTool::AppendEllipseOutline(VoPointLists& lists, VoEllipse2d& e, VoDocumentView* view,
                                         bool highlighted) {
    VoPointList tpl;
    tpl.colour = highlighted ? PxRgba64(0x8080, 0x8080, 0x8080, 0) : PxRgba64(0, 0, 65535, 65535);
    tpl.option1 = highlighted;
    tpl.option2 = false;
    tpl.option3 = false;
    tpl.option4 = 0;
    e.UpdateGeometry();
    // Remembers where this ellipse's lists start, so the final loop leaves those of earlier
    // ellipses alone.
    const size_t first = lists.lists.size();
    VoPoint ends[4];
    for (int i = 0; i < 4; ++i)
        ends[i] = EllipseViewPixel(view, e.GetAxisEnd(i));
    VoPointList line = tpl;
    line.points = {ends[0], ends[2]};
    lists.lists.push_back(line);
    line.points = {ends[1], ends[3]};
    lists.lists.push_back(line);

    const double rx = e.Radii.Get().x, ry = e.Radii.Get().y;
    const double length = std::sqrt(rx * rx + ry * ry);
    auto ring = [&](double scale, int16_t dash) {
        // Large ellipses get proportionally more points; a degenerate one still gets the coarsest ring.
        double step = length > 0 ? 8.0 * scale / length : kMaxOutlineStep;
        if (!(step <= kMaxOutlineStep)) step = kMaxOutlineStep;
        // A step of zero, as from an infinite length, would never reach the end of the loop below.
        // The negated comparisons also catch a step that is not a number.
        if (!(step > 0)) step = kMaxOutlineStep;
        const VoDPoint2d centre = e.Center.Get();
        VoPointList points = tpl;
        points.option4 = dash;
        auto at = [&](double t) {
            return EllipseViewPixel(view, centre + (e.PointAtAngle(t) - centre) * scale);
        };
        for (int i = 0;; ++i) {
            // Multiplying by the counter avoids the rounding error that repeated addition would
            // build up. Radii 30 and 40 give a length of 50, a step of 0.16 and 40 points.
            const double t = i * step;
            if (!(t < kEllipseTwoPi)) break;
            points.points.push_back(at(t));
        }
        // The first point is repeated to close the ring, since the last step seldom lands on a
        // full turn.
        points.points.push_back(at(0));
        lists.lists.push_back(points);
    };
    ring(1.0, 0);
    if (e.Inner.Get() > 0.005) ring(e.Inner.Get(), kInnerDash);
    for (size_t i = first; i < lists.lists.size(); ++i) {
        lists.lists[i].UpdateBounds();
        lists.bounds.Union(lists.lists[i].bounds);
    }
}

void VoEllipseTool::BuildOverlay(VoDocumentView* view, VoRect& area, bool flag) {
    if (!list_) return;
    VoPointLists old;
    // The old outline is saved before the rebuild replaces it, because an incremental draw sends
    // both: the old one to be erased and the new one to be shown.
    if (flag) old = outline_;
    if (mode_.Get() == VoEllipseToolMode::kDelete) {
        rebuild_ = false;
        outline_ = VoPointLists();
        // When deleting, just the hovered ellipse is outlined, and the outline is rebuilt on every
        // call.
        if (!list_->empty() && hoverIndex_ >= 0 && hoverIndex_ < Count())
            AppendEllipseOutline(outline_, (*list_)[static_cast<size_t>(hoverIndex_)], view, true);
    } else if (rebuild_) {
        rebuild_ = false;
        outline_ = VoPointLists();
        if (!list_->empty()) {
            const int32_t selected = list_->SelectedIndex();
            for (int32_t i = 0; i < Count(); ++i)
                if (i != selected)
                    AppendEllipseOutline(outline_, (*list_)[static_cast<size_t>(i)], view, i == hoverIndex_);
            // The selected ellipse is added last, after the loop has skipped it, so it appears
            // once. This relies on a non-empty list having a valid selected index.
            AppendEllipseOutline(outline_, (*list_)[static_cast<size_t>(selected)], view, true);
        }
    }
    VoPointLists sent;
    if (flag) {
        sent = old;
        sent.Append(outline_);
    } else {
        sent = outline_;
    }
    // The bounds are recomputed because the sent set may join two outlines.
    sent.UpdateBounds();
    VoSmartPtr<VoActionDataPolyPolyLine> payload(new VoActionDataPolyPolyLine(sent, false, false, &area));
    VoActionHandler::Get().SendActionFrom(this, overlay_msg::kOutlines, payload.Get());
}

void VoEllipseTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool flag) {
    BuildOverlay(view, area, flag);
}
