// The placement tool's mouse handling: the hit test of a placement's handles in view pixels, the search
// for the placement under the pointer, the edits of a drag in document pixels, the cursor by handle and
// direction, and the outline of the selected and hovered placements.
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/geometry/VoDSegment.h"
#include "core/settings/VoGlobals.h"
#include "render/placements/VoPlacementActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoPlacementOverlay.h"
#include "tools/placement/VoPlacementTool.h"
#include "tools/placement/VoPointIntActionData.h"

namespace {

// The angle arithmetic below works in radians throughout; SetHitCursor narrows this to float.
constexpr double kPi = 3.14159265358979323846;
const PxRgba64 kGrey(0x8080, 0x8080, 0x8080, 0);
const PxRgba64 kYellow(0xFFFF, 0xFFFF, 0x0000, 0xFFFF);

// Get() may return null, and the key then counts as up. ControlDown follows the same rule.
bool ShiftDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsShiftDown();
}

bool ControlDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsControlDown();
}

// A pair of type 0 means that no action is set, so nothing is sent.
void SendInt(void* sender, VoFilePair pair, int32_t value) {
    if (pair.type == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(value, true));
    VoActionHandler::Get().SendActionFrom(sender, pair, data.Get());
}

// Even-odd: the edges whose ends lie strictly on either side of the point's height and that cross it
// strictly left of the point.
bool Inside(const VoDPoint2d c[4], const VoDPoint2d& p) {
    // Corner indices run top-left, bottom-left, top-right, bottom-right, so walking round the
    // outline takes the order 0, 2, 3, 1. In plain index order the path would cross itself.
    static const int kEdges[4][2] = {{0, 2}, {2, 3}, {3, 1}, {1, 0}};
    int crossings = 0;
    for (const auto& e : kEdges) {
        const VoDPoint2d& a = c[e[0]];
        const VoDPoint2d& b = c[e[1]];
        // The strict comparisons drop horizontal edges, so the divisor below is never zero. For a
        // square from (0, 0) to (10, 10) and the point (5, 5), the left edge crosses at x = 0 and
        // counts, the right one at x = 10 does not: one crossing, so inside.
        if (!((a.y < p.y && p.y < b.y) || (b.y < p.y && p.y < a.y))) continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < p.x) ++crossings;
    }
    return (crossings & 1) != 0;
}

// Zero counts as positive, so a side dragged to exactly zero still gets a positive length from the
// other one when the aspect is kept.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

VoDPoint2d Scaled(const VoDPoint2d& v, double k) {
    return VoDPoint2d(v.x * k, v.y * k);
}

// Removes one placement: the later ones move down, the Selected flags stay where they were.
void RemoveAt(VoPlacements& list, size_t index) {
    // Read before the erase, because the flags belong to positions and not to placements. With
    // flags no, yes, no, removing index 0 leaves no, yes: the placement that was third is now the
    // selected one.
    std::vector<bool> flags;
    for (const VoPlacement& p : list)
        flags.push_back(p.Selected);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = 0; i < list.size(); ++i)
        list[i].Selected = flags[i];
}

}  // namespace

// --- hit test and search

uint8_t VoPlacementTool::HitTestPlacement(VoDocumentView* view, VoSimpleTransform& placement,
                                          const VoPoint& where, double tolerance) {
    return HitTestWith(view, placement, where, tolerance, true, true);
}

