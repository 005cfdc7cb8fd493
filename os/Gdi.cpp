/*
 * Keeps the pens, brushes, fonts, bitmaps, regions and device contexts behind GDI handles, and
 * draws pixels straight into memory. A handle is a key into shared tables guarded by one mutex;
 * drawing calls look up the DC, let Resolve turn it into a pixel target with a clip and a shift,
 * write there and record the touched rectangle. ReleaseDC then passes that rectangle to the window
 * manager. Code that needs window records as well takes the window lock first and the GDI mutex
 * second; keep that order, or two threads can deadlock. Regions are single rectangles, and
 * scrolling moves pixels in the top-level window's surface.
 */
#include "os/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "os/GdiObjects.h"
#include "os/Window.h"
#include "os/WindowManager.h"

namespace os {
namespace gdi {

namespace {
// Objects and device contexts are looked up on every draw and text measure, by handle alone: hashed, a
// look-up does not walk a tree of every font and bitmap made.
struct Tables {
    // FindObject hands out pointers into this map. They survive insertions and rehashing, but not
    // the erasure of their own entry.
    std::unordered_map<uintptr_t, Object> objects;
    std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> dcs;
    // One counter serves both maps, so an object and a DC do not share a handle. It only moves
    // forward, 0x100000 then 0x100010 and so on, so a deleted handle finds nothing instead of a
    // newer object.
    uintptr_t next = 0x100000;
    // Handles by stock index, filled on first request, so asking twice gives the same handle.
    std::map<int, HGDIOBJ> stock;
    std::map<int, HGDIOBJ> sysBrushes;
};

Tables& T() {
    static Tables t;
    return t;
}

// Builds the object on first use and caches its handle; an unknown index gives null and is not
// cached. The mutex must be held, as the tables are read and changed here.
HGDIOBJ Stock(int which) {
    Tables& t = T();
    auto it = t.stock.find(which);
    if (it != t.stock.end()) return it->second;
    Object o;
    o.stock = true;
    switch (which) {
        case WHITE_BRUSH:
            o.color = 0xFFFFFF;
            break;
        case LTGRAY_BRUSH:
            o.color = 0xC0C0C0;
            break;
        case GRAY_BRUSH:
            o.color = 0x808080;
            break;
        case DKGRAY_BRUSH:
            o.color = 0x404040;
            break;
        case BLACK_BRUSH:
            o.color = 0;
            break;
        case NULL_BRUSH:
            // Style 1 marks the brush that paints nothing: FillRect tests for it and reports
            // success without touching a pixel.
            o.style = 1;
            break;
        case WHITE_PEN:
            o.kind = Kind::Pen;
            o.color = 0xFFFFFF;
            break;
        case BLACK_PEN:
            o.kind = Kind::Pen;
            break;
        case NULL_PEN:
            o.kind = Kind::Pen;
            o.style = PS_NULL;
            break;
        case SYSTEM_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT:
            o.kind = Kind::Font;
            o.style = which;
            // FaceFor takes the absolute height as the pixel size, so -11 gives 11 pixels and 16
            // gives 16.
            o.font.lfHeight = which == DEFAULT_GUI_FONT ? -11 : 16;
            std::strcpy(o.font.lfFaceName, which == SYSTEM_FIXED_FONT ? "Monospace" : "Sans");
            break;
        default:
            return nullptr;
    }
    // The brush cases above set only colour or style; their kind is filled in here, by index
    // range.
    if (which >= WHITE_BRUSH && which <= NULL_BRUSH) o.kind = Kind::Brush;
    HGDIOBJ h = NewObject(o);
    t.stock[which] = h;
    return h;
}
}  // namespace

HGDIOBJ NewObject(const Object& o) {
    Tables& t = T();
    uintptr_t h = t.next;
    t.next += 0x10;
    t.objects[h] = o;
    return reinterpret_cast<HGDIOBJ>(h);
}

// The table owns the DC from here on; erasing its entry destroys it.
HDC NewDC(std::unique_ptr<DeviceContext> dc) {
    Tables& t = T();
    uintptr_t h = t.next;
    t.next += 0x10;
    t.dcs[h] = std::move(dc);
    return reinterpret_cast<HDC>(h);
}

// Drops the DC only: nothing is presented and no selection count goes down, unlike ReleaseDC.
void EraseDC(HDC dc) {
    T().dcs.erase(reinterpret_cast<uintptr_t>(dc));
}

// Recursive, so a thread that already holds it may call a function that locks it again.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}

Object* FindObject(HGDIOBJ handle) {
    auto& objects = T().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects.end() ? nullptr : &it->second;
}

DeviceContext* FindDC(HDC dc) {
    auto& dcs = T().dcs;
    auto it = dcs.find(reinterpret_cast<uintptr_t>(dc));
    return it == dcs.end() ? nullptr : it->second.get();
}

// Fills the target with the address of the first visible row, the distance between rows, the clip
// in target coordinates and the shift from the caller's coordinates. False means there is nowhere
// to draw, which includes a clip that leaves no pixel; the target may then be half filled and must
// not be used.
bool Resolve(DeviceContext* dc, Target& target) {
    if (!dc->window) {
        // A memory DC draws into its selected 32-bit bitmap.
        Object* b = FindObject(dc->bitmap);
        if (!b || b->kind != Kind::Bitmap || !b->bits || b->bitCount != 32) return false;
        target.width = b->bitmapWidth;
        target.height = b->bitmapHeight;
        // The stride is in bytes, the target counts 32-bit pixels. For a bottom-up bitmap 4 pixels
        // wide and 3 high, row 0 starts at base + 8 and the row step is -4, so row 2 lands on
        // base.
        ptrdiff_t rowPixels = static_cast<ptrdiff_t>(b->stride / 4);
        auto* base = reinterpret_cast<uint32_t*>(b->bits.get());
        // Bottom-up rows: the first visible row is the last one in memory.
        target.pixels = b->topDown ? base : base + rowPixels * (target.height - 1);
        target.stride = b->topDown ? rowPixels : -rowPixels;
        RECT bounds{0, 0, target.width, target.height};
        RECT clip = dc->clipSet ? dc->clip : bounds;
        // Cutting the clip to the bitmap is what keeps later pixel writes inside its memory, since
        // the drawing calls test against this clip alone.
        if (!IntersectRect(&target.clip, &clip, &bounds)) return false;
        target.shift = POINT{-dc->origin.x, -dc->origin.y};
        return true;
    }
    wm::WindowRecord* w = wm::Find(dc->window);
    if (!w) return false;
    // Child windows have no pixels of their own here: drawing goes to the surface of the top-level
    // window, which may still be empty.
    wm::WindowRecord* top = wm::TopLevelOf(w);
    if (!top || top->surface.empty()) return false;
    // This points into the window's surface, so the drawing calls keep the window lock until their
    // last pixel access.
    target.pixels = top->surface.data();
    target.width = top->surfaceWidth;
    target.height = top->surfaceHeight;
    target.stride = top->surfaceWidth;
    RECT bounds{0, 0, target.width, target.height};
    // Used without testing clipSet, because GetDC gives a window DC its clip at creation, already
    // in top-level coordinates.
    RECT clip = dc->clip;
    if (!IntersectRect(&target.clip, &clip, &bounds)) return false;
    // With the window at (30, 40) in its top-level and an origin of (5, 0), the caller's (10, 10)
    // becomes (35, 50).
    target.shift = POINT{dc->offset.x - dc->origin.x, dc->offset.y - dc->origin.y};
    return true;
}

size_t LiveDeviceContexts() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return T().dcs.size();
}

// Takes a rectangle in target coordinates and grows one bounding box: pixels marked at (0, 0) and
// (9, 9) make the box 0, 0, 10, 10. Empty rectangles are dropped so that they do not set the flag.
void MarkDirty(DeviceContext* dc, const RECT& r) {
    if (IsRectEmpty(&r)) return;
    if (dc->hasDirty)
        UnionRect(&dc->dirty, &dc->dirty, &r);
    else
        dc->dirty = r;
    dc->hasDirty = true;
}

}  // namespace gdi

