/*
 * Fills static OS structures from the 16-bit point and rectangle, so each conversion overwrites
 * the previous result of its kind.
 */
#include "platform/CP_Rect.h"

const CP_Point CP_Point::kZero;
const CP_Size CP_Size::kZero;
const CP_Rect CP_Rect::kZero;

os::POINT* CP_Point::ToOSPoint() const {
    static os::POINT buffer;
    buffer.x = h;
    buffer.y = v;
    return &buffer;
}

os::RECT* CP_Rect::ToOSRect() const {
    static os::RECT buffer;
    buffer.left = left;
    buffer.top = top;
    buffer.right = right;
    buffer.bottom = bottom;
    return &buffer;
}
