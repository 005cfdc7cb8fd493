/*
 * Draws edges and bars from a few fixed-colour strokes. VoFixedEdgeAdorner::Draw checks the image
 * and visibility, picks the given rectangle or the view's bounds, and hands it to the subclass's
 * Lines. A straight stroke leaves out its end point and replaces what lies under it, so the order
 * and direction of the strokes decide which colour a corner gets.
 */
#include "ui/views/adorners/VoEdgeAdorners.h"

#include "core/registry/ClassRegistry.h"
#include "ui/views/VoView.h"
#include "ui/views/adorners/VoAdornerPen.h"

VO_REGISTER_CLASS(VOSunkenEdge)
VO_REGISTER_CLASS(VORaisedEdge)
VO_REGISTER_CLASS(VORaisedBottomEdge)
VO_REGISTER_CLASS(VOBreakerBar)
VO_REGISTER_CLASS(VOBreakerBarBottom)
VO_REGISTER_CLASS(VoBreakerBarVertical)
VO_REGISTER_CLASS(VOBreakerBarTop)
VO_REGISTER_CLASS(VOGrayBreakerBarBottom)
VO_REGISTER_CLASS(VOTanBreakerBarBottom)
VO_REGISTER_CLASS(VOBorder)

namespace {

constexpr PxRgba64 kWhite(65535, 65535, 65535, 65535);
constexpr PxRgba64 kDarkGrey(19660, 19660, 19660, 65535);
// Alpha 0 does not make the stroke disappear: the pen replaces pixels, so it writes this grey and
// a zero alpha into the image.
constexpr PxRgba64 kClearDarkGrey(19660, 19660, 19660, 0);
constexpr PxRgba64 kMidGrey(39321, 39321, 39321, 65535);
constexpr PxRgba64 kLightBlue(52428, 52428, 62258, 65535);
constexpr PxRgba64 kBlack(0, 0, 0, 65535);
constexpr PxRgba64 kTan(39321, 37354, 27524, 65535);
constexpr PxRgba64 kFaintWhite(65535, 65535, 65535, 29490);

VoPoint P(int32_t x, int32_t y) {
    return VoPoint(x, y);
}

}  // namespace

void VoFixedEdgeAdorner::Draw(VoView* view, const VoRect& rect) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image || !IsVisible()) return;
    VoAdornerPen pen(*image);
    // Bounds are passed with their last column and row included: a view 100 wide gives right = 99.
    Lines(pen, UsesBounds() ? VoRect(0, 0, view->GetWidth() - 1, view->GetHeight() - 1) : rect);
}

void VOSunkenEdge::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kDarkGrey, P(r.left, r.top), P(r.left, r.bottom));
    pen.Line(kDarkGrey, P(r.left, r.top), P(r.right - 1, r.top));
    pen.Line(kWhite, P(r.right - 1, r.top), P(r.right - 1, r.bottom - 1));
    // For a rectangle (0, 0, 10, 10) the dark column covers rows 0..9 and this row runs from x 9
    // down to x 1. The bottom-left corner therefore stays dark, while the top-right one, drawn
    // dark by neither earlier stroke, is white.
    pen.Line(kWhite, P(r.right - 1, r.bottom - 1), P(r.left, r.bottom - 1));
}

void VORaisedEdge::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kWhite, P(r.left, r.top), P(r.left, r.bottom));
    pen.Line(kWhite, P(r.left, r.top), P(r.right - 1, r.top));
    pen.Line(kClearDarkGrey, P(r.right - 1, r.top), P(r.right - 1, r.bottom - 1));
    pen.Line(kClearDarkGrey, P(r.right - 1, r.bottom - 1), P(r.left, r.bottom - 1));
}

void VORaisedBottomEdge::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kWhite, P(r.left, r.top), P(r.left, r.bottom - 1));
    pen.Line(kWhite, P(r.left, r.top), P(r.right - 1, r.top));
    pen.Line(kWhite, P(r.right - 1, r.top), P(r.right - 1, r.bottom - 1));
    // Starting at the right gives the bottom-right corner to the dark row; the white column before
    // it stops one pixel above.
    pen.Line(kDarkGrey, P(r.right - 1, r.bottom - 1), P(r.left, r.bottom - 1));
}

void VOBreakerBar::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kWhite, P(r.left, r.top), P(r.left, r.bottom - 2));
    pen.Line(kMidGrey, P(r.left + 1, r.top), P(r.left + 1, r.bottom - 2));
    // The dark column runs one row further down than the two lighter ones and meets the dark row
    // below, which starts at this column and ends at left + 1.
    pen.Line(kDarkGrey, P(r.left + 2, r.top), P(r.left + 2, r.bottom - 1));
    pen.Line(kDarkGrey, P(r.left + 2, r.bottom - 1), P(r.left, r.bottom - 1));
}

void VOBreakerBarBottom::Lines(VoAdornerPen& pen, const VoRect& r) const {
    // The end point is left out here too: in a view 10 wide, right is 9 and both rows cover
    // columns 0..8.
    pen.Line(kLightBlue, P(r.left, r.bottom - 1), P(r.right, r.bottom - 1));
    pen.Line(kDarkGrey, P(r.left, r.bottom), P(r.right, r.bottom));
}

void VoBreakerBarVertical::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kLightBlue, P(r.left + 1, r.top), P(r.left + 1, r.bottom));
    pen.Line(kDarkGrey, P(r.left, r.top), P(r.left, r.bottom));
}

void VOBreakerBarTop::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kWhite, P(r.left, r.bottom - 1), P(r.right, r.bottom - 1));
    pen.Line(kBlack, P(r.left, r.top), P(r.right, r.top));
}

void VOGrayBreakerBarBottom::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kWhite, P(r.left, r.bottom - 1), P(r.right, r.bottom - 1));
    pen.Line(kFaintWhite, P(r.left, r.bottom), P(r.right, r.bottom));
}

void VOTanBreakerBarBottom::Lines(VoAdornerPen& pen, const VoRect& r) const {
    pen.Line(kTan, P(r.left, r.bottom - 1), P(r.right, r.bottom - 1));
    pen.Line(kTan, P(r.left, r.bottom), P(r.right, r.bottom));
}

void VOBorder::Lines(VoAdornerPen& pen, const VoRect& r) const {
    // Frame includes both ends, so with the view's bounds the outline lies on the outermost
    // pixels.
    pen.Frame(kDarkGrey, r);
}