using gdi::DeviceContext;

namespace {
using GdiLock = std::lock_guard<std::recursive_mutex>;

// Sends the collected box to the window manager; a DC without a window has nothing to present. The
// flag is cleared even when the window has gone, so the same box is not sent twice.
void Present(DeviceContext* dc) {
    if (!dc->hasDirty || !dc->window) return;
    wm::WindowRecord* w = wm::Find(dc->window);
    if (w) wm::PresentRect(wm::TopLevelOf(w), dc->dirty);
    dc->hasDirty = false;
}

void Unselect(HGDIOBJ h) {
    // Null and deleted handles are passed over. The test for a positive count matters because
    // GetDC puts stock objects in a DC without counting them, and ReleaseDC still comes through
    // here for them.
    if (gdi::Object* o = gdi::FindObject(h))
        if (o->selectedIn > 0) --o->selectedIn;
}
}  // namespace

HDC GetDC(HWND window) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    // Without a window the DC is not tied to any surface, and Resolve looks for a selected bitmap
    // instead.
    if (!window) return gdi::NewDC(std::make_unique<DeviceContext>());
    wm::WindowRecord* w = wm::Find(window);
    if (!w) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    // Offset and clip are taken as they stand at this call and stored in top-level coordinates,
    // the ones Resolve draws in.
    dc->offset = wm::OffsetInTopLevel(w);
    dc->clip = wm::ClipInTopLevel(w);
    dc->clipSet = true;
    dc->pen = gdi::Stock(BLACK_PEN);
    dc->brush = gdi::Stock(WHITE_BRUSH);
    dc->font = gdi::Stock(SYSTEM_FONT);
    return gdi::NewDC(std::move(dc));
}

