/*
 * Turns lines, frames and fills into calls on the image's own drawing. Rows and columns are filled
 * rectangles one pixel thick whose corners both count, so Line pulls its far end in by one before
 * using them. Sloped lines go to the image as they are.
 */
#include "ui/views/adorners/VoAdornerPen.h"

#include <algorithm>

#include "image/core/VoImage.h"

void VoAdornerPen::Row(const PxRgba64& colour, int32_t y, int32_t x0, int32_t x1) {
    image_.FillRect(VoRect(std::min(x0, x1), y, std::max(x0, x1), y), colour, true, false, nullptr);
}

void VoAdornerPen::Column(const PxRgba64& colour, int32_t x, int32_t y0, int32_t y1) {
    image_.FillRect(VoRect(x, std::min(y0, y1), x, std::max(y0, y1)), colour, true, false, nullptr);
}

void VoAdornerPen::Line(const PxRgba64& colour, VoPoint from, VoPoint to) {
    if (from == to) return;
    if (from.y == to.y) {
        // The far end moves back toward the start whichever way the line runs: from x 5 to x 2
        // this fills 5..3.
        Row(colour, from.y, from.x, to.x > from.x ? to.x - 1 : to.x + 1);
    } else if (from.x == to.x) {
        Column(colour, from.x, from.y, to.y > from.y ? to.y - 1 : to.y + 1);
    } else {
        image_.DrawLine(from, to, colour, 0, false, nullptr, 0);
    }
}

void VoAdornerPen::Frame(const PxRgba64& colour, const VoRect& rect) {
    if (rect.IsEmpty()) return;
    image_.FillRect(rect, colour, false, false, nullptr);
}

void VoAdornerPen::Fill(const PxRgba64& colour) {
    image_.FillRect(VoRect(0, 0, Width() - 1, Height() - 1), colour, true, false, nullptr);
}

int32_t VoAdornerPen::Width() const {
    return image_.GetWidth();
}

int32_t VoAdornerPen::Height() const {
    return image_.GetHeight();
}
