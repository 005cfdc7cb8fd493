// Memory bitmaps of the GDI layer: device-independent bitmap sections whose rows the caller addresses
// directly, memory device contexts to select them into, and palettes (which have no effect here).
#pragma once

#include <cstddef>

#include "os/Gdi.h"

namespace os {

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // negative: rows top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Uncompressed 1-, 8-, 16-, 24- and 32-bit sections with DIB_RGB_COLORS, rows padded to 32 bits and
// zeroed; the section handle and offset must be null and 0. Null, with *bits null, for anything else or a
// size beyond 2 GiB.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A memory context with nothing selected; the reference context is not needed.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Returns the previously selected palette (initially null, the default).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);

// The bits, width, height, bit count and row stride of a bitmap; false for another handle.
struct BitmapBits {
    void* bits = nullptr;
    LONG width = 0, height = 0;
    WORD bitCount = 0;
    bool topDown = true;
    size_t stride = 0;
};
bool GetBitmapBits(HBITMAP bitmap, BitmapBits* out);
// The bitmap selected into a context, or null.
HBITMAP GetSelectedBitmap(HDC dc);

}  // namespace os