// The first match wins, in the order corners, edges, centre, interior. The placement is taken to
// view pixels first, so t is a distance on screen. A corner or edge hit that resize forbids
// returns kHitNone at once and does not fall through to the centre or the interior.
uint8_t VoPlacementTool::HitTestWith(VoDocumentView* view, VoSimpleTransform& placement, const VoPoint& where,
                                     double t, bool resize, bool rotate) {
    VoDPoint2d c[4];
    for (int16_t k = 0; k < 4; ++k)
        c[k] = vo_canvas::DocumentToViewDPoint(view, placement.GetCorner(k));
    const VoDPoint2d centre = vo_canvas::DocumentToViewDPoint(view, placement.GetCenter());
    const VoDPoint2d w(where.x, where.y);
    const bool inside = Inside(c, w);
    const bool free = allowFree_.Get();
    // Corners top-left, top-right, bottom-right, bottom-left with their codes.
    static const int kCorner[4] = {0, 2, 3, 1};
    // Each table follows the corner order of kCorner, while the codes count top-left, top-right,
    // bottom-left, bottom-right; hence the swapped last two entries.
    static const uint8_t kFreeCode[4] = {15, 16, 18, 17};
    static const uint8_t kCornerCode[4] = {1, 2, 4, 3};
    static const uint8_t kRotateCode[4] = {11, 12, 14, 13};
    float distance[4];
    for (int k = 0; k < 4; ++k)
        distance[k] = vo_canvas::TruncPoint(c[kCorner[k]]).Distance(where);
    // Free handles claim the inner t pixels round a corner, so they come before the resize and
    // turn zones, which then keep only the ring from t to 2t.
    if (free)
        for (int k = 0; k < 4; ++k)
            if (distance[k] < t) return kFreeCode[k];
    for (int k = 0; k < 4; ++k) {
        if (!(distance[k] < 2 * t)) continue;
        // With t = 5 and free handles off, a pointer 3 pixels outside the top-left corner gives 1,
        // 8 pixels outside gives 11, and 8 pixels away but inside gives 1 again.
        if (inside || (!free && distance[k] < t)) return resize ? kCornerCode[k] : kHitNone;
        return rotate ? kRotateCode[k] : kCornerCode[k];
    }
    // Edges left, right, top, bottom.
    const VoDSegment edges[4] = {VoDSegment(c[1], c[0]), VoDSegment(c[2], c[3]), VoDSegment(c[0], c[2]),
                                 VoDSegment(c[3], c[1])};
    // Codes 5 to 8. Nearby corners have returned already, so an edge is hit only at 2t or more
    // from each corner.
    for (int k = 0; k < 4; ++k)
        if (edges[k].DistanceTo(w) < t) return resize ? static_cast<uint8_t>(5 + k) : kHitNone;
    // The wider band comes in a second pass, so an edge within t beats the band of another edge
    // that comes earlier in the order.
    if (free)
        for (int k = 0; k < 4; ++k)
            if (edges[k].DistanceTo(w) < 2 * t) return resize ? static_cast<uint8_t>(19 + k) : kHitNone;
    // On a placement so small that the zones overlap, corners and edges win over the centre.
    if (centre.Distance(w) < t) return kHitCenter;
    if (inside) return free ? kHitInsideFree : kHitInside;
    return kHitNone;
}

VoSimpleTransform* VoPlacementTool::FindPlacementAt(VoDocumentView* view, const CP_Point& where,
                                                    int32_t& index, bool preferSelected) {
    return SearchPlacements(view, where, index, preferSelected, kTolerance, true, true);
}

// index is written only when a placement is returned, so the caller's preset survives a miss;
// PressModify and HoverModify rely on that. A list of one returns its placement without a hit
// test, wherever the pointer is, so a caller that needs the handle has to test again.
VoSimpleTransform* VoPlacementTool::SearchPlacements(VoDocumentView* view, const CP_Point& where,
                                                     int32_t& index, bool preferSelected, double t,
                                                     bool resize, bool rotate) {
    if (!list_ || list_->empty()) return nullptr;
    if (list_->size() == 1) {
        index = 0;
        return &(*list_)[0].transform;
    }
    const VoPoint w(where.h, where.v);
    // Trying the selected placement first keeps its handles within reach where another placement
    // overlaps it.
    if (preferSelected && SelectedInList()) {
        const int32_t s = list_->SelectedIndex();
        VoSimpleTransform& p = (*list_)[static_cast<size_t>(s)].transform;
        if (HitTestWith(view, p, w, t, resize, rotate) != kHitNone) {
            index = s;
            return &p;
        }
    }
    const int32_t n = static_cast<int32_t>(list_->size());
    // Three overlapping placements are tried as 2, 1, 0, or as 0, 1, 2 with Control held, which
    // reaches an earlier entry under a later one. PressModify also drops preferSelected then, or
    // the selected one would win again.
    const bool forward = ControlDown();
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = forward ? k : n - 1 - k;
        VoSimpleTransform& p = (*list_)[static_cast<size_t>(i)].transform;
        if (HitTestWith(view, p, w, t, resize, rotate) != kHitNone) {
            index = i;
            return &p;
        }
    }
    return nullptr;
}

// Works on the exact outline in document pixels, without tolerance, so the point must not be a
// view position. Later entries win; -1 means no list or no match.
int32_t VoPlacementTool::FindPlacementContaining(const VoDPoint2d& point) {
    if (!list_) return -1;
    for (int32_t i = static_cast<int32_t>(list_->size()) - 1; i >= 0; --i) {
        const VoSimpleTransform& p = (*list_)[static_cast<size_t>(i)].transform;
        VoDPoint2d c[4];
        for (int16_t k = 0; k < 4; ++k)
            c[k] = p.GetCorner(k);
        if (Inside(c, point)) return i;
    }
    return -1;
}

