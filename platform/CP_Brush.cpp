/*
 * Owns a solid brush that takes on the stored colour only when Select rebuilds it.
 */
#include "platform/CP_Brush.h"

#include "os/Gdi.h"

CP_Brush::CP_Brush(CP_Canvas* canvas)
    : canvas_(canvas), brush_(os::CreateSolidBrush(os::RGB(255, 255, 255))) {}

CP_Brush::~CP_Brush() {
    if (brush_) os::DeleteObject(brush_);
}

void CP_Brush::Select(os::HDC dc) {
    // GDI objects must not be deleted while selected in a context, so the stock brush displaces
    // ours first.
    if (dc) os::SelectObject(dc, os::GetStockObject(os::WHITE_BRUSH));
    if (brush_) os::DeleteObject(brush_);
    brush_ = os::CreateSolidBrush(color_.ToColorRef());
    if (dc) os::SelectObject(dc, brush_);
}
