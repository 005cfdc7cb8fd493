// Text output and measurement of the GDI layer.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "os/Gdi.h"
#include "os/GdiObjects.h"
#include "os/PathMapping.h"
#include "os/WindowManager.h"

namespace os {

namespace {
using GdiLock = std::lock_guard<std::recursive_mutex>;

struct Fonts {
    FT_Library library = nullptr;
    bool failed = false;
    std::map<std::tuple<std::string, int, int, int>, FT_Face> faces;
    bool fontconfig = false;
    // Leaves nothing behind at exit (the sanitizer build checks for leaks).
    ~Fonts() {
        for (auto& [key, face] : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        if (fontconfig) FcFini();
    }
};
Fonts& F() {
    static Fonts f;
    return f;
}

// The face for a logical font at its pixel size, or null when no font can be had.
FT_Face FaceFor(const LOGFONTA& lf) {
    Fonts& f = F();
    if (f.failed) return nullptr;
    if (!f.library) {
        if (FT_Init_FreeType(&f.library) != 0 || !FcInit()) {
            f.failed = true;
            return nullptr;
        }
        f.fontconfig = true;
    }
    int size = lf.lfHeight == 0 ? 16 : std::min(std::abs(static_cast<int>(lf.lfHeight)), 512);
    std::string family =
        lf.lfFaceName[0] ? std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof(lf.lfFaceName))) : "Sans";
    auto key = std::make_tuple(family, size, static_cast<int>(lf.lfWeight), static_cast<int>(lf.lfItalic));
    auto it = f.faces.find(key);
    if (it != f.faces.end()) return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, lf.lfWeight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FT_Face face = nullptr;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (FT_New_Face(f.library, reinterpret_cast<const char*>(file), index, &face) != 0)
                face = nullptr;
        }
        FcPatternDestroy(match);
    }
    // A positive height is the cell, a negative one the character height: both are taken as the size.
    if (face) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    f.faces[key] = face;
    return face;
}

FT_Face FaceOf(gdi::DeviceContext* dc) {
    gdi::Object* o = gdi::FindObject(dc->font);
    LOGFONTA lf;
    if (o && o->kind == gdi::Kind::Font) lf = o->font;
    return FaceFor(lf);
}

int Ascent(FT_Face face) {
    return static_cast<int>((face->size->metrics.ascender + 63) >> 6);
}
int Descent(FT_Face face) {
    return static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

int Advance(FT_Face face, unsigned char c) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}
}  // namespace

BOOL GetTextExtentPoint32A(HDC handle, const char* text, int length, SIZE* size) {
    if (!size || length < 0 || (length && !text)) return FALSE;
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    FT_Face face = FaceOf(dc);
    if (!face) return FALSE;
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += Advance(face, static_cast<unsigned char>(text[i]));
    *size = SIZE{width, Ascent(face) + Descent(face)};
    return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics) {
    if (!metrics) return FALSE;
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    FT_Face face = FaceOf(dc);
    if (!face) return FALSE;
    gdi::Object* o = gdi::FindObject(dc->font);
    metrics->tmAscent = Ascent(face);
    metrics->tmDescent = Descent(face);
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    metrics->tmInternalLeading =
        std::max(0L, static_cast<long>(metrics->tmHeight - (face->size->metrics.y_ppem)));
    metrics->tmExternalLeading = 0;
    metrics->tmAveCharWidth = Advance(face, 'x');
    metrics->tmMaxCharWidth = static_cast<LONG>((face->size->metrics.max_advance + 63) >> 6);
    metrics->tmWeight = o && o->kind == gdi::Kind::Font ? o->font.lfWeight : FW_NORMAL;
    return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, const char* text, int length) {
    if (length < 0 || (length && !text)) return FALSE;
    auto wl = wm::Locked();
    GdiLock lock(gdi::Mutex());
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc) return FALSE;
    FT_Face face = FaceOf(dc);
    if (!face) return FALSE;
    gdi::Target t;
    if (!gdi::Resolve(dc, t)) return TRUE;
    int ascent = Ascent(face), height = ascent + Descent(face);
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += Advance(face, static_cast<unsigned char>(text[i]));
    RECT touched{x + t.shift.x, y + t.shift.y, x + t.shift.x + width, y + t.shift.y + height};
    if (dc->bkMode == OPAQUE) {
        uint32_t bk = gdi::PixelFromColor(dc->bkColor);
        RECT r;
        if (IntersectRect(&r, &touched, &t.clip))
            for (int row = r.top; row < r.bottom; ++row)
                std::fill_n(t.pixels + row * t.stride + r.left, r.right - r.left, bk);
    }
    uint32_t ink = gdi::PixelFromColor(dc->textColor);
    int penX = x + t.shift.x, baseline = y + t.shift.y + ascent;
    for (int i = 0; i < length; ++i) {
        if (FT_Load_Char(face, static_cast<unsigned char>(text[i]), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            int py = baseline - g->bitmap_top + static_cast<int>(row);
            if (py < t.clip.top || py >= t.clip.bottom) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = penX + g->bitmap_left + static_cast<int>(col);
                if (px < t.clip.left || px >= t.clip.right) continue;
                unsigned a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                if (!a) continue;
                uint32_t& d = t.pixels[py * t.stride + px];
                uint32_t out = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    unsigned dc8 = (d >> shift) & 0xFF, ic = (ink >> shift) & 0xFF;
                    out |= ((ic * a + dc8 * (255 - a) + 127) / 255) << shift;
                }
                d = out;
            }
        }
        penX += static_cast<int>((g->advance.x + 32) >> 6);
    }
    IntersectRect(&touched, &touched, &t.clip);
    gdi::MarkDirty(dc, touched);
    return TRUE;
}

int AddFontResourceExA(const char* internalPath, DWORD, void*) {
    std::string native;
    if (!internalPath || !ToNativePath(internalPath, native)) return 0;
    GdiLock lock(gdi::Mutex());
    if (!FcInit()) return 0;
    F().fontconfig = true;
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(native.c_str())) ? 1 : 0;
}

}  // namespace os
