// Text output, measurement and fonts of the GDI layer.
#include <algorithm>
#include <cstring>
#include <string>

#include "os/FontFaces.h"
#include "os/Gdi.h"
#include "os/GdiObjects.h"
#include "os/PathMapping.h"
#include "os/WindowManager.h"

namespace os {

namespace {
using GdiLock = std::lock_guard<std::recursive_mutex>;

// The reference may point into the GDI object itself, so the caller must hold the GDI lock for as
// long as it uses the result. A handle that finds nothing, or finds an object that is not a font,
// gives the shared default.
const LOGFONTA& LogicalFontOf(gdi::DeviceContext* dc) {
    static const LOGFONTA kDefault;
    gdi::Object* o = gdi::FindObject(dc->font);
    return o && o->kind == gdi::Kind::Font ? o->font : kDefault;
}

// The cast to unsigned char matters for bytes from 128 up: where char is signed, 0xE9 would reach
// the font lookup as -23 instead of 233.
int TextWidth(const fonts::Face& face, const char* text, int length) {
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += fonts::Advance(face, static_cast<unsigned char>(text[i]));
    return width;
}

// Where text goes: a window surface or a 32-bit bitmap (through the shared drawing target), or a 24-bit
// memory bitmap, which the shared target does not cover.
struct TextTarget {
    // Clip and shift are valid for both kinds of target; pixels and stride only while rows24 is
    // null.
    gdi::Target t;
    // Points at the top row of the picture, and doubles as the switch: non-null sends Get and Put
    // down the 24-bit path.
    uint8_t* rows24 = nullptr;
    // Bytes from one row to the one below it, negative for a bottom-up bitmap.
    ptrdiff_t stride24 = 0;

