/*
 * Owns a font handle and takes it out of the canvas's context before deleting it.
 */
#include "platform/CP_Font.h"

#include "platform/CP_Canvas.h"

CP_Font::~CP_Font() {
    if (canvas_ && canvas_->HasContext())
        os::SelectObject(canvas_->GetDeviceContext(), os::GetStockObject(os::SYSTEM_FIXED_FONT));
    if (font_) os::DeleteObject(font_);
}

void CP_Font::ReadFrom(os::HDC dc) {
    if (!dc) return;
    // Selecting a stock font returns the one it displaces, which is then read and put back.
    os::HGDIOBJ current = os::SelectObject(dc, os::GetStockObject(os::SYSTEM_FIXED_FONT));
    if (current) {
        os::GetObjectA(current, sizeof(record_), &record_);
        os::SelectObject(dc, current);
    }
}

void CP_Font::Select(os::HDC dc) {
    if (dc && font_) os::SelectObject(dc, font_);
}
