// The document view's overlays of its own: the receivers of the tools' outlines, the cross-hair, the
// outline of a placement built for the placement tools, and the snap grid.
#include <algorithm>
#include <cmath>

#include "app/docview/VoActionDrawPolyLine.h"
#include "app/docview/VoDViewAddDocAction.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "render/transform/VoQuadTransform.h"
#include "tools/messages/ToolMessages.h"

namespace {

// Grid lines every so many document pixels, shown only while that is at least this many view pixels.
constexpr int32_t kGridStep = 50;
constexpr int32_t kGridMinSpacing = 6;

int16_t Short(int32_t v) {
    // Clamping keeps a far-off coordinate at the end of the 16-bit range, 40000 becoming 32767,
    // where a bare cast could wrap it to the other side of the view.
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

int32_t OverlayTrunc(double v) {
    // NaN has to be caught first, since std::clamp would hand it through and its conversion to an
    // integer is undefined.
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

VoPoint Mid(const VoPoint& a, const VoPoint& b) {
    // Integer halves are cut toward zero: 3 and 6 give 4.
    return VoPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Away from zero by a half, so that truncation rounds; a negative zero counts as not negative.
double AwayFromZero(double v) {
    // With the later truncation, 2.6 goes to 3.1 and then 3, and -2.6 to -3.1 and then -3.
    return v >= 0.0 ? v + 0.5 : v - 0.5;
}

// Builds one polyline for the placement outline. The closed flag travels in option3 and the dash
// in option4; the other two options are the same for all its lines.
VoPointList Line(std::initializer_list<VoPoint> points, const PxRgba64& colour, int16_t dash, bool closed) {
    VoPointList list;
    list.points = points;
    list.colour = colour;
    list.option1 = true;
    list.option2 = false;
    list.option3 = closed;
    list.option4 = dash;
    return list;
}

}  // namespace

void VoDocumentView::RegisterViewActions() {
    // The receivers are built with a pointer to this view, so UnregisterViewActions has to run
    // before the view goes away. An id added here needs its matching removal there.
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoActionDrawPolyLine(this)), this, overlay_msg::kOutlines);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoActionDrawCircle(this)), this, overlay_msg::kEllipses);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoDViewAddDocAction(this)), this,
                         docview_app_msg::kAddDocument);
}

void VoDocumentView::UnregisterViewActions() {
    VoActionHandler::Get().RemoveRecipient(this, overlay_msg::kOutlines);
    VoActionHandler::Get().RemoveRecipient(this, overlay_msg::kEllipses);
    VoActionHandler::Get().RemoveRecipient(this, docview_app_msg::kAddDocument);
}