// --- cursor

void VoPlacementTool::SetHitCursor(uint8_t code, VoSimpleTransform* placement) {
    // The handles turn with the placement, so its angle is mapped to one of eight sectors of 45
    // degrees; adding pi / 8 centres each sector on its direction. Rotation 0 gives 2 pi, wrapped
    // to 0, and sector 0. A quarter turn gives 1.5 pi and sector 6, since (1.5 + 0.125) * 4 = 6.5.
    const float twoPi = static_cast<float>(2 * kPi);
    float a = twoPi - static_cast<float>(placement ? placement->Rotation : 0.0);
    if (a < 0.0f)
        a += twoPi;
    else if (a >= twoPi)
        a -= twoPi;
    int o = static_cast<int>(std::floor((a + static_cast<float>(kPi / 8)) * 4.0f / static_cast<float>(kPi)));
    if (o < 0) o += 8;
    if (o > 7) o -= 8;
    hitCode_ = code;
    // Each handle's own direction in eighths of a turn, to which the sector is added. Opposite
    // handles differ by 4, so modulo 4 gives them the same resize cursor: in sector 0 top-left has
    // 5 and bottom-right 1, both cursor 10. In sector 6 top-left becomes 11 % 8 = 3, cursor 11.
    static const int kHandle[8] = {5, 7, 3, 1, 4, 0, 6, 2};
    static const int16_t kResize[4] = {8, 10, 9, 11};
    static const int16_t kFreeEdge[4] = {15, 16, 14, 17};
    if (code >= 1 && code <= 8) {
        cursorIndex_ = kResize[((o + kHandle[code - 1]) % 8) % 4];
    } else if (code == 9 || (code >= 15 && code <= 18) || code == 25) {
        cursorIndex_ = 12;
    } else if (code == 10) {
        cursorIndex_ = 13;
    } else if (code >= 11 && code <= 14) {
        // Turn cursors differ for all eight directions, indices 0 to 7, so there is no modulo 4
        // here.
        cursorIndex_ = static_cast<int16_t>((o + kHandle[code - 11]) % 8);
    } else if (code >= 19 && code <= 22) {
        static const int kFree[4] = {4, 0, 6, 2};
        cursorIndex_ = kFreeEdge[((o + kFree[code - 19]) % 8) % 4];
    } else {
        cursorIndex_ = -1;
    }
}

void VoPlacementTool::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    // An index the list does not reach is a faulty tool file: the tool's own cursor then.
    if (cursorIndex_ < 0 || static_cast<size_t>(cursorIndex_) >= cursorList_.Size()) {
        VoTool::AdjustCursor(where, view);
        return;
    }
    cursorList_.CursorAt(static_cast<uint32_t>(cursorIndex_)).Apply();
}

// --- mouse

void VoPlacementTool::LoadWorkingPlacement() {
    // Copies the selected placement at the press. Drag changes the list entry and not this copy,
    // so MouseUp sends the state from before the drag. Without a selection, working_ keeps its
    // earlier content.
    VoPlacement* selected = list_ ? list_->SelectedPlacement() : nullptr;
    if (!selected) return;
    working_.transform.CopyTransform(selected->transform);
    if (selected->auxData) selected->auxData->Clone(working_.auxData);
}

// The placement is not created here: the press point goes out with the create action, and the last
// list entry is then taken as the new one. The receiver therefore has to append it before the call
// returns.
void VoPlacementTool::PressAdd(bool& changed) {
    if (!list_ || createAction_.Get() == 0) return;
    VoSmartPtr<VoPointActionData> at(new VoPointActionData(lastPoint_));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(createAction_.Get(), createId_.Get()), at.Get());
    // The receiver may have changed the list, so it is checked again before back() is used.
    if (!list_ || list_->empty()) return;
    list_->back().transform.Center = VoDPoint2d(lastPoint_.x, lastPoint_.y);
    changed = true;
    buttonDown_ = true;
    hitCode_ = kHitCenter;
    // Lets the new placement's outline be drawn in mode 'A' until MouseUp clears the flag.
    creating_ = true;
    list_->SelectOnly(static_cast<int32_t>(list_->size()) - 1);
    SendSelected();
}

