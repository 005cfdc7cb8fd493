/*
 * A press either picks a handle of a stored rectangle or adds a new rectangle; drag steps then
 * edit the picked one, and the release lets go of the handle. The shapes go out as XOR drawing, so
 * an edit sends the old shape once more to remove it, changes the points and sends the new one.
 * Turning and top-edge moves are worked out in a float snapshot taken at the press and cut to
 * whole pixels for the shape. Without a target layer, or with the pointer outside its cropping, a
 * press or drag edits nothing.
 */
#include "tools/rect/VoRectTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataEllipse.h"
#include "tools/overlay/VoActionDataPolyLine.h"

VO_REGISTER_CLASS(VoRectTool)

namespace {

constexpr int32_t kHitReach = 5;
const PxRgba64 kWhite(65535, 65535, 65535, 65535);

using Shape = VoRectToolShape;

// The position in the shape of each handle code.
constexpr int kPositionOfHandle[9] = {Shape::kTopLeft,    Shape::kTopRight, Shape::kTop,
                                      Shape::kBottomLeft, Shape::kBottom,   Shape::kBottomRight,
                                      Shape::kLeft,       Shape::kRight,    Shape::kCentre};

// Integer halves are exact for a new square, whose corner sums are even: x - 50 and x + 50 give x.
VoPoint Half(const VoPoint& a, const VoPoint& b) {
    return VoPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Keeps the half pixel that Half drops: 3 and 4 give 3.5.
VoRectToolFloatPoint HalfF(const VoRectToolFloatPoint& a, const VoRectToolFloatPoint& b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
}

// Derives the four edge points from the corners and leaves the centre alone. The caller updates
// the centre itself: RotateShape turns it, the top-edge drag halves it anew.
void Midpoints(VoRectTool::Snapshot& s) {
    s[Shape::kTop] = HalfF(s[Shape::kTopLeft], s[Shape::kTopRight]);
    s[Shape::kBottom] = HalfF(s[Shape::kBottomLeft], s[Shape::kBottomRight]);
    s[Shape::kLeft] = HalfF(s[Shape::kTopLeft], s[Shape::kBottomLeft]);
    s[Shape::kRight] = HalfF(s[Shape::kTopRight], s[Shape::kBottomRight]);
}

}  // namespace

// The fetch may find nothing, which leaves target_ null; presses and drags then edit nothing until
// a later selection finds a layer.
VoRectTool::VoRectTool() {
    FetchTargetLayer();
}

VoRectTool::~VoRectTool() = default;

// A source of another class passes on its base part alone. The rectangles are copied by value, so
// the two tools edit their own lists, while the target layer is shared.
void VoRectTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoRectTool*>(&source);
    if (!s) return;
    target_ = s->target_;
    shapes_ = s->shapes_;
    lastPoint_ = s->lastPoint_;
    dragging_ = s->dragging_;
    handle_ = s->handle_;
    current_ = s->current_;
    snapshot_ = s->snapshot_;
}

// The constructor may have taken the active layer already; CopyFrom replaces it with this tool's
// target, even when that is null.
VoView* VoRectTool::Clone() {
    auto* copy = new VoRectTool();
    copy->CopyFrom(*this);
    return copy;
}

// Each early exit keeps the target from before, so a call without an open document does not clear
// it.
void VoRectTool::FetchTargetLayer() {
    if (!VoGlobals::Get()) return;
    VoDocumentView* view = vo_canvas::ActiveView();
    if (!view || !vo_canvas::GetDocument(view)) return;
    if (VoLayer* layer = vo_canvas::ActiveLayer(view, 'G')) SetTargetLayer(layer);
}

void VoRectTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    if (!selected) return;
    // Fetched before the refresh goes out, so that whoever answers it by reading GetTargetLayer
    // gets the new layer.
    FetchTargetLayer();
    VoActionHandler::Get().Refresh(nullptr, tool_msg::kOptions);
}

// --- geometry

VoRectToolFloatPoint VoRectTool::RotatePoint(float x, float y, float cx, float cy, float angle) {
    const float a = angle * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // View y grows downwards, so a positive angle turns clockwise on screen: (10, 0) about (0, 0)
    // by 90 degrees lands on (0, 10), below the pivot.
    return {cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c};
}

void VoRectTool::RotateShape(Snapshot& points, float angle, const VoPoint& pivot) {
    const float cx = static_cast<float>(pivot.x), cy = static_cast<float>(pivot.y);
    for (int i : {Shape::kCentre, Shape::kTopLeft, Shape::kTopRight, Shape::kBottomLeft, Shape::kBottomRight})
        points[i] = RotatePoint(points[i].x, points[i].y, cx, cy, angle);
    // A midpoint of turned corners is the turned midpoint, so the edge points need no rotation of
    // their own.
    Midpoints(points);
}