    // Tries the shared target first and falls back to a 24-bit bitmap. False means there is
    // nothing to draw on or the clip leaves no pixel.
    bool Resolve(gdi::DeviceContext* dc) {
        if (gdi::Resolve(dc, t)) return true;
        if (dc->window) return false;
        gdi::Object* b = gdi::FindObject(dc->bitmap);
        if (!b || b->kind != gdi::Kind::Bitmap || !b->bits || b->bitCount != 24) return false;
        t.width = b->bitmapWidth;
        t.height = b->bitmapHeight;
        const ptrdiff_t stride = static_cast<ptrdiff_t>(b->stride);
        // A bottom-up bitmap keeps its top row last in memory. With 4 rows of 12 bytes, row 0
        // starts at byte 36 and the step is -12, so row 3 lands on byte 0.
        rows24 = b->topDown ? b->bits.get() : b->bits.get() + stride * (t.height - 1);
        stride24 = b->topDown ? stride : -stride;
        RECT bounds{0, 0, t.width, t.height};
        RECT clip = dc->clipSet ? dc->clip : bounds;
        // Get and Put do no range checks, so the clip must be cut to the bitmap here; a clip
        // region reaching past the edge would otherwise let writes leave the buffer.
        if (!IntersectRect(&t.clip, &clip, &bounds)) return false;
        // With an origin of 10, a logical x of 25 lands on pixel 15.
        t.shift = POINT{-dc->origin.x, -dc->origin.y};
        return true;
    }
    // Surface coordinates, inside the clip.
    uint32_t Get(int x, int y) const {
        // This stride counts pixels, while stride24 counts bytes.
        if (!rows24) return t.pixels[y * t.stride + x];
        const uint8_t* p = rows24 + y * stride24 + x * 3;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    void Put(int x, int y, uint32_t pixel) {
        if (!rows24) {
            t.pixels[y * t.stride + x] = pixel;
            return;
        }
        uint8_t* p = rows24 + y * stride24 + x * 3;
        p[0] = static_cast<uint8_t>(pixel);
        p[1] = static_cast<uint8_t>(pixel >> 8);
        p[2] = static_cast<uint8_t>(pixel >> 16);
    }
    // Right and bottom edges are exclusive. The rectangle may lie partly or wholly outside the
    // clip.
    void Fill(const RECT& r, uint32_t pixel) {
        RECT c;
        if (!IntersectRect(&c, &r, &t.clip)) return;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x)
                Put(x, y, pixel);
    }
};

}  // namespace

// Uses the same width and height sums as TextOutA, so the measured size is the box that TextOutA
// paints. Empty text succeeds, even with a null pointer, with width 0 and the full line height.
BOOL GetTextExtentPoint32A(HDC handle, const char* text, int length, SIZE* size) {
    if (!size || length < 0 || (length && !text)) return FALSE;
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    const fonts::Face face = fonts::FaceFor(LogicalFontOf(dc));
    if (!face.Valid()) return FALSE;
    *size = SIZE{TextWidth(face, text, length), fonts::Ascent(face) + fonts::Descent(face)};
    return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
    if (!metrics) return FALSE;
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    const LOGFONTA& lf = LogicalFontOf(dc);
    const fonts::Face face = fonts::FaceFor(lf);
    if (!face.Valid()) return FALSE;
    metrics->tmAscent = fonts::Ascent(face);
    metrics->tmDescent = fonts::Descent(face);
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // The part of the cell height beyond the em size, never below 0: ascent 15 and descent 4 at 16
    // pixels per em give 3. The fixed test face answers without touching the FreeType face.
    metrics->tmInternalLeading =
        face.testFixed
            ? 0
            : std::max(0L, static_cast<long>(metrics->tmHeight - (face.face->size->metrics.y_ppem)));
    metrics->tmExternalLeading = 0;
    metrics->tmAveCharWidth = fonts::Advance(face, 'x');
    // FreeType gives max_advance in 1/64 pixel; adding 63 rounds up, so 577 becomes 10 pixels.
    metrics->tmMaxCharWidth = face.testFixed
                                  ? fonts::kTestFixedAdvance
                                  : static_cast<LONG>((face.face->size->metrics.max_advance + 63) >> 6);
    // A weight of 0 in a LOGFONT means "don't care" and is reported as normal.
    metrics->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    return TRUE;
}

// The point (x, y) is the top left corner of the text cell, not the baseline. Painting goes
// background, glyphs, then bars, because each step draws over the one before.
BOOL TextOutA(HDC handle, int x, int y, const char* text, int length) {
    if (length < 0 || (length && !text)) return FALSE;
    // Taken before the GDI lock; code that needs both must keep this order, or two threads can
    // block each other for good.
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    const LOGFONTA& lf = LogicalFontOf(dc);
    const fonts::Face face = fonts::FaceFor(lf);
    if (!face.Valid()) return FALSE;
    TextTarget target;
    // A target with no visible pixel counts as success, not as an error.
    if (!target.Resolve(dc)) return TRUE;
    const gdi::Target& t = target.t;
    const int ascent = fonts::Ascent(face), height = ascent + fonts::Descent(face);
    const int width = TextWidth(face, text, length);
    const int left = x + t.shift.x, top = y + t.shift.y, baseline = top + ascent;
    RECT touched{left, top, left + width, top + height};
    if (dc->bkMode == OPAQUE) target.Fill(touched, gdi::PixelFromColor(dc->bkColor));
    const uint32_t ink = gdi::PixelFromColor(dc->textColor);
    int penX = left;
    // The test face draws a solid box for each byte above 32, one pixel in from the left, top and
    // right of its cell and ending at the baseline. Other bytes only move the pen.
    if (face.testFixed) {
        for (int i = 0; i < length; ++i, penX += fonts::kTestFixedAdvance)
            if (static_cast<unsigned char>(text[i]) > 32)
                target.Fill(RECT{penX + 1, top + 1, penX + fonts::kTestFixedAdvance - 1, baseline}, ink);
        // Keeps the FreeType loop below from running. The bars still get their full length, as
        // width is already computed.
        length = 0;
    }
    for (int i = 0; i < length; ++i) {
        if (!fonts::LoadGlyph(face, static_cast<unsigned char>(text[i]), true)) continue;
        // FreeType reuses this one slot for every glyph of the face, so the bitmap must be used up
        // before the next load.
        FT_GlyphSlot g = face.face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const bool bits = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        for (unsigned row = 0; row < bm.rows; ++row) {
            // bitmap_top counts upward from the baseline while y grows downward: baseline 20 and
            // bitmap_top 12 put row 0 at y 8.
            const int py = baseline - g->bitmap_top + static_cast<int>(row);
            if (py < t.clip.top || py >= t.clip.bottom) continue;
            // The cast makes the product signed; a negative pitch multiplied by an unsigned row
            // would wrap.
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = penX + g->bitmap_left + static_cast<int>(col);
                if (px < t.clip.left || px >= t.clip.right) continue;
                // Monochrome bitmaps hold 8 pixels a byte, highest bit first: column 10 is bit 5
                // of byte 1. Either format ends up as coverage from 0 to 255.
                const unsigned a = bits ? ((src[col >> 3] >> (7 - (col & 7))) & 1) * 255 : src[col];
                if (!a) continue;
                const uint32_t d = target.Get(px, py);
                uint32_t out = 0;
                // Blends each 8-bit channel by coverage, with 127 added to round to nearest: ink
                // 200 over 100 at coverage 128 gives 38427 / 255 = 150. The top 8 bits of the
                // result stay 0.
                for (int shift = 0; shift < 24; shift += 8) {
                    const unsigned dc8 = (d >> shift) & 0xFF, ic = (ink >> shift) & 0xFF;
                    out |= ((ic * a + dc8 * (255 - a) + 127) / 255) << shift;
                }
                target.Put(px, py, out);
            }
        }
        // Rounds 1/64 pixels to the nearest whole pixel: 600 becomes 9.
        penX += static_cast<int>((g->advance.x + 32) >> 6);
    }
    // Underline and strike-out: bars of the face's underline thickness across the text.
    const int bar = face.testFixed
                        ? 1
                        : std::max(1, static_cast<int>(FT_MulFix(face.face->underline_thickness,
                                                                 face.face->size->metrics.y_scale) >>
                                                       6));
    if (face.underline) {
        // FreeType gives a negative position for a line below the baseline, so the sign is turned;
        // the bar starts at least one pixel down.
        const int at =
            baseline + (face.testFixed
                            ? 1
                            : std::max(1, static_cast<int>(-FT_MulFix(face.face->underline_position,
                                                                      face.face->size->metrics.y_scale) >>
                                                           6)));
        target.Fill(RECT{left, at, left + width, at + bar}, ink);
    }
    if (face.strikeOut) {
        // Three tenths of the ascent above the baseline: 4 rows for an ascent of 15.
        const int at = baseline - ascent * 3 / 10;
        target.Fill(RECT{left, at, left + width, at + bar}, ink);
    }
    IntersectRect(&touched, &touched, &t.clip);
    if (!target.rows24) gdi::MarkDirty(dc, touched);
    return TRUE;
}

