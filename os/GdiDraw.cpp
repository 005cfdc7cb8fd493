// Lines, shapes and pixel transfers of the GDI layer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "os/Gdi.h"
#include "os/GdiBitmaps.h"
#include "os/GdiObjects.h"
#include "os/Window.h"
#include "os/WindowManager.h"

namespace os {

namespace {
using GdiLock = std::lock_guard<std::recursive_mutex>;

// A drawing call's view of one DC: its pixels and its pen and brush colours.
struct Canvas {
    gdi::DeviceContext* dc = nullptr;
    gdi::Target t;
    // Stays false when the context exists but has no pixels to draw on; t must not be used then.
    bool ok = false;
    // Bounding box of what was drawn, in surface coordinates; meaningful only once any is true.
    RECT touched{};
    bool any = false;

    // Shifts the logical point to surface coordinates and drops it outside the clip, whose right
    // and bottom edges are exclusive. The clip already lies inside the surface, so this test is
    // also the bounds check for the write.
    void Plot(int lx, int ly, uint32_t px) {
        int x = lx + t.shift.x, y = ly + t.shift.y;
        if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return;
        t.pixels[y * t.stride + x] = px;
        Touch(RECT{x, y, x + 1, y + 1});
    }
    // A horizontal run [x0, x1) in logical coordinates.
    void Span(int y, int x0, int x1, uint32_t px) {
        int sy = y + t.shift.y;
        if (sy < t.clip.top || sy >= t.clip.bottom) return;
        // Both ends are cut to the clip before writing: with no shift and a clip of 0 to 10, a run
        // from -3 to 4 becomes 0 to 4, and one from 12 to 15 ends up empty and is dropped.
        int a = std::max(x0 + t.shift.x, static_cast<int>(t.clip.left));
        int b = std::min(x1 + t.shift.x, static_cast<int>(t.clip.right));
        if (a >= b) return;
        std::fill_n(t.pixels + sy * t.stride + a, b - a, px);
        Touch(RECT{a, sy, b, sy + 1});
    }
    // Grows one box around everything drawn, so a call reports a single rectangle however many
    // pixels it sets.
    void Touch(const RECT& r) {
        if (any)
            UnionRect(&touched, &touched, &r);
        else
            touched = r;
        any = true;
    }
    // Reports the drawn area once, when the drawing function returns. The functions declare their
    // Canvas after the locks, so it is destroyed first and MarkDirty still runs with them held;
    // keep that order.
    ~Canvas() {
        if (dc && any) gdi::MarkDirty(dc, touched);
    }
};

// Fails only for an unknown handle. A known context without pixels gives true with c.ok false,
// which lets callers report success while drawing nothing, so they must test c.ok before touching
// c.t.
bool Open(HDC handle, Canvas& c) {
    c.dc = gdi::FindDC(handle);
    c.ok = c.dc && gdi::Resolve(c.dc, c.t);
    return c.dc != nullptr;
}

// Pen colour, or false for a null pen. Memory DCs start with no pen: black.
bool PenPixel(gdi::DeviceContext* dc, uint32_t& px) {
    gdi::Object* p = gdi::FindObject(dc->pen);
    if (p && p->style == PS_NULL) return false;
    px = gdi::PixelFromColor(p ? p->color : 0);
    return true;
}

// Gives the fill colour, or false for a brush of style 1, which leaves interiors unpainted. With
// no brush found the fill is white.
bool BrushPixel(gdi::DeviceContext* dc, uint32_t& px) {
    gdi::Object* b = gdi::FindObject(dc->brush);
    if (b && b->style == 1) return false;
    px = gdi::PixelFromColor(b ? b->color : 0xFFFFFF);
    return true;
}

// Integer error stepping: err tracks the distance from the ideal line and decides whether x, y or
// both advance. From (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2, which plots (0, 0),
// (1, 0) and (2, 1). Equal end points plot nothing.
void Line(Canvas& c, int x0, int y0, int x1, int y1, uint32_t px) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // The end point is not drawn, as GDI does.
    while (x0 != x1 || y0 != y1) {
        c.Plot(x0, y0, px);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Even-odd scanline fill of a polygon, sampling at pixel centres.
void FillPolygon(Canvas& c, const std::vector<POINT>& pts, uint32_t px) {
    if (pts.size() < 3) return;
    int top = pts[0].y, bottom = pts[0].y;
    for (const POINT& p : pts) {
        top = std::min<int>(top, p.y);
        bottom = std::max<int>(bottom, p.y);
    }
    std::vector<double> xs;
    for (int y = top; y < bottom; ++y) {
        // Vertices have whole coordinates, so a line through pixel centres cannot pass exactly
        // through one.
        double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            // Skips edges with both ends on the same side of the sample line. That includes
            // horizontal edges, so the division below has a nonzero divisor.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        // Sorted crossings pair up as entry and exit. A pixel is filled when its centre lies
        // between them: crossings at 2.3 and 5.7 give ceil(1.8) = 2 and ceil(5.2) = 6, so pixels 2
        // to 5.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            c.Span(y, static_cast<int>(std::ceil(xs[i] - 0.5)), static_cast<int>(std::ceil(xs[i + 1] - 0.5)),
                   px);
    }
}

// The source pixels of a rectangle, read before any write so that overlapping copies are exact.
bool ReadSource(HDC handle, int sx, int sy, int w, int h, std::vector<uint32_t>& out,
                std::vector<bool>& valid) {
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    gdi::Target t;
    if (!dc || !gdi::Resolve(dc, t)) return false;
    out.assign(static_cast<size_t>(w) * h, 0);
    valid.assign(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int px = sx + x + t.shift.x, py = sy + y + t.shift.y;
            // Source pixels are limited by the surface, not by the source context's clip. Those
            // outside stay marked invalid, so the copy can leave their destination untouched.
            if (px < 0 || py < 0 || px >= t.width || py >= t.height) continue;
            out[static_cast<size_t>(y) * w + x] = t.pixels[py * t.stride + px];
            valid[static_cast<size_t>(y) * w + x] = true;
        }
    return true;
}
}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    // Only the record changes here, so the window-manager lock is not needed.
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    // Resolve needs both locks. The drawing functions here take the window manager's first and the
    // GDI lock second; reversing the order in one of them could deadlock against another thread.
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return FALSE;
    uint32_t px = 0;
    if (c.ok && PenPixel(c.dc, px)) Line(c, c.dc->position.x, c.dc->position.y, x, y, px);
    // The position moves even when a null pen or a missing surface meant nothing was drawn, so a
    // chain of LineTo calls stays connected.
    c.dc->position = POINT{x, y};
    return TRUE;
}