// The window argument is ignored; the handle alone decides, and an unknown one answers 0.
int ReleaseDC(HWND, HDC handle) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return 0;
    // Must come before the erase below, which destroys the DC together with its dirty box.
    Present(dc);
    // Giving up the selections lets DeleteObject remove these objects afterwards.
    Unselect(dc->pen);
    Unselect(dc->brush);
    Unselect(dc->font);
    Unselect(dc->bitmap);
    gdi::T().dcs.erase(reinterpret_cast<uintptr_t>(handle));
    return 1;
}

HWND WindowFromDC(HDC handle) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    return dc ? dc->window : nullptr;
}

HGDIOBJ GetStockObject(int which) {
    GdiLock lock(gdi::Mutex());
    return gdi::Stock(which);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    GdiLock lock(gdi::Mutex());
    gdi::Object o;
    o.kind = gdi::Kind::Pen;
    o.style = style;
    // A width of 0 or less is stored as 1.
    o.width = std::max(1, width);
    o.color = color & 0x00FFFFFF;
    return static_cast<HPEN>(gdi::NewObject(o));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiLock lock(gdi::Mutex());
    gdi::Object o;
    o.kind = gdi::Kind::Brush;
    o.color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(gdi::NewObject(o));
}

// The object's kind picks the slot, and the previous handle is returned so the caller can put it
// back. Null means an unknown handle or a region, which has no slot in a DC.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    gdi::Object* o = gdi::FindObject(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
        case gdi::Kind::Pen:
            slot = &dc->pen;
            break;
        case gdi::Kind::Brush:
            slot = &dc->brush;
            break;
        case gdi::Kind::Font:
            slot = &dc->font;
            break;
        case gdi::Kind::Bitmap:
            slot = &dc->bitmap;
            break;
        case gdi::Kind::Region:
            return nullptr;
    }
    HGDIOBJ old = *slot;
    // Selecting what is already there leaves the count alone.
    if (old == object) return old;
    Unselect(old);
    // This count is what makes DeleteObject refuse an object still in use; it goes up once for
    // each DC that takes the object.
    ++o->selectedIn;
    *slot = object;
    return old;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = gdi::FindObject(object);
    // Tested before the stock flag, so a stock object counted as selected also answers FALSE.
    if (!o || o->selectedIn > 0) return FALSE;
    // Reports success but keeps the object, since the cached handle goes on being given out.
    if (o->stock) return TRUE;
    gdi::T().objects.erase(reinterpret_cast<uintptr_t>(object));
    return TRUE;
}

namespace {
// Replaces one colour or mode of the DC and answers the previous value (invalid without a DC).
template <typename T>
T ExchangeField(HDC handle, T DeviceContext::*field, T value, T invalid) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return invalid;
    T old = dc->*field;
    dc->*field = value;
    return old;
}