// Selects what the search finds and starts the drag. found begins as the old selection, so a miss
// selects the same entry again and changed stays false.
void VoPlacementTool::PressModify(const CP_Point& where, VoDocumentView* view, double hitTolerance,
                                  bool resize, bool rotate, bool& changed) {
    if (!list_) return;
    const int32_t old = list_->empty() ? -1 : list_->SelectedIndex();
    int32_t found = old;
    VoSimpleTransform* p = FindPlacementAt(view, where, found, !ControlDown());
    if (!list_->empty()) list_->SelectOnly(found);
    if (p) {
        // The search does not report which handle was hit, and a list of one comes back untested.
        // The code can thus be kHitNone, which MouseDrag ignores.
        const uint8_t code = HitTestWith(view, *p, VoPoint(where.h, where.v), hitTolerance, resize, rotate);
        buttonDown_ = true;
        SetHitCursor(code, p);
        AdjustCursor(where, view);
    }
    if (!list_->empty() && list_->SelectedIndex() != old) {
        changed = true;
        SendSelected();
    }
}

void VoPlacementTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    // Has to come before the press handlers: PressAdd puts the new placement at this point, and
    // Drag measures its first step from it.
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    bool changed = false;
    if (GetMode() == 'A')
        PressAdd(changed);
    else if (GetMode() == 'M')
        PressModify(where, view, kTolerance, true, true, changed);
    // Runs after the press, which may have changed the selection; earlier, it would copy the
    // previously selected placement.
    LoadWorkingPlacement();
    if (changed) RefreshAfterChange(view);
}

// The handle code and cursor come from the selected placement alone; the hovered one is looked up
// separately for its outline. The caller has to update lastPoint_ first, since it is read here.
void VoPlacementTool::HoverModify(const CP_Point& where, VoDocumentView* view, bool resize, bool rotate,
                                  bool& changed) {
    if (SelectedInList()) {
        if (VoSimpleTransform* p = GetSelectedPlacement()) {
            const uint8_t code = HitTestWith(view, *p, VoPoint(where.h, where.v), kTolerance, resize, rotate);
            if (code != kHitNone) {
                SetHitCursor(code, p);
            } else {
                hitCode_ = kHitNone;
                const int32_t inside = FindPlacementContaining(VoDPoint2d(lastPoint_.x, lastPoint_.y));
                // Cursor 19 marks a containing placement that is not last in the list: of three,
                // index 1 gives 19 and index 2 gives -1.
                cursorIndex_ = inside != -1 && inside < static_cast<int32_t>(list_->size()) - 1 ? 19 : -1;
            }
        }
    }
    const int32_t before = hoverIndex_;
    // Cleared first because a miss leaves the index untouched, and the old hover would stay.
    hoverIndex_ = -1;
    FindPlacementAt(view, where, hoverIndex_, true);
    changed = hoverIndex_ != before;
}

void VoPlacementTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseMove(where, view);
    // While the button is down lastPoint_ belongs to the drag; moving it here would swallow part
    // of the next step.
    if (buttonDown_ || !list_) return;
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    bool changed = false;
    const char mode = GetMode();
    if (mode == 'A') {
        hitCode_ = kHitNone;
        cursorIndex_ = -1;
    } else if (mode == 'M') {
        HoverModify(where, view, true, true, changed);
    } else {
        hoverIndex_ = -1;
        hitCode_ = kHitNone;
        cursorIndex_ = FindPlacementAt(view, where, hoverIndex_, false) ? 20 : -1;
        changed = true;
    }
    if (!changed) return;
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

bool VoPlacementTool::KeepAspect() const {
    // Shift inverts the default instead of switching the lock on: with the default on, holding
    // Shift frees the aspect.
    return ShiftDown() != keepAspectDefault_;
}

