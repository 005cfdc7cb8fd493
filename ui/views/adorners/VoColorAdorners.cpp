/*
 * Draws shapes of one colour over a view's whole offscreen image; the rectangle passed to Draw is
 * ignored. Each Draw takes the image from the view, gives up when either is null, and lets a
 * short-lived VoAdornerPen do the pixel work. The shared base also reads and writes the older
 * stream form, asking LegacyWidth whether a width belongs in it.
 */
#include "ui/views/adorners/VoColorAdorners.h"

#include <algorithm>
#include <cmath>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/views/VoLegacyColour.h"
#include "ui/views/VoView.h"
#include "ui/views/adorners/VoAdornerPen.h"

VO_REGISTER_CLASS(VoColorBorderAdorner)
VO_REGISTER_CLASS(VoFillAdorner)
VO_REGISTER_CLASS(VoColorLineTopAdorner)
VO_REGISTER_CLASS(VoColorLineHorizontalAdorner)
VO_REGISTER_CLASS(VoBottomRightRaisedEdgeAdorner)

void VoColorAdorner::WriteTo(VoStream& stream) {
    VoAdorner::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    if (VoInt32Member* width = LegacyWidth()) stream.WriteInt32(width->Get(), "Width");
    VoWriteLegacyColour(stream, color_.Get());
}

void VoColorAdorner::ReadFrom(VoStream& stream) {
    VoAdorner::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // Must mirror WriteTo: the width, where there is one, is taken before the colour. A subclass
    // whose LegacyWidth answers null consumes no integer here.
    if (VoInt32Member* width = LegacyWidth()) *width = stream.ReadInt32();
    color_ = VoReadLegacyColour(stream);
}

void VoColorBorderAdorner::Draw(VoView* view, const VoRect&) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    VoAdornerPen pen(*image);
    const int32_t iw = pen.Width(), ih = pen.Height();
    for (int32_t i = 0; i < GetWidth(); ++i) {
        const VoRect r(i, i, iw - 1 - i, ih - 1 - i);
        if (r.IsEmpty()) break;
        pen.Frame(GetColor(), r);
    }
}

void VoFillAdorner::Draw(VoView* view, const VoRect&) {
    if (VoImage* image = view ? view->GetOffscreen() : nullptr) VoAdornerPen(*image).Fill(GetColor());
}

void VoColorLineTopAdorner::Draw(VoView* view, const VoRect&) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    VoAdornerPen pen(*image);
    const int32_t iw = pen.Width(), ih = pen.Height();
    // Rows outside the image draw nothing; a wide width stops there.
    for (int32_t i = 0; i < GetWidth() && i < ih; ++i)
        pen.Line(GetColor(), VoPoint(0, ih - 1 - i), VoPoint(iw - 1, ih - 1 - i));
}

void VoColorLineHorizontalAdorner::Draw(VoView* view, const VoRect&) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    VoAdornerPen pen(*image);
    const int32_t iw = pen.Width(), ih = pen.Height();
    const int32_t p = vertPosition_.Get();
    // Row p - i for i = 0..W-1; only the rows inside the image are visited.
    const int32_t first = std::min<int64_t>(p, ih - 1);
    // Position 5 with width 3 gives rows 5, 4 and 3; position 2 with width 5 stops at row 0. The
    // 64-bit arithmetic keeps extreme positions and widths from overflowing.
    const int64_t last = std::max<int64_t>(int64_t(p) - GetWidth() + 1, 0);
    // Row sorts its ends, so without the column test an image with no columns would ask for the
    // span -1..0.
    if (GetWidth() < 1 || iw < 1) return;
    for (int64_t y = first; y >= last; --y)
        pen.Row(GetColor(), static_cast<int32_t>(y), 0, iw - 1);
}

void VoBottomRightRaisedEdgeAdorner::Draw(VoView* view, const VoRect&) {
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    VoAdornerPen pen(*image);
    const int32_t iw = pen.Width(), ih = pen.Height();
    pen.Line(GetColor(), VoPoint(iw - 2, 2), VoPoint(iw - 2, ih - 1));
    // Both lines leave out their end point. On a 10 by 10 image the column is x 8, rows 2..8, and
    // this row is y 8, columns 2..7, so the shared corner belongs to the column.
    pen.Line(GetColor(), VoPoint(2, ih - 2), VoPoint(iw - 2, ih - 2));
}