template <typename T>
T ReadField(HDC handle, T DeviceContext::*field, T invalid) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    return dc ? dc->*field : invalid;
}
}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) {
    // Clearing the top byte keeps a stored colour from ever equalling CLR_INVALID, so that answer
    // can only mean a missing DC.
    return ExchangeField(dc, &DeviceContext::bkColor, color & 0x00FFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return ReadField(dc, &DeviceContext::bkColor, CLR_INVALID);
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return ExchangeField(dc, &DeviceContext::textColor, color & 0x00FFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return ReadField(dc, &DeviceContext::textColor, CLR_INVALID);
}
int SetBkMode(HDC dc, int mode) {
    return ExchangeField(dc, &DeviceContext::bkMode, mode, 0);
}

BOOL SetWindowOrgEx(HDC handle, int x, int y, POINT* previous) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->origin;
    // The origin is subtracted when drawing: with x at 100, the caller's 120 lands 20 pixels in. A
    // clip already set does not move with it, being held in target coordinates.
    dc->origin = POINT{x, y};
    return TRUE;
}

BOOL GetWindowOrgEx(HDC handle, POINT* origin) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc || !origin) return FALSE;
    *origin = dc->origin;
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    gdi::Target t;
    if (!dc || !gdi::Resolve(dc, t)) return CLR_INVALID;
    POINT p{x + t.shift.x, y + t.shift.y};
    // The clip lies within the target, so passing this test also proves the index below is in
    // range. The right and bottom edges count as outside.
    if (!PtInRect(&t.clip, p)) return CLR_INVALID;
    t.pixels[p.y * t.stride + p.x] = gdi::PixelFromColor(color);
    gdi::MarkDirty(dc, RECT{p.x, p.y, p.x + 1, p.y + 1});
    return color & 0x00FFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    // Works because SetPixel returns a drawn colour without its top byte, which cannot be
    // CLR_INVALID.
    return SetPixel(dc, x, y, color) == CLR_INVALID ? FALSE : TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    gdi::Target t;
    if (!dc || !gdi::Resolve(dc, t)) return CLR_INVALID;
    POINT p{x + t.shift.x, y + t.shift.y};
    if (!PtInRect(&t.clip, p)) return CLR_INVALID;
    return gdi::ColorFromPixel(t.pixels[p.y * t.stride + p.x]);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    if (!rect) return 0;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    gdi::Object* b = gdi::FindObject(brush);
    gdi::Target t;
    if (!dc || !b || b->kind != gdi::Kind::Brush) return 0;
    // From here on the call counts as successful even when nothing is painted: a null brush, no
    // target or a rectangle outside the clip all answer 1. Only bad arguments answer 0.
    if (b->style == 1 || !gdi::Resolve(dc, t)) return 1;
    RECT r = *rect;
    OffsetRect(&r, t.shift.x, t.shift.y);
    // Without this the fill would run past the rows or the surface. Columns 10 to 20 with a shift
    // of 5 become 15 to 25, and a clip ending at 18 leaves 3 pixels a row.
    if (!IntersectRect(&r, &r, &t.clip)) return 1;
    uint32_t px = gdi::PixelFromColor(b->color);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(t.pixels + y * t.stride + r.left, r.right - r.left, px);
    gdi::MarkDirty(dc, r);
    return 1;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    GdiLock lock(gdi::Mutex());
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return GDI_ERROR_REGION;
    RECT r{left, top, right, bottom};
    // The rectangle arrives in the caller's coordinates and is stored in target coordinates, so a
    // later change of origin does not disturb it.
    OffsetRect(&r, dc->offset.x - dc->origin.x, dc->offset.y - dc->origin.y);
    // An existing clip can only shrink here. Once it is empty, Resolve fails and the DC draws
    // nothing.
    if (dc->clipSet)
        IntersectRect(&dc->clip, &dc->clip, &r);
    else
        dc->clip = r;
    dc->clipSet = true;
    return IsRectEmpty(&dc->clip) ? NULLREGION : SIMPLEREGION;
}

// Fixed colours, with light grey for any index not listed.
COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        default:
            return RGB(192, 192, 192);
    }
}

HBRUSH GetSysColorBrush(int index) {
    GdiLock lock(gdi::Mutex());
    auto& sys = gdi::T().sysBrushes;
    auto it = sys.find(index);
    if (it != sys.end()) return static_cast<HBRUSH>(it->second);
    gdi::Object o;
    o.kind = gdi::Kind::Brush;
    // Marked as stock so that DeleteObject leaves it alone; otherwise the cache would keep
    // returning a handle that no longer finds a brush.
    o.stock = true;
    o.color = GetSysColor(index);
    HGDIOBJ h = gdi::NewObject(o);
    sys[index] = h;
    return static_cast<HBRUSH>(h);
}

}  // namespace os