int AddFontResourceExA(const char* internalPath, DWORD, void*) {
    std::string native;
    if (!internalPath || !ToNativePath(internalPath, native)) return 0;
    GdiLock lock(gdi::Mutex());
    return fonts::AddPrivateFont(ResolveNativeCase(native)) ? 1 : 0;
}

int EnumFontFamiliesExA(HDC handle, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM data, DWORD) {
    if (!font || !callback) return 0;
    // Filled under the lock but walked after its release, so a slow callback does not hold up
    // other threads' GDI calls.
    std::vector<fonts::FaceEntry> faces;
    {
        GdiLock lock(gdi::Mutex());
        if (!gdi::FindDC(handle)) return 0;
        // A name that fills the whole array may have no terminating zero, so the length is bounded
        // by the array.
        faces = fonts::ListFaces(
            std::string(font->lfFaceName, strnlen(font->lfFaceName, sizeof(font->lfFaceName))));
    }
    // Returned as it is when no face passes the character set filter; otherwise the last
    // callback's answer is returned, and 0 ends the walk early.
    int answer = 1;
    for (const fonts::FaceEntry& f : faces) {
        if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != f.charSet) continue;
        ENUMLOGFONTEXA e;
        e.elfLogFont.lfWeight = f.weight;
        e.elfLogFont.lfItalic = f.italic;
        e.elfLogFont.lfCharSet = f.charSet;
        std::strncpy(e.elfLogFont.lfFaceName, f.family.c_str(), sizeof(e.elfLogFont.lfFaceName) - 1);
        std::strncpy(e.elfFullName, (f.family + " " + f.style).c_str(), sizeof(e.elfFullName) - 1);
        std::strncpy(e.elfStyle, f.style.c_str(), sizeof(e.elfStyle) - 1);
        std::strncpy(e.elfScript, f.charSet == 0 ? "Western" : "Symbol", sizeof(e.elfScript) - 1);
        TEXTMETRICA metrics;
        metrics.tmWeight = f.weight;
        answer = callback(&e.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
        if (answer == 0) break;
    }
    return answer;
}

// The answers are the same for every known DC; an unknown DC or index gives 0.
int GetDeviceCaps(HDC handle, int index) {
    GdiLock lock(gdi::Mutex());
    if (!gdi::FindDC(handle)) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        default:
            return 0;
    }
}

}  // namespace os