void VoPlacementTool::Drag(VoSimpleTransform& p, const VoPoint& now) {
    // Corners work from the pointer's absolute position, while sides, moves and turns add what
    // happened since lastPoint_.
    const VoDPoint2d P(now.x, now.y), L(lastPoint_.x, lastPoint_.y);
    const VoDPoint2d u = p.GetHorizontalAxis(), v = p.GetVerticalAxis();
    const VoDPoint2d S = p.Scale;
    const double uw = p.SourceWidth, uh = p.SourceHeight;
    auto dot = [](const VoDPoint2d& a, const VoDPoint2d& b) { return a.x * b.x + a.y * b.y; };
    const VoDPoint2d step(P.x - L.x, P.y - L.y);
    switch (hitCode_) {
        case 1:
        case 2:
        case 3:
        case 4: {
            // The signs tell on which side of the centre the handle lies along u and v. They keep
            // width and height positive while the pointer stays on that side of the opposite
            // corner; beyond it they turn negative, and the scale with them.
            static const int16_t kOpposite[4] = {3, 1, 2, 0};
            static const double kGx[4] = {-1, 1, -1, 1};
            static const double kGy[4] = {-1, -1, 1, 1};
            const int k = hitCode_ - 1;
            const VoDPoint2d o = p.GetCorner(kOpposite[k]);
            const VoDPoint2d d(P.x - o.x, P.y - o.y);
            // For code 1, with the opposite corner at (100, 100), the pointer at (40, 80) and an
            // unturned placement, d is (-60, -20), so W = 60 and H = 20.
            double W = kGx[k] * dot(d, u), H = kGy[k] * dot(d, v);
            if (KeepAspect()) {
                const float a = static_cast<float>(p.Aspect);
                const float w = static_cast<float>(W), h = static_cast<float>(H);
                // The side that asks for the larger size sets the other. With W = 60, H = 20 and
                // an aspect of 2, 60 exceeds 40, so H becomes 30. The replaced side keeps its
                // sign, so a flip survives.
                if (std::fabs(w) > std::fabs(h * a))
                    H = Sign(h) * std::fabs(w / a);
                else
                    W = Sign(w) * std::fabs(h * a);
            }
            p.Scale = VoDPoint2d(W / uw, H / uh);
            const VoDPoint2d m = Scaled(u, kGx[k] / 2 * (W - S.x)) + Scaled(v, kGy[k] / 2 * (H - S.y));
            p.Center = VoDPoint2d(p.Center.x + m.x, p.Center.y + m.y);
            break;
        }
        case 5:
        case 6: {
            // Only movement along the horizontal axis counts. The left handle widens the placement
            // when dragged left, hence the minus. With uw = 200 and 20 pixels to the left, delta
            // is -20, Scale.x grows by 0.1 and the centre moves 10 left, which keeps the right
            // edge in place.
            const double delta = dot(step, u);
            p.Scale.x += (hitCode_ == 5 ? -delta : delta) / uw;
            p.Center = p.Center + Scaled(u, delta / 2);
            break;
        }
        case 7:
        case 8: {
            const double delta = dot(step, v);
            p.Scale.y += (hitCode_ == 7 ? -delta : delta) / uh;
            p.Center = p.Center + Scaled(v, delta / 2);
            break;
        }
        case 9:
        case 25:
            p.Center = p.Center + step;
            break;
        case 11:
        case 12:
        case 13:
        case 14: {
            const VoDPoint2d C = p.Center;
            // Adds the angle swept round the centre since the last point, so the placement does
            // not jump to the pointer when the drag begins. With x passed before y the angle grows
            // counterclockwise on screen, which is why SetHitCursor subtracts Rotation.
            p.Rotation += std::atan2(P.x - C.x, P.y - C.y) - std::atan2(L.x - C.x, L.y - C.y);
            break;
        }
        default:
            break;
    }
}

void VoPlacementTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoPoint now = vo_canvas::ViewToDocumentPoint(view, where);
    if (now == lastPoint_) return;
    if (!SelectedInList()) return;
    VoSimpleTransform* p = GetSelectedPlacement();
    if (!p) return;
    if (hitCode_ == kHitNone || hitCode_ == 23 || hitCode_ == 24) return;
    Drag(*p, now);
    // Advanced only after Drag, which needs the old point to work out the step.
    lastPoint_ = now;
    RefreshAfterChange(view);
}

void VoPlacementTool::RefreshAfterChange(VoDocumentView* view) {
    // The area covers the old and the new overlay, so the outline at the previous position is
    // repainted too. lastOverlay_ is emptied before the call because GetOverlayRect unites it into
    // its result; otherwise the area could only grow.
    VoRect area = lastOverlay_;
    lastOverlay_ = VoRect::kEmpty;
    GetOverlayRect(view, lastOverlay_);
    area.Union(lastOverlay_);
    outlineChanged_ = true;
    vo_canvas::RefreshOverlay(view, area, true);
}

void VoPlacementTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    const VoDPoint2d at = vo_canvas::ViewToDocumentDPoint(view, where);
    buttonDown_ = false;
    bool sendTransform = false, sendChange = false;
    const char mode = GetMode();
    if (mode == 'M') {
        const CP_Point& press = GetClickPoint();
        // View positions are compared, so a click without movement sends no transform, even if the
        // press changed the selection.
        sendTransform = hitCode_ != kHitNone && (where.h != press.h || where.v != press.v);
    } else if (mode == 'A') {
        creating_ = false;
        sendTransform = sendChange = true;
    } else if (mode == 'D' || mode == 'F' || mode == 'B') {
        hoverIndex_ = -1;
        VoRect area = VoRect::kEmpty;
        if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
        // The target is searched at the release point and not taken from the press.
        FindPlacementAt(view, where, hoverIndex_, false);
        if (hoverIndex_ != -1 && list_) {
            if (mode == 'D') {
                RemoveAt(*list_, static_cast<size_t>(hoverIndex_));
                sendTransform = true;
                outlineChanged_ = true;
                // After the removal the same index names the next placement. Removing index 2 of
                // three leaves two entries, so the index goes back to 0; an emptied list sends 0
                // as well.
                if (hoverIndex_ >= static_cast<int32_t>(list_->size())) hoverIndex_ = 0;
                SendInt(this, VoFilePair(selectAction_.Get(), selectPlacementId_.Get()), hoverIndex_);
            } else {
                outlineChanged_ = true;
                if (selectAction_.Get() != 0) {
                    VoSmartPtr<VoPointIntActionData> pick(new VoPointIntActionData());
                    pick->Set(vo_canvas::TruncPoint(at), hoverIndex_);
                    VoActionHandler::Get().SendActionFrom(
                        this, VoFilePair(selectAction_.Get(), selectPlacementId_.Get()), pick.Get());
                }
            }
        }
        hoverIndex_ = -1;
    }
    if (sendTransform && transformAction_.Get() != 0 && list_) {
        // The flag is true for an edit or a new placement and false for a removal.
        VoSmartPtr<VoPlacementActionData> edit(
            new VoPlacementActionData(list_->SelectedIndex(), mode == 'M' || mode == 'A'));
        edit->SetPlacement(working_);
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(transformAction_.Get(), transformId_.Get()),
                                              edit.Get());
    }
    if (sendChange) SendInt(this, VoFilePair(changeAction_.Get(), changeId_.Get()), 0);
}

// --- overlay

bool VoPlacementTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!list_) return false;
    area.Union(lastOverlay_);
    for (int32_t i = static_cast<int32_t>(list_->size()) - 1; i >= 0; --i) {
        VoSimpleTransform* p = GetPlacementAt(i);
        // A derived tool can return null for an entry that has nothing to edit.
        if (!p) continue;
        p->Update();
        vo_overlay::UniteCornerHandles(view, *p, area);
        area.Union(outline_.bounds);
    }
    return true;
}

void VoPlacementTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    UpdatePlacementOutline(view, &area, incremental);
}

void VoPlacementTool::UpdatePlacementOutline(VoDocumentView* view, const VoRect* area, bool merge) {
    if (!list_) return;
    VoPointLists old;
    // Copied before the reset below, so that SendOutline gets both outlines when merging and an
    // empty old one otherwise.
    if (merge) old = outline_;
    outlineChanged_ = false;
    outline_ = VoPointLists();
    const char mode = GetMode();
    const bool hoverValid = hoverIndex_ != -1 && !list_->empty();
    if (mode == 'D' || mode == 'F' || mode == 'B') {
        if (hoverValid)
            if (VoSimpleTransform* p = GetPlacementAt(hoverIndex_)) {
                p->Update();
                vo_canvas::DrawPlacementOutline(outline_, *p, view, false, true, kGrey, true);
            }
    } else {
        const int32_t selected = SelectedInList() ? list_->SelectedIndex() : -1;
        if (selected != -1)
            if (VoSimpleTransform* p = GetSelectedPlacement()) {
                p->Update();
                if (mode == 'M' || creating_)
                    vo_canvas::DrawPlacementOutline(outline_, *p, view, extenders_.Get(), true, kGrey, true);
            }
        // A hover on the selected index adds no yellow outline over the grey one.
        if (hoverValid && hoverIndex_ != selected)
            if (VoSimpleTransform* p = GetPlacementAt(hoverIndex_)) {
                p->Update();
                vo_canvas::DrawPlacementOutline(outline_, *p, view, extenders_.Get(), true, kYellow, false);
            }
    }
    vo_overlay::SendOutline(this, old, outline_, merge, area);
}