namespace os {

namespace {
// Null for handles of another kind as well as unknown ones. Call it with the mutex held, and use
// the result only while holding it.
gdi::Object* Region(HRGN h) {
    gdi::Object* o = gdi::FindObject(h);
    return o && o->kind == gdi::Kind::Region ? o : nullptr;
}
int Complexity(const RECT& r) {
    return IsRectEmpty(&r) ? NULLREGION : SIMPLEREGION;
}
// Puts the corners in order, so (10, 20, 4, 5) becomes (4, 5, 10, 20). A rectangle without area
// becomes all zeros, the one form in which empty regions are stored.
RECT Normalised(int left, int top, int right, int bottom) {
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (IsRectEmpty(&r)) r = RECT{};
    return r;
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    GdiLock lock(gdi::Mutex());
    gdi::Object o;
    o.kind = gdi::Kind::Region;
    o.rect = Normalised(left, top, right, bottom);
    return static_cast<HRGN>(gdi::NewObject(o));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = Region(region);
    if (!o) return FALSE;
    o->rect = Normalised(left, top, right, bottom);
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* d = Region(destination);
    gdi::Object* ra = Region(a);
    gdi::Object* rb = Region(b);
    // The second source is needed by each mode except RGN_COPY, which may be given none.
    if (!d || !ra || (mode != RGN_COPY && !rb)) return GDI_ERROR_REGION;
    // The result is built apart from the operands, so the destination may be one of the sources.
    RECT r;
    switch (mode) {
        case RGN_AND:
            IntersectRect(&r, &ra->rect, &rb->rect);
            break;
        case RGN_OR:
            // The union is the bounding box: columns 0 to 10 joined with 20 to 30 give 0 to 30,
            // the gap included.
            UnionRect(&r, &ra->rect, &rb->rect);
            break;
        case RGN_XOR:
        case RGN_DIFF: {
            RECT inter;
            IntersectRect(&inter, &ra->rect, &rb->rect);
            r = EqualRect(&inter, &ra->rect) ? RECT{} : ra->rect;
            break;
        }
        case RGN_COPY:
            r = ra->rect;
            break;
        default:
            return GDI_ERROR_REGION;
    }
    // Keeps empty results in the all-zero form that Normalised also produces.
    d->rect = IsRectEmpty(&r) ? RECT{} : r;
    return Complexity(d->rect);
}

int GetRgnBox(HRGN region, RECT* rect) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = Region(region);
    if (!o || !rect) return GDI_ERROR_REGION;
    *rect = o->rect;
    return Complexity(o->rect);
}

BOOL OffsetRgn(HRGN region, int dx, int dy) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = Region(region);
    if (!o) return FALSE;
    // An empty region stays at zero instead of turning into an empty rectangle somewhere else.
    if (!IsRectEmpty(&o->rect)) OffsetRect(&o->rect, dx, dy);
    return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = Region(region);
    return o && PtInRect(&o->rect, POINT{x, y}) ? TRUE : FALSE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    // No region means the whole window, whereas an empty region, handled below, invalidates
    // nothing and only reports whether the window exists.
    if (!region) return InvalidateRect(window, nullptr, erase);
    RECT box;
    if (GetRgnBox(region, &box) == GDI_ERROR_REGION) return FALSE;
    if (IsRectEmpty(&box)) return IsWindow(window);
    return InvalidateRect(window, &box, erase);
}