void VoRectTool::MoveCorners(VoPoint& p0, VoPoint& p1, VoPoint& p2, VoPoint& p3, int32_t dx, int32_t dy) {
    for (VoPoint* p : {&p0, &p1, &p2, &p3}) {
        p->x += dx;
        p->y += dy;
    }
}

// Together with one MoveCorners call on the corners this shifts each of the nine points once by
// whole pixels, so nothing has to be derived again and nothing is rounded.
void VoRectTool::MoveMidpoints(VoPoint& p0, VoPoint& p1, VoPoint& p2, VoPoint& p3, VoPoint& p4, int32_t dx,
                               int32_t dy) {
    MoveCorners(p0, p1, p2, p3, dx, dy);
    p4.x += dx;
    p4.y += dy;
}

// Works on each coordinate by itself, so the result need not be one of the points: (0, 5) and (5,
// 0) give (0, 0).
VoPoint VoRectTool::MinCorner(const VoPoint& a, const VoPoint& b, const VoPoint& c, const VoPoint& d) {
    return VoPoint(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}));
}

VoPoint VoRectTool::MaxCorner(const VoPoint& a, const VoPoint& b, const VoPoint& c, const VoPoint& d) {
    return VoPoint(std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

// Starts from the whole pixels now in the shape; fractions left over from an earlier drag are gone
// after this.
void VoRectTool::TakeSnapshot(const VoRectToolShape& shape) {
    for (size_t i = 0; i < shape.points.size(); ++i)
        snapshot_[i] = {static_cast<float>(shape.points[i].x), static_cast<float>(shape.points[i].y)};
}

// The snapshot itself keeps its fractions for the next step. One degree moves a corner 50 pixels
// from the pivot by about 0.87 pixel; working on from the cut values would lose part of that at
// each step.
void VoRectTool::ApplySnapshot(VoRectToolShape& shape) const {
    for (size_t i = 0; i < shape.points.size(); ++i)
        shape.points[i] = VoPoint(vo_canvas::Trunc(snapshot_[i].x), vo_canvas::Trunc(snapshot_[i].y));
}

// --- drawing

void VoRectTool::SendOutline(const VoRectToolShape& shape) {
    const auto& p = shape.points;
    VoPointList list;
    // The fill walks the edges between successive points only, so the quad closes by repeating its
    // first corner; four points alone would leave the left edge out and fill a single column.
    list.points = {p[Shape::kTopLeft], p[Shape::kTopRight], p[Shape::kBottomRight], p[Shape::kBottomLeft],
                   p[Shape::kTopLeft]};
    list.colour = kWhite;
    list.option1 = true;   // XOR
    list.option2 = true;   // filled
    list.option3 = false;  // closed
    list.option4 = 0;
    // Positions 0 to 3 are the corners, which ties this to the order of the enum. After a turn a
    // different corner may be the leftmost or topmost, hence the minimum and maximum over the
    // four.
    const VoPoint lo = MinCorner(p[0], p[1], p[2], p[3]), hi = MaxCorner(p[0], p[1], p[2], p[3]);
    list.bounds = VoRect(lo.x - 2, lo.y - 2, hi.x + 2, hi.y + 2);
    VoSmartPtr<VoActionDataPolyLine> data(new VoActionDataPolyLine(list, false));
    VoActionHandler::Get().SendActionFrom(this, overlay_msg::kOutlines, data.Get());
}

void VoRectTool::SendHandles(const VoRectToolShape& shape) {
    static constexpr int kOrder[9] = {Shape::kCentre,   Shape::kTopLeft,    Shape::kTop,
                                      Shape::kTopRight, Shape::kRight,      Shape::kBottomRight,
                                      Shape::kBottom,   Shape::kBottomLeft, Shape::kLeft};
    for (int position : kOrder) {
        // Half the side of the ellipse's rectangle: the centre handle is drawn slightly smaller
        // than the eight around it.
        const int32_t s = position == Shape::kCentre ? 3 : 4;
        const VoPoint& c = shape.points[static_cast<size_t>(position)];
        VoEllipseItem item;
        item.Rect = VoRect(c.x - s, c.y - s, c.x + s, c.y + s);
        item.Color = kWhite;
        item.Xor = true;
        item.Fill = true;
        VoSmartPtr<VoActionDataEllipse> data(new VoActionDataEllipse(item));
        VoActionHandler::Get().SendActionFrom(this, overlay_msg::kEllipses, data.Get());
    }
}

// Under XOR both orders leave the same pixels; the flag decides just which messages go out first.
// A second call with unchanged points cancels the first, which is how MouseDrag removes a shape.
void VoRectTool::Draw(const VoRectToolShape& shape, bool outlineFirst) {
    if (outlineFirst) SendOutline(shape);
    SendHandles(shape);
    if (!outlineFirst) SendOutline(shape);
}

// --- pointer

bool VoRectTool::InsideTarget(const CP_Point& where, VoDocumentView* view) const {
    if (!target_) return false;
    VoPoint p = vo_canvas::ViewToDocumentPoint(view, where);
    // The cropping is compared in the layer's own coordinates: with an offset of (10, 0) the
    // document point (5, 5) is tested as (15, 5).
    const VoPoint& offset = target_->GetOffset();
    p.x += offset.x;
    p.y += offset.y;
    VoRect cropping;
    target_->GetCropping(cropping);
    return cropping.Contains(p);
}

void VoRectTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    // Stored before the target test, so the first drag step is measured from this press even if it
    // fell outside the layer.
    lastPoint_ = VoPoint(where.h, where.v);
    if (!target_ || !InsideTarget(where, view)) return;
    const int32_t x = lastPoint_.x, y = lastPoint_.y;
    // The test order of the points; within a shape and over all shapes the last hit wins.
    static constexpr int kTestOrder[9] = {Shape::kTopLeft,    Shape::kTopRight, Shape::kBottomRight,
                                          Shape::kBottomLeft, Shape::kLeft,     Shape::kRight,
                                          Shape::kTop,        Shape::kBottom,   Shape::kCentre};
    bool picked = false;
    // There is no early exit on a hit. Where handles overlap, the rectangle added last is taken,
    // and its centre goes before its other points. Each hit overwrites the handle, index and
    // snapshot together, so they describe the same pick.
    for (size_t k = 0; k < shapes_.size(); ++k) {
        for (int position : kTestOrder) {
            const VoPoint& p = shapes_[k].points[static_cast<size_t>(position)];
            const int32_t dx = x - p.x, dy = y - p.y;
            bool hit;
            // The comparison with kBottomRight relies on the enum listing the corners first. The
            // three corners it covers accept offsets of -5 to 5, the edge points and the centre
            // just -4 to 4.
            if (position == Shape::kTopLeft)
                hit = dx >= 0 && dx <= kHitReach && dy >= 0 && dy <= kHitReach;
            else if (position <= Shape::kBottomRight)
                hit = std::abs(dx) <= kHitReach && std::abs(dy) <= kHitReach;
            else
                hit = std::abs(dx) < kHitReach && std::abs(dy) < kHitReach;
            if (!hit) continue;
            // Looks the position up in the table and takes its index as the handle code:
            // kBottomRight is position 3 but stands at index 5, which is kBottomRightHandle. The
            // table holds each position once, so the search finds one.
            handle_ = static_cast<int16_t>(
                std::find(std::begin(kPositionOfHandle), std::end(kPositionOfHandle), position) -
                std::begin(kPositionOfHandle));
            dragging_ = true;
            picked = true;
            current_ = static_cast<int32_t>(k);
            TakeSnapshot(shapes_[k]);
        }
    }
    if (picked) return;
    VoRectToolShape shape;
    auto& p = shape.points;
    // A press at (200, 120) puts the top-left corner at (150, 70) and the bottom-right at (250,
    // 170).
    p[Shape::kTopLeft] = VoPoint(x - kNewHalfSide, y - kNewHalfSide);
    p[Shape::kTopRight] = VoPoint(x + kNewHalfSide, y - kNewHalfSide);
    p[Shape::kBottomLeft] = VoPoint(x - kNewHalfSide, y + kNewHalfSide);
    p[Shape::kBottomRight] = VoPoint(x + kNewHalfSide, y + kNewHalfSide);
    p[Shape::kTop] = Half(p[Shape::kTopLeft], p[Shape::kTopRight]);
    p[Shape::kBottom] = Half(p[Shape::kBottomLeft], p[Shape::kBottomRight]);
    p[Shape::kLeft] = Half(p[Shape::kTopLeft], p[Shape::kBottomLeft]);
    p[Shape::kRight] = Half(p[Shape::kTopRight], p[Shape::kBottomRight]);
    p[Shape::kCentre] = VoPoint(x, y);
    // This first drawing is what the next edit cancels, so it has to send the same pieces as Draw.
    SendHandles(shape);
    SendOutline(shape);
    shapes_.push_back(shape);
    // The new rectangle becomes the current one, but no handle is picked: moving it takes another
    // press on one of its handles.
    current_ = static_cast<int32_t>(shapes_.size()) - 1;
}

void VoRectTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    // The offset since the previous event, not since the press; the edits add up from step to
    // step.
    const int32_t dx = where.h - lastPoint_.x, dy = where.v - lastPoint_.y;
    // The range tests guard the lookups in kPositionOfHandle and shapes_ below.
    const bool act = target_ && InsideTarget(where, view) && dragging_ && handle_ >= 0 &&
                     handle_ <= kCentreHandle && current_ >= 0 &&
                     current_ < static_cast<int32_t>(shapes_.size());
    if (act) {
        VoRectToolShape& shape = shapes_[static_cast<size_t>(current_)];
        auto& p = shape.points;
        switch (handle_) {
            case kTopLeftHandle:
            case kTopRightHandle:
            case kBottomLeftHandle:
            case kBottomRightHandle:
                Draw(shape, false);
                // Only the horizontal offset counts: 10 pixels to the right turn by 10 degrees.
                // The pivot refers to a point of the shape, which stays put during the turn
                // because RotateShape changes the snapshot.
                RotateShape(snapshot_, static_cast<float>(dx),
                            p[static_cast<size_t>(kPositionOfHandle[handle_])]);
                ApplySnapshot(shape);
                Draw(shape, false);
                break;
            case kTopHandle: {
                Draw(shape, false);
                auto& s = snapshot_;
                const VoRectToolFloatPoint tl = s[Shape::kTopLeft], tr = s[Shape::kTopRight];
                const VoRectToolFloatPoint top = HalfF(tl, tr), centre = s[Shape::kCentre];
                float ex = tr.x - tl.x, ey = tr.y - tl.y;
                const float el = std::sqrt(ex * ex + ey * ey);
                float nx = centre.x - top.x, ny = centre.y - top.y;
                const float nl = std::sqrt(nx * nx + ny * ny);
                // A rectangle flattened to nothing has no direction left to move its edge along.
                if (el > 0.0f && nl > 0.0f) {
                    ex /= el;
                    ey /= el;
                    nx /= nl;
                    ny /= nl;
                    // The cross product of the edge's unit vector with the pointer's offset from
                    // the top-left corner gives the signed distance from the edge line. For an
                    // edge from (0, 0) to (100, 0) with the centre below, a pointer at y 20 gives
                    // 20, and both corners move 20 down, towards the centre.
                    const float d =
                        ex * (static_cast<float>(where.v) - tl.y) - ey * (static_cast<float>(where.h) - tl.x);
                    for (int i : {Shape::kTopLeft, Shape::kTopRight}) {
                        s[i].x += d * nx;
                        s[i].y += d * ny;
                    }
                    Midpoints(s);
                    // Comes after Midpoints, since it halves the new top and the bottom: with
                    // those at y 20 and 100 the centre goes to 60.
                    s[Shape::kCentre] = HalfF(s[Shape::kTop], s[Shape::kBottom]);
                    ApplySnapshot(shape);
                }
                // Stands outside the length test because the shape was already removed above; even
                // a step that changes nothing has to show it again.
                Draw(shape, false);
                break;
            }
            case kCentreHandle:
                Draw(shape, true);
                // Changes the shape's points directly and leaves the snapshot behind. That holds
                // because the handle stays the same until the release, and the next pick takes a
                // new snapshot.
                MoveCorners(p[Shape::kTopLeft], p[Shape::kTopRight], p[Shape::kBottomLeft],
                            p[Shape::kBottomRight], dx, dy);
                MoveMidpoints(p[Shape::kTop], p[Shape::kBottom], p[Shape::kLeft], p[Shape::kRight],
                              p[Shape::kCentre], dx, dy);
                Draw(shape, false);
                break;
            default:
                break;  // the bottom, left and right edges leave the shape as it is
        }
    }
    // Updated even when nothing was edited, so a centre or corner drag that leaves the target and
    // returns does not apply the way outside as one jump.
    lastPoint_ = VoPoint(where.h, where.v);
}

void VoRectTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // With the handle gone too, later drags edit nothing until another pick. The current index and
    // the rectangles stay.
    dragging_ = false;
    handle_ = kNoHandle;
    lastPoint_ = VoPoint(0, 0);
}
