// Internal: the records behind GDI handles and device contexts, shared by the GDI files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "os/Gdi.h"

namespace os::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region };

struct Object {
    Kind kind = Kind::Brush;
    bool stock = false;
    int style = 0;
    int width = 1;
    COLORREF color = 0;
    int selectedIn = 0;  // number of DCs holding it
    // Bitmaps: rows padded to 32 bits, top-down or bottom-up.
    std::shared_ptr<uint8_t[]> bits;
    LONG bitmapWidth = 0, bitmapHeight = 0;
    WORD bitCount = 0;
    bool topDown = true;
    size_t stride = 0;
    RECT rect;      // regions
    LOGFONTA font;  // fonts
};

struct DeviceContext {
    HWND window = nullptr;  // null for a memory DC
    POINT offset;           // of the window's client origin in its top-level surface
    RECT clip;              // in surface coordinates
    bool clipSet = false;   // memory DCs start unclipped (the whole bitmap)
    POINT origin;           // logical point shown at device (0, 0)
    POINT position;         // current position of MoveToEx / LineTo
    COLORREF bkColor = 0x00FFFFFF;
    COLORREF textColor = 0;
    int bkMode = 2;
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
    RECT dirty;  // surface rectangle drawn since the last present
    bool hasDirty = false;
};

// Pixel access for drawing; valid while the GDI lock is held.
struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ptrdiff_t stride = 0;  // in pixels; negative for bottom-up bitmaps
    RECT clip;             // surface coordinates, already inside the surface
    POINT shift;           // add to logical coordinates to get surface coordinates
};

std::recursive_mutex& Mutex();
// Registration of objects and device contexts under new handles (lock held).
HGDIOBJ NewObject(const Object& o);
HDC NewDC(std::unique_ptr<DeviceContext> dc);
void EraseDC(HDC dc);
Object* FindObject(HGDIOBJ handle);
DeviceContext* FindDC(HDC dc);
// Resolves the DC's pixels; false when there is nothing to draw on. Needs the window-manager lock too.
bool Resolve(DeviceContext* dc, Target& target);
void MarkDirty(DeviceContext* dc, const RECT& surfaceRect);
// Device contexts not yet released (tests).
size_t LiveDeviceContexts();

inline uint32_t PixelFromColor(COLORREF c) {
    return (static_cast<uint32_t>(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorFromPixel(uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

}  // namespace os::gdi
