/*
 * Makes a fresh OS pen at each selection, since GDI pens cannot be altered, and deletes the last
 * one.
 */
#include "platform/CP_Pen.h"

#include "os/Gdi.h"

CP_Pen::~CP_Pen() {
    if (pen_) os::DeleteObject(pen_);
}

void CP_Pen::Select(os::HDC dc) {
    if (dc) os::SelectObject(dc, os::GetStockObject(os::BLACK_PEN));
    if (pen_) os::DeleteObject(pen_);
    pen_ = os::CreatePen(os::PS_INSIDEFRAME, width_, color_.ToColorRef());
    if (dc) os::SelectObject(dc, pen_);
}