// Each segment omits its end point and the next one starts there, so joints are covered while the
// last point of an open line stays undrawn. The context's current position is neither used nor
// moved.
BOOL Polyline(HDC handle, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return FALSE;
    uint32_t px = 0;
    if (c.ok && PenPixel(c.dc, px))
        for (int i = 0; i + 1 < count; ++i)
            Line(c, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, px);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return FALSE;
    if (!c.ok) return TRUE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    uint32_t px = 0;
    bool pen = PenPixel(c.dc, px);
    uint32_t fill = 0;
    // With a pen the interior shrinks by one pixel on each side to leave room for the outline: for
    // (0, 0, 4, 3) the brush fills only columns 1 and 2 of row 1. Without a pen it fills all 4 by
    // 3.
    if (BrushPixel(c.dc, fill))
        for (int y = top + (pen ? 1 : 0); y < bottom - (pen ? 1 : 0); ++y)
            c.Span(y, left + (pen ? 1 : 0), right - (pen ? 1 : 0), fill);
    // An empty rectangle must be skipped, as bottom - 1 and right - 1 would fall before its top
    // and left.
    if (pen && right > left && bottom > top) {
        c.Span(top, left, right, px);
        c.Span(bottom - 1, left, right, px);
        for (int y = top; y < bottom; ++y) {
            c.Plot(left, y, px);
            c.Plot(right - 1, y, px);
        }
    }
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return FALSE;
    if (!c.ok) return TRUE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx <= 0 || ry <= 0) return TRUE;
    double cx = left + rx, cy = top + ry;
    uint32_t fill = 0, px = 0;
    bool brush = BrushPixel(c.dc, fill), pen = PenPixel(c.dc, px);
    for (int y = top; y < bottom; ++y) {
        // Height of the row's centre relative to the middle, scaled so the ellipse's edge is at 1.
        // For (0, 0, 4, 4), row 0 gives -0.75 and a half width of about 1.32, so x0 = 1, x1 = 3
        // and pixels 1 and 2 are covered.
        double dy = (y + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
        if (x1 <= x0) continue;
        if (brush) c.Span(y, x0, x1, fill);
        if (pen) {
            c.Plot(x0, y, px);
            c.Plot(x1 - 1, y, px);
        }
    }
    // Near the top and bottom the edge moves several columns per row, so the row pass alone leaves
    // gaps in the outline. This second pass plots by column to close them.
    if (pen)
        for (int x = left; x < right; ++x) {
            double dx = (x + 0.5 - cx) / rx;
            double half = ry * std::sqrt(std::max(0.0, 1.0 - dx * dx));
            int y0 = static_cast<int>(std::lround(cy - half)), y1 = static_cast<int>(std::lround(cy + half));
            if (y1 <= y0) continue;
            c.Plot(x, y0, px);
            c.Plot(x, y1 - 1, px);
        }
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    // Two points are accepted: FillPolygon ignores them, and the outline runs there and back.
    if (!points || count < 2) return FALSE;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return FALSE;
    if (!c.ok) return TRUE;
    std::vector<POINT> pts(points, points + count);
    uint32_t fill = 0, px = 0;
    if (BrushPixel(c.dc, fill)) FillPolygon(c, pts, fill);
    // Drawn after the fill so the outline stays on top; the modulo joins the last point to the
    // first.
    if (PenPixel(c.dc, px))
        for (int i = 0; i < count; ++i)
            Line(c, pts[i].x, pts[i].y, pts[(i + 1) % count].x, pts[(i + 1) % count].y, px);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
    if (width == 0 || height == 0) return TRUE;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(dest, c)) return FALSE;
    if (!c.ok) return TRUE;
    // These operations read no source, so the source handle and its sizes are ignored. Negative
    // sizes extend left or up: x = 10 with width -4 fills columns 6 to 9.
    if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
        uint32_t px = rop == BLACKNESS ? 0 : rop == WHITENESS ? 0xFFFFFF : 0;
        if (rop == PATCOPY && !BrushPixel(c.dc, px)) return TRUE;
        for (int row = 0; row < std::abs(height); ++row)
            c.Span(std::min(y, y + height) + row, std::min(x, x + width), std::max(x, x + width), px);
        return TRUE;
    }
    if (rop != SRCCOPY || sw == 0 || sh == 0) return FALSE;
    // Guards against sizes that would make a huge source copy.
    if (static_cast<int64_t>(std::abs(sw)) * std::abs(sh) > (int64_t{1} << 28)) return FALSE;
    int rx = std::min(sx, sx + sw), ry = std::min(sy, sy + sh), aw = std::abs(sw), ah = std::abs(sh);
    std::vector<uint32_t> pixels;
    std::vector<bool> valid;
    if (!ReadSource(source, rx, ry, aw, ah, pixels, valid)) return FALSE;
    // Negative sizes on both sides cancel out; only differing signs mirror the image.
    bool mirrorX = (width < 0) != (sw < 0), mirrorY = (height < 0) != (sh < 0);
    int dw = std::abs(width), dh = std::abs(height);
    int dx0 = std::min(x, x + width), dy0 = std::min(y, y + height);
    for (int row = 0; row < dh; ++row) {
        // Scales by integer division: 2 source rows over 4 destination rows are picked as 0, 0, 1,
        // 1. The product is taken in 64 bits so large sizes do not overflow.
        int srow = static_cast<int>(static_cast<int64_t>(row) * ah / dh);
        if (mirrorY) srow = ah - 1 - srow;
        for (int col = 0; col < dw; ++col) {
            int scol = static_cast<int>(static_cast<int64_t>(col) * aw / dw);
            if (mirrorX) scol = aw - 1 - scol;
            size_t i = static_cast<size_t>(srow) * aw + scol;
            if (valid[i]) c.Plot(dx0 + col, dy0 + row, pixels[i]);
        }
    }
    return TRUE;
}