void VoDocumentView::DrawLineList(const std::vector<VoPointList>& lines, bool useMask) {
    VoImage* target = GetOffscreen();
    if (!target) return;
    const VoRect whole(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
    VoImage* mask = nullptr;
    if (useMask) {
        mask = GetOverlayImage(whole);
        // Cleared once per call and not per line, so all lines of the list are drawn against one
        // shared mask.
        if (mask) mask->ClearRect(whole);
    }
    for (const VoPointList& line : lines)
        DrawPointList(*target, line, false, mask, nullptr);
}

void VoDocumentView::TrackCrossHair(int16_t mode, const CP_Point& windowPoint, int16_t) {
    VoImage* target = GetOffscreen();
    if (!target) return;
    const VoPoint local = WindowToLocal(VoPoint(windowPoint.h, windowPoint.v));
    const int32_t w = target->GetWidth(), h = target->GetHeight();
    const PxRgba64 white(65535, 65535, 65535, 65535);
    auto vertical = [&](int32_t c) {
        // Drawing the same line a second time takes it away again; both the erasing and the moving
        // below rest on that, and no copy of the pixels underneath is kept.
        target->DrawLine(VoPoint(c, h), VoPoint(c, 0), white, 0, true, nullptr, 0);
        // The invalidated strip has a pixel to spare on either side: a line at column 100
        // invalidates 99 to 101.
        InvalidateRect(CP_Rect(Short(c - 1), 0, Short(c + 1), Short(h)), true);
    };
    auto horizontal = [&](int32_t r) {
        target->DrawLine(VoPoint(w, r), VoPoint(0, r), white, 0, true, nullptr, 0);
        InvalidateRect(CP_Rect(0, Short(r - 1), Short(w), Short(r + 1)), true);
    };
    // A coordinate of 0 means nothing is drawn: a cross-hair at row or column 0 is never erased.
    const bool shown = crossHairPoint_.x != 0 && crossHairPoint_.y != 0;
    // Mode 2 removes the cross-hair and forgets its place; any other mode moves it to the given
    // point.
    if (mode == 2) {
        if (!shown) return;
        horizontal(crossHairPoint_.y);
        vertical(crossHairPoint_.x);
        crossHairPoint_ = VoPoint(0, 0);
        return;
    }
    // The old lines have to go before the new ones are drawn, and at exactly the remembered point,
    // or they would stay on the image.
    if (shown) {
        vertical(crossHairPoint_.x);
        horizontal(crossHairPoint_.y);
    }
    vertical(local.x);
    horizontal(local.y);
    crossHairPoint_ = local;
}

void VoDocumentView::DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform,
                                          VoDocumentView* view, bool sideHandles, bool handles,
                                          PxRgba64 colour, bool clearFirst) {
    // Without a view the lists stay as this line leaves them: empty with clearFirst, otherwise
    // untouched.
    if (clearFirst) lists.lists.clear();
    if (!view) return;
    transform.Update();
    VoPoint p[5];
    VoDPoint2d corner[4];
    // Entries 0 to 3 of p are the corners and 4 is the centre, all in view pixels after the
    // mapping. corner keeps the unrounded document positions for working out the direction.
    for (int16_t k = 0; k < 5; ++k) {
        const VoDPoint2d c = k < 4 ? transform.GetCorner(k) : transform.GetCenter();
        if (k < 4) corner[k] = c;
        p[k] = VoPoint(OverlayTrunc(c.x), OverlayTrunc(c.y));
        CP_Point shortPoint;
        view->DocumentToViewPoint(shortPoint, p[k]);
    }
    VoRect bounds = VoRect::ConstructAtPoint(p[0]);
    for (const VoPoint& q : p)
        bounds.ExtendToPoint(q);

    // The frame's direction along its top edge, three pixels long; a frame whose corners cancel (no
    // width) has none, and takes the horizontal.
    const double dx = (corner[2].x - corner[0].x) + (corner[3].x - corner[1].x);
    // Corners 0 and 2 are joined by one edge and 1 and 3 by the opposite one. Adding both gives a
    // skewed frame a middle direction.
    const double dy = (corner[2].y - corner[0].y) + (corner[3].y - corner[1].y);
    const double length = std::sqrt(dx * dx + dy * dy);
    double ux = 3.0, uy = 0.0;
    if (length > 0.0 && std::isfinite(length)) {
        ux = dx / length * 3.0;
        uy = dy / length * 3.0;
    }
    // A quarter turn of u. For an upright frame u is (3, 0) and v is (0, 3), which points down in
    // the view. It must be taken before the padding below, which would otherwise be turned along
    // with it.
    double vx = -uy, vy = ux;
    ux = AwayFromZero(ux);
    uy = AwayFromZero(uy);
    vx = AwayFromZero(vx);
    vy = AwayFromZero(vy);
    const VoPoint ui(OverlayTrunc(ux), OverlayTrunc(uy)), vi(OverlayTrunc(vx), OverlayTrunc(vy));

    VoPoint square[5][4];
    if (handles) {
        for (int k = 0; k < 5; ++k) {
            // Corners in drawing order around the point: for an upright frame at (100, 100) they
            // are (97, 97), (103, 97), (103, 103) and (97, 103).
            square[k][0] = p[k] - vi - ui;
            square[k][1] = p[k] - vi + ui;
            square[k][2] = p[k] + vi + ui;
            square[k][3] = p[k] + vi - ui;
            for (const VoPoint& q : square[k])
                bounds.ExtendToPoint(q);
        }
    }
    // Only the part inside the view can be drawn: the mask never grows past it.
    VoRect inView = bounds;
    // The mask image starts at the view's origin, so the cleared part must not reach to negative
    // coordinates either.
    inView.IntersectWith(view->GetLocalBounds());
    if (!inView.IsEmpty())
        if (VoImage* mask = view->GetOverlayImage(inView)) mask->ClearRect(inView);

    const PxRgba64 none(0, 0, 0, 0);
    if (handles) {
        for (int k = 0; k < 4; ++k) {
            const VoPoint* h = square[k];
            lists.lists.push_back(Line({h[0], h[1], h[2], h[3], h[0]}, colour, 0, false));
            lists.lists.push_back(Line({Mid(h[0], h[1]), Mid(h[2], h[3])}, none, 0, false));
            lists.lists.push_back(Line({Mid(h[0], h[2]), Mid(h[1], h[3])}, none, 0, false));
        }
    }
    const int16_t dash = handles ? 4 : 0;
    // The edges run 0-1, 1-3, 3-2, 2-0 and stop three pixels short of the corners, leaving room
    // for the handles. With upright corners at (100, 100) and (100, 200), the first goes from
    // (100, 103) to (100, 197).
    lists.lists.push_back(Line({p[0] + vi, p[1] - vi}, colour, dash, false));
    lists.lists.push_back(Line({p[1] + ui, p[3] - ui}, colour, dash, false));
    lists.lists.push_back(Line({p[3] - vi, p[2] + vi}, colour, dash, false));
    lists.lists.push_back(Line({p[2] - ui, p[0] + ui}, colour, dash, false));

    const VoPoint c = p[4];
    auto at = [&](int32_t x, int32_t y) { return VoPoint(c.x + x, c.y + y); };
    // The centre mark is an octagon reaching 5 pixels out, with four ticks from 6 to 9 pixels. Its
    // offsets are fixed view pixels, so it neither turns nor scales with the frame.
    lists.lists.push_back(
        Line({at(-2, 5), at(2, 5), at(5, 2), at(5, -2), at(2, -5), at(-2, -5), at(-5, -2), at(-5, 2)}, colour,
             0, true));
    lists.lists.push_back(Line({at(-9, 0), at(-6, 0)}, colour, 0, false));
    lists.lists.push_back(Line({at(9, 0), at(6, 0)}, colour, 0, false));
    lists.lists.push_back(Line({at(0, -9), at(0, -6)}, colour, 0, false));
    lists.lists.push_back(Line({at(0, 9), at(0, 6)}, colour, 0, false));

    if (sideHandles) {
        // The corner pairs of the four edges; a diamond goes on the middle of each.
        const int sides[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
        for (const auto& s : sides) {
            const double mx = OverlayTrunc((p[s[0]].x + p[s[1]].x) * 0.5),
                         my = OverlayTrunc((p[s[0]].y + p[s[1]].y) * 0.5);
            auto off = [&](double x, double y) {
                return VoPoint(OverlayTrunc(mx + x), OverlayTrunc(my + y));
            };
            // The padded vectors are used here, so for an upright frame a tip lies 1.5 * 3.5 =
            // 5.25 pixels from the middle before truncation.
            lists.lists.push_back(Line({off(1.5 * vx, 1.5 * vy), off(1.5 * ux, 1.5 * uy),
                                        off(-1.5 * vx, -1.5 * vy), off(-1.5 * ux, -1.5 * uy)},
                                       colour, 0, true));
        }
    }
    // Has to come after the last line is added, so that the bounds cover the whole outline.
    lists.UpdateBounds();
}

void VoDocumentView::DrawSnapGrid(const VoRect& d, const VoRect& u) {
    VoImage* target = GetOffscreen();
    if (!snapGrid_ || !target || !document_) return;
    const double zx = zoomX_, zy = zoomY_;
    // At zoom 0.1 the lines would be 5 view pixels apart and are left out; at 0.2 they are 10
    // apart and are drawn. Either axis being too dense hides the whole grid.
    if (kGridStep * zx < kGridMinSpacing || kGridStep * zy < kGridMinSpacing) return;
    VoRect area = d;
    area.IntersectWith(u);
    area.IntersectWith(VoRect(0, 0, target->GetWidth() - 1, target->GetHeight() - 1));
    if (area.IsEmpty()) return;
    const PxRgba64 grey(40000, 40000, 40000, 65535);
    const VoPoint size = document_->GetPixelSize();
    // Starts at the first step and stops before the width, so no line falls on the document's own
    // border: 200 pixels give lines at 50, 100 and 150.
    for (int32_t x = kGridStep; x < size.x; x += kGridStep) {
        // The same truncate-then-scroll order as DocumentToViewPoint, so a line sits on the first
        // view column of its document pixel at any zoom.
        const int32_t vx = OverlayTrunc(x * zx) + scrollOffset_.x;
        if (vx < area.left || vx > area.right) continue;
        target->DrawLine(VoPoint(vx, area.top), VoPoint(vx, area.bottom), grey, 0, false, nullptr, 2);
    }
    for (int32_t y = kGridStep; y < size.y; y += kGridStep) {
        const int32_t vy = OverlayTrunc(y * zy) + scrollOffset_.y;
        if (vy < area.top || vy > area.bottom) continue;
        target->DrawLine(VoPoint(area.left, vy), VoPoint(area.right, vy), grey, 0, false, nullptr, 2);
    }
}
