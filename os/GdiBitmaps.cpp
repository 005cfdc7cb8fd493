/*
 * Creates bitmaps whose pixel memory the caller writes directly, and the windowless contexts meant
 * to hold them. Records are registered in handle tables shared with the other GDI code, so lookups
 * and changes happen under the one recursive GDI mutex. A context's selected handles come back
 * through GetSelectedBitmap, and a bitmap's memory and layout through GetBitmapBits.
 */
#include "os/GdiBitmaps.h"

#include <map>
#include <mutex>
#include <new>

#include "os/GdiObjects.h"

namespace os {

namespace {
using GdiLock = std::lock_guard<std::recursive_mutex>;
constexpr uint64_t kMaxBitmapBytes = uint64_t(1) << 31;

// Palettes do nothing; the contexts' selected palettes are remembered only to answer SelectPalette.
std::map<HDC, HPALETTE>& Palettes() {
    static std::map<HDC, HPALETTE> palettes;
    return palettes;
}
}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || offset) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const WORD count = h.biBitCount;
    if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        !(count == 1 || count == 8 || count == 16 || count == 24 || count == 32))
        return nullptr;
    // Widened before negation, because the most negative LONG has no positive counterpart in 32
    // bits.
    const uint64_t rows = h.biHeight < 0 ? uint64_t(-int64_t(h.biHeight)) : uint64_t(h.biHeight);
    // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 units, so 16 bytes.
    const uint64_t stride = (uint64_t(h.biWidth) * count + 31) / 32 * 4;
    if (stride * rows > kMaxBitmapBytes) return nullptr;
    gdi::Object o;
    o.kind = gdi::Kind::Bitmap;
    o.bits = std::shared_ptr<uint8_t[]>(new (std::nothrow) uint8_t[stride * rows]());
    if (!o.bits) return nullptr;
    o.bitmapWidth = h.biWidth;
    o.bitmapHeight = static_cast<LONG>(rows);
    o.bitCount = count;
    o.topDown = h.biHeight < 0;
    o.stride = stride;
    if (bits) *bits = o.bits.get();
    GdiLock lock(gdi::Mutex());
    return static_cast<HBITMAP>(gdi::NewObject(o));
}

HDC CreateCompatibleDC(HDC) {
    GdiLock lock(gdi::Mutex());
    return gdi::NewDC(std::make_unique<gdi::DeviceContext>());
}

BOOL DeleteDC(HDC handle) {
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    // Window contexts are refused here; only those without a window are destroyed.
    if (!dc || dc->window) return FALSE;
    // Gives up the context's hold on each selected object, since a count left above zero would
    // keep DeleteObject refusing it.
    for (HGDIOBJ h : {dc->pen, dc->brush, dc->font, dc->bitmap})
        if (gdi::Object* o = gdi::FindObject(h))
            if (o->selectedIn > 0) --o->selectedIn;
    Palettes().erase(handle);
    gdi::EraseDC(handle);
    return TRUE;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    GdiLock lock(gdi::Mutex());
    if (!gdi::FindDC(dc)) return nullptr;
    HPALETTE& slot = Palettes()[dc];
    HPALETTE previous = slot;
    slot = palette;
    return previous;
}

// The pointer handed out is borrowed: it takes no share in the memory and the lock ends on return,
// so the bitmap must outlive its use.
bool GetBitmapBits(HBITMAP bitmap, BitmapBits* out) {
    GdiLock lock(gdi::Mutex());
    gdi::Object* o = gdi::FindObject(bitmap);
    if (!o || o->kind != gdi::Kind::Bitmap || !o->bits) return false;
    *out = BitmapBits{o->bits.get(), o->bitmapWidth, o->bitmapHeight, o->bitCount, o->topDown, o->stride};
    return true;
}

HBITMAP GetSelectedBitmap(HDC dc) {
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* context = gdi::FindDC(dc);
    return context ? static_cast<HBITMAP>(context->bitmap) : nullptr;
}

}  // namespace os