// Shifts the pixels inside the surface at once, then works out which part of the area has no valid
// content and reports it through the region, the rectangle and, if asked, an invalidation.
// Coordinates are relative to the window; a missing window gives 0.
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
    RECT area, uncovered{};
    {
        auto wl = wm::Locked();
        wm::WindowRecord* w = wm::Find(window);
        if (!w) return 0;
        area = RECT{0, 0, w->width, w->height};
        if (scroll) IntersectRect(&area, &area, scroll);
        if (clip) IntersectRect(&area, &area, clip);
        wm::WindowRecord* top = wm::TopLevelOf(w);
        POINT off = wm::OffsetInTopLevel(w);
        // The same area in surface coordinates, cut to the surface so that the copying below stays
        // inside it.
        RECT surf = area;
        OffsetRect(&surf, off.x, off.y);
        RECT bounds{0, 0, top->surfaceWidth, top->surfaceHeight};
        IntersectRect(&surf, &surf, &bounds);
        int width = surf.right - surf.left, height = surf.bottom - surf.top;
        // A shift as large as the visible area leaves no old pixel to keep, so the copy is
        // skipped.
        if (width > 0 && height > 0 && (std::abs(dx) < width && std::abs(dy) < height)) {
            // Old and new positions overlap, so the rows are read from a snapshot; moving in place
            // could pick up pixels already overwritten.
            std::vector<uint32_t> copy(static_cast<size_t>(width) * height);
            uint32_t* px = top->surface.data();
            for (int y = 0; y < height; ++y)
                std::copy_n(px + static_cast<ptrdiff_t>(surf.top + y) * top->surfaceWidth + surf.left, width,
                            copy.begin() + static_cast<ptrdiff_t>(y) * width);
            for (int y = 0; y < height; ++y) {
                // Each row looks back to where its content came from: with dy of 5, row 5 takes
                // row 0. Rows 0 to 4 have no source and keep their old pixels until repainted.
                int sy = y - dy;
                if (sy < 0 || sy >= height) continue;
                for (int x = 0; x < width; ++x) {
                    int sx = x - dx;
                    if (sx < 0 || sx >= width) continue;
                    px[static_cast<ptrdiff_t>(surf.top + y) * top->surfaceWidth + surf.left + x] =
                        copy[static_cast<size_t>(sy) * width + sx];
                }
            }
            // No DC is involved, so there is no dirty box for ReleaseDC to send and the moved
            // pixels are presented here.
            wm::PresentRect(top, surf);
        }
        // The uncovered strips, as one bounding rectangle of the area.
        if (dx > 0) uncovered = RECT{area.left, area.top, std::min(area.right, area.left + dx), area.bottom};
        // On an area from 0 to 100, dx of -10 uncovers 90 to 100 and dx of 10 uncovers 0 to 10.
        if (dx < 0) uncovered = RECT{std::max(area.left, area.right + dx), area.top, area.right, area.bottom};
        RECT vertical{};
        if (dy > 0) vertical = RECT{area.left, area.top, area.right, std::min(area.bottom, area.top + dy)};
        if (dy < 0) vertical = RECT{area.left, std::max(area.top, area.bottom + dy), area.right, area.bottom};
        // A diagonal scroll uncovers a side strip and a top or bottom strip; their bounding box is
        // the whole area.
        UnionRect(&uncovered, &uncovered, &vertical);
        if (std::abs(dx) >= area.right - area.left || std::abs(dy) >= area.bottom - area.top)
            uncovered = area;
    }
    // The window lock ended with the block above, so this takes the GDI mutex without holding it,
    // and the invalidation below runs outside it too.
    if (update) SetRectRgn(update, uncovered.left, uncovered.top, uncovered.right, uncovered.bottom);
    if (updateRect) *updateRect = uncovered;
    if ((flags & SW_INVALIDATE) && !IsRectEmpty(&uncovered))
        InvalidateRect(window, &uncovered, (flags & SW_ERASE) ? TRUE : FALSE);
    return IsRectEmpty(&uncovered) ? NULLREGION : SIMPLEREGION;
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    GdiLock lock(gdi::Mutex());
    gdi::Object o;
    o.kind = gdi::Kind::Font;
    o.font = *font;
    // The caller's name may fill the array with no end mark; the stored copy is always terminated.
    o.font.lfFaceName[sizeof(o.font.lfFaceName) - 1] = 0;
    return static_cast<HFONT>(gdi::NewObject(o));
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = gdi::FindObject(object);
    // Only fonts are described; any other kind of object answers 0, as does a missing buffer.
    if (!o || o->kind != gdi::Kind::Font || !buffer || size <= 0) return 0;
    // A shorter buffer gets just the leading bytes of the record, and the number copied is
    // returned.
    int n = std::min<int>(size, static_cast<int>(sizeof(LOGFONTA)));
    std::memcpy(buffer, &o->font, static_cast<size_t>(n));
    return n;
}

}  // namespace os