// Passing the same size for both sides makes the scale 1 and the signs equal, so nothing is
// stretched or mirrored, even with a negative size.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT) {
    if (!bits || !info) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 ||
        h.biHeight == 0)
        return 0;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    Canvas c;
    if (!Open(handle, c)) return 0;
    // With nothing to draw on, the call still reports the lines it was handed as copied.
    if (!c.ok) return static_cast<int>(scanLines);
    bool topDown = h.biHeight < 0;
    int64_t rows = topDown ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    size_t stride = (static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    int bytesPerPixel = h.biBitCount / 8;
    const auto* data = static_cast<const uint8_t*>(bits);
    // Only the scan lines handed in are read: rows startScan .. startScan + scanLines - 1 of the bitmap
    // (counted from the bottom for bottom-up bitmaps).
    int copied = 0;
    for (DWORD row = 0; row < height; ++row) {
        int64_t srcRow = sy + static_cast<int64_t>(row);  // from the top of the source
        int64_t fromBottom = rows - 1 - srcRow;
        int64_t scan = topDown ? srcRow : fromBottom;
        if (srcRow < 0 || srcRow >= rows || scan < startScan ||
            scan >= static_cast<int64_t>(startScan) + scanLines)
            continue;
        // bits starts at startScan, not at the bitmap's first row. In a 10-row bottom-up bitmap,
        // source row 0 is scan 9; with startScan 8 it is the second line of the buffer.
        const uint8_t* line = data + static_cast<size_t>(scan - startScan) * stride;
        // Counted before the clip test, so rows hidden by the clip are part of the answer.
        ++copied;
        // The columns that lie both in the source row and inside the clip, copied as one run.
        const int64_t destY = static_cast<int64_t>(y) + row + c.t.shift.y;
        if (destY < c.t.clip.top || destY >= c.t.clip.bottom) continue;
        const int64_t destX = static_cast<int64_t>(x) + c.t.shift.x;
        // The limits are columns relative to x. With width 10, an 8-pixel source, sx = 0, destX =
        // -3 and a clip from 0 to 100, first is 3 and last is min(10, 8, 103) = 8, so columns 3 to
        // 7 are copied.
        const int64_t first = std::max({int64_t{0}, -static_cast<int64_t>(sx), c.t.clip.left - destX});
        const int64_t last = std::min(
            {static_cast<int64_t>(width), h.biWidth - static_cast<int64_t>(sx), c.t.clip.right - destX});
        if (first >= last) continue;
        uint32_t* out = c.t.pixels + destY * c.t.stride + destX;
        const uint8_t* p = line + (sx + first) * bytesPerPixel;
        // Source bytes are in B, G, R order, and the fourth byte of a 32-bit pixel is dropped,
        // leaving the top byte zero.
        for (int64_t col = first; col < last; ++col, p += bytesPerPixel)
            out[col] = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16);
        // This loop writes pixels without Plot or Span, so it must record the touched run itself
        // or the change would not be marked dirty.
        c.Touch(RECT{static_cast<LONG>(destX + first), static_cast<LONG>(destY),
                     static_cast<LONG>(destX + last), static_cast<LONG>(destY + 1)});
    }
    return copied;
}

}  // namespace os
