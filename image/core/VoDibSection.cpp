/*
 * Creates a bitmap already selected into its own memory context, frees such a pair, and fills a
 * header describing an image's rows. The bitmap and context from CreateDibSection belong to the
 * caller and go back together through DestroyDibSection.
 */
#include "image/core/VoDibSection.h"

void* CreateDibSection(int32_t width, int32_t height, int32_t bitCount, os::HBITMAP* bitmap, os::HDC* dc,
                       os::HWND) {
    os::BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = static_cast<os::WORD>(bitCount);
    info.bmiHeader.biXPelsPerMeter = 3000;
    info.bmiHeader.biYPelsPerMeter = 3000;
    info.bmiColors[0] = os::RGBQUAD{255, 255, 255, 255};
    void* bits = nullptr;
    os::HBITMAP made = os::CreateDIBSection(nullptr, &info, os::DIB_RGB_COLORS, &bits, nullptr, 0);
    *bitmap = made;
    if (!made) {
        *dc = nullptr;
        return nullptr;
    }
    // A memory context compatible with the screen, as the window's own context would give.
    *dc = os::CreateCompatibleDC(nullptr);
    // From here on, drawing through the context lands in the memory at bits.
    os::SelectObject(*dc, made);
    // This memory belongs to the bitmap: it must not be freed separately and is gone after
    // DestroyDibSection.
    return bits;
}

int32_t DestroyDibSection(os::HBITMAP& bitmap, os::HDC& dc) {
    os::HPALETTE palette = os::SelectPalette(dc, nullptr, os::FALSE);
    // The context goes first, because GDI does not delete a bitmap that is still selected into
    // one.
    os::DeleteDC(dc);
    dc = nullptr;
    os::DeleteObject(bitmap);
    bitmap = nullptr;
    os::DeleteObject(palette);
    return 0;
}

void FillDibHeader(const VoImage& image, os::BITMAPINFO* header) {
    *header = os::BITMAPINFO{};
    header->bmiHeader.biWidth = image.GetWidth();
    header->bmiHeader.biHeight = -image.GetHeight();
    header->bmiHeader.biBitCount = static_cast<os::WORD>(image.GetBitsPerPixel());
    header->bmiHeader.biXPelsPerMeter = 4000;
    header->bmiHeader.biYPelsPerMeter = 4000;
}
