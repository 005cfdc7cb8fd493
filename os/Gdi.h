// GDI: device contexts over window surfaces (and, later, memory bitmaps), solid pens and brushes, stock
// objects, pixels and fills. Colours are COLORREF 0x00BBGGRR; surfaces hold 32-bit B, G, R, X pixels.
#pragma once

#include "os/OsTypes.h"

namespace os {

// A DC on the window's client area (children draw into their top-level window's surface, clipped to
// themselves). Drawing reaches the display when the DC is released. A null window gives the screen's
// context, which measures text but draws nowhere.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);

// Stock objects
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int SYSTEM_FIXED_FONT = 16;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

HGDIOBJ GetStockObject(int which);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// Returns the previously selected object of the same kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects are never deleted; deleting a selected object fails.
BOOL DeleteObject(HGDIOBJ object);

COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);

// The logical point (x, y) shows at device (0, 0).
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int GDI_ERROR_REGION = 0;
// Narrows the DC's clip (logical coordinates).
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// Regions are rectangles here: every region the program builds is a rectangle, intersected or copied.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// OR keeps the bounding box; XOR and DIFF keep the first rectangle unless the second covers it.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int GetRgnBox(HRGN region, RECT* rect);
BOOL OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);

// Moves the pixels of the window's area by (dx, dy) within the clip (client rectangle when null) and,
// with SW_INVALIDATE, invalidates the uncovered part (erasing with SW_ERASE).
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);

struct LOGFONTA {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
inline constexpr LONG FW_NORMAL = 400;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
// lfQuality: text drawn with 1-bit glyphs (no smoothing), or smoothed.
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr LONG FW_BOLD = 700;
HFONT CreateFontIndirectA(const LOGFONTA* font);
// For a font, copies its LOGFONTA (size bytes at most); answers the bytes copied.
int GetObjectA(HGDIOBJ object, int size, void* buffer);

// Drawing with the selected pen (outlines; width 1, end point excluded) and brush (interiors).
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);

// Raster operations: only copies and solid fills.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
inline constexpr DWORD PATCOPY = 0x00F00021;
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
// Nearest-pixel scaling; a negative size mirrors.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop);
struct BITMAPINFO;
// Copies rows of a 24- or 32-bit device-independent bitmap (bottom-up or top-down as its header says);
// answers the number of rows copied.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

// Text through FreeType, in the faces the program ships. Characters are 8-bit (Latin-1); (x, y) is the top
// left of the text cell.
struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// A font file of the program's own, usable from then on by its face name and by its file name without
// extension (FR_PRIVATE); the first one added is the default font of a context with none selected.
inline constexpr DWORD FR_PRIVATE = 0x10;
int AddFontResourceExA(const char* internalPath, DWORD flags, void* reserved);

struct ENUMLOGFONTEXA {
    LOGFONTA elfLogFont;
    char elfFullName[64] = {};
    char elfStyle[32] = {};
    char elfScript[32] = {};
};
inline constexpr DWORD TRUETYPE_FONTTYPE = 4;
// The LOGFONTA is the first member of an ENUMLOGFONTEXA. Returning 0 ends the enumeration.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data);
// Calls back once for each face (style) of the family named in the font, or of every family when the name
// is empty: private families first, each family's faces together. lfCharSet DEFAULT_CHARSET takes every
// face, another value only the faces of that set (ANSI: faces with the Latin letters). Answers the last
// callback's value (1 when there was none).
int EnumFontFamiliesExA(HDC dc, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM data, DWORD flags);

inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// 96 pixels per inch on both axes, 32 bits per pixel, one plane; 0 for other indices.
int GetDeviceCaps(HDC dc, int index);

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_HIGHLIGHT = 13;
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

inline constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

}  // namespace os
