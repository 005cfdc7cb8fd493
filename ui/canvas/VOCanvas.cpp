/*
 * Draws shapes and text into a target image and measures text with platform fonts. Styles are
 * resolved to cached fonts in a state shared by all canvases, and measuring and drawing select
 * those fonts into shared device contexts. Text is drawn as white on black in a coverage buffer,
 * optionally at a larger size and reduced, then used as a mask through which the colour is filled.
 * Finished masks are cached, and the buffer must be black again after each text. Without a target
 * the drawing methods do nothing, while measuring still works.
 */
#include "ui/canvas/VOCanvas.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "image/core/VoDibSection.h"
#include "os/Arithmetic.h"
#include "os/GdiBitmaps.h"
#include "platform/CP_BaseException.h"
#include "ui/canvas/VoCanvasState.h"

namespace {

// Tried in this order, the private family first, because its font file has been registered by the
// time the list is used.
constexpr const char* kFallbackFamilies[] = {VOCanvas::kPrivateFamily, "Arial", "Courier New", "Garamond",
                                             "Georgia"};

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}

// Carries the result out of the enumeration callback through its LPARAM; found means something
// only when any is true.
struct FaceSearch {
    os::LOGFONTA found;
    bool any = false;
};

// Keeps the last "Regular" face of the family.
int TakeRegular(const os::LOGFONTA* font, const os::TEXTMETRICA*, os::DWORD, os::LPARAM data) {
    // For EnumFontFamiliesExA the LOGFONTA is the start of an ENUMLOGFONTEXA, which is where the
    // style name is found.
    const auto* e = reinterpret_cast<const os::ENUMLOGFONTEXA*>(font);
    if (std::strcmp(e->elfStyle, "Regular") == 0) {
        auto* search = reinterpret_cast<FaceSearch*>(data);
        search->found = e->elfLogFont;
        search->any = true;
    }
    // A nonzero result keeps the enumeration going, so a later match replaces an earlier one.
    return 1;
}

bool FindRegularFace(os::HDC dc, const VoString& family, os::LOGFONTA& out) {
    os::LOGFONTA ask;
    ask.lfCharSet = os::DEFAULT_CHARSET;
    std::strncpy(ask.lfFaceName, family.c_str(), sizeof(ask.lfFaceName) - 1);
    FaceSearch search;
    os::EnumFontFamiliesExA(dc, &ask, &TakeRegular, reinterpret_cast<os::LPARAM>(&search), 0);
    // On failure out is left untouched, so a caller can try the next family with the same
    // structure.
    if (search.any) out = search.found;
    return search.any;
}

int CollectRegular(const os::LOGFONTA* font, const os::TEXTMETRICA*, os::DWORD, os::LPARAM data) {
    const auto* e = reinterpret_cast<const os::ENUMLOGFONTEXA*>(font);
    if (std::strcmp(e->elfStyle, "Regular") == 0 && e->elfLogFont.lfCharSet == os::ANSI_CHARSET)
        reinterpret_cast<std::vector<VoString>*>(data)->push_back(e->elfLogFont.lfFaceName);
    return 1;
}

// The channels of two renderings mixed: ((256 - v) x a + v x b) >> 8.
uint8_t Mix(uint8_t a, uint8_t b, uint32_t v) {
    // The weights add up to 256, so the result fits a byte: v = 0 gives a, v = 256 gives b, and
    // 100 with 200 at v = 128 gives 150.
    return static_cast<uint8_t>(((256 - v) * a + v * b) >> 8);
}

}  // namespace

VOCanvas::VOCanvas(VoImage* target, VoView* view) : target_(target), view_(view) {
    CanvasStartUp();
}

void VOCanvas::DrawLine(const VoPoint& from, const VoPoint& to) {
    if (target_) target_->DrawLine(from, to, foreColor_, 0, false, nullptr, 0);
}

void VOCanvas::FillRect(const VoRect& rect) {
    if (target_) target_->FillRect(rect, foreColor_, true, false, nullptr);
}

void VOCanvas::FrameRect(const VoRect& rect) {
    if (target_) target_->FillRect(rect, foreColor_, false, false, nullptr);
}

void VOCanvas::FrameOval(const VoRect& rect) {
    if (target_) target_->DrawOval(rect, foreColor_, false, false, nullptr);
}

void VOCanvas::FillOval(const VoRect& rect) {
    if (target_) target_->DrawOval(rect, foreColor_, true, false, nullptr);
}

// Leaves the font for the style in the shared currentFont, for the caller to select into a device
// context. Without globals or either preference it returns early and currentFont stays what it
// was.
void VOCanvas::SelectTextStyle(const VoTextStyle& style) {
    current_ = style;
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    auto* fontPref = FindPathPreference(g, FourCC("FONT"));
    auto* sizePref = dynamic_cast<VoInt32Preference*>(g->FindPreference(FourCC("FSIZ")));
    if (!fontPref || !sizePref) return;
    // The face comes from the preference, not from the style; an empty preference and "Arial" both
    // end up as the private family.
    VoString face = fontPref->path.empty() ? VoString("Arial") : fontPref->path;
    if (face == "Arial") face = kPrivateFamily;
    VoTextStyle working = style;
    working.face = face;
    // The size preference is an offset: style size 12 with preference 2 gives 14.
    working.size = style.size + static_cast<float>(sizePref->GetValue());

    vo_canvas::State& s = vo_canvas::Get();
    // The search uses the style after the preferences are applied, so a changed preference finds
    // or makes another font. Scales, orientation and tracking are left out because they do not
    // enter the platform font.
    for (const auto& [cached, font] : s.fontCache)
        if (cached.face == working.face && cached.faceFlags == working.faceFlags &&
            cached.size == working.size) {
            s.currentFont = font;
            return;
        }

    description_ = os::LOGFONTA();
    // The private font file is added only when the wanted family has no regular face, and only
    // once, as the flag is shared. If no fallback is found either, description_ keeps its default
    // values and the platform picks a font.
    if (!FindRegularFace(s.memoryDC, face, description_)) {
        if (!s.privateFontAdded) {
            // The private font comes from the program's own folder, never the current one.
            os::AddFontResourceExA((g->GetBaseFolder() + kPrivateFontFile).c_str(), os::FR_PRIVATE, nullptr);
            s.privateFontAdded = true;
        }
        for (const char* family : kFallbackFamilies)
            if (FindRegularFace(s.memoryDC, family, description_)) break;
    }
    // A negative height asks for the character height without internal leading. Size 12 at 96 dots
    // per inch gives -16; a fraction of the size is dropped first, so 12.9 counts as 12.
    description_.lfHeight =
        -os::MulDiv(Trunc(working.size), os::GetDeviceCaps(s.memoryDC, os::LOGPIXELSY), 72);
    // Zero lets the platform choose the width that suits the height, instead of keeping the width
    // of the enumerated face.
    description_.lfWidth = 0;
    description_.lfWeight = working.faceFlags & VoTextStyle::kBold ? os::FW_BOLD : 0;
    description_.lfItalic = working.faceFlags & VoTextStyle::kItalic ? 1 : 0;
    description_.lfUnderline = working.faceFlags & VoTextStyle::kUnderline ? 1 : 0;
    description_.lfStrikeOut = working.faceFlags & VoTextStyle::kStrikeOut ? 1 : 0;
    // The canvas smooths by its own supersampling: the platform draws 1-bit glyphs.
    description_.lfQuality = os::NONANTIALIASED_QUALITY;
    os::HFONT font = os::CreateFontIndirectA(&description_);
    if (!font) throw CP_MemoryException(__FILE__, __LINE__);
    // The handle stays in the cache for later calls, so callers must not delete it.
    s.fontCache.emplace_back(working, font);
    s.currentFont = font;
}

// Measures with whatever font is selected into the memory context, so the caller selects it first.
CP_Size VOCanvas::Extent(const VoString& text, bool vertical) {
    vo_canvas::State& s = vo_canvas::Get();
    os::SIZE size{0, 0};
    if (!vertical) {
        os::GetTextExtentPoint32A(s.memoryDC, text.data(), static_cast<int>(text.size()), &size);
        return CP_Size(static_cast<int16_t>(size.cx), static_cast<int16_t>(size.cy));
    }
    int32_t width = 0, height = 0;
    for (char c : text) {
        os::SIZE one{0, 0};
        os::GetTextExtentPoint32A(s.memoryDC, &c, 1, &one);
        width = std::max<int32_t>(width, one.cx);
        // Each character adds nine tenths of its height, cut at every step: three of height 16
        // give 14, 28, 42. RenderCoverage advances the same way, and the two must agree or the
        // text would not fit its extent.
        height = Trunc(static_cast<float>(height) + static_cast<float>(one.cy) * 0.9f);
    }
    return CP_Size(static_cast<int16_t>(width), static_cast<int16_t>(height));
}

CP_Size VOCanvas::MeasureText(const VoString& text, const VoTextStyle& style, uint8_t) {
    SelectTextStyle(style);
    vo_canvas::State& s = vo_canvas::Get();
    os::HGDIOBJ previous = os::SelectObject(s.memoryDC, s.currentFont);
    CP_Size size = Extent(text, style.orientation != kVoTextHorizontal);
    // Bold alone measures narrower outside the NT family.
    if (style.orientation == kVoTextHorizontal && IsNonNtWindows() && style.faceFlags == VoTextStyle::kBold)
        size.width = static_cast<int16_t>(Trunc(size.width * 0.95f));
    // The previous object goes back, so the shared context does not keep a cached font selected.
    os::SelectObject(s.memoryDC, previous);
    return size;
}

VoFontMetrics VOCanvas::GetFontMetrics(const VoTextStyle& style) {
    SelectTextStyle(style);
    vo_canvas::State& s = vo_canvas::Get();
    os::HGDIOBJ previous = os::SelectObject(s.memoryDC, s.currentFont);
    os::TEXTMETRICA tm;
    os::GetTextMetricsA(s.memoryDC, &tm);
    os::SelectObject(s.memoryDC, previous);
    VoFontMetrics m;
    m.ascent = Trunc(static_cast<float>(tm.tmAscent) * style.verticalScale);
    m.descent = tm.tmDescent;
    return m;
}

int32_t VOCanvas::TextWidth(const VoString& text, const VoTextStyle& style, uint8_t flag) {
    // MeasureText ignores the horizontal scale, so it is applied here: 50 at scale 1.5 gives 75.
    return Trunc(static_cast<float>(MeasureText(text, style, flag).width) * style.horizontalScale);
}

int32_t VOCanvas::CharWidth(char c, const VoTextStyle& style, uint8_t flag) {
    return TextWidth(VoString(1, c), style, flag);
}

void VOCanvas::MeasureCString(const char* text, VoRect& result, const VoTextStyle& style, uint8_t withMargin,
                              int32_t margin) {
    const CP_Size size = MeasureText(text ? VoString(text) : VoString(), style);
    const int32_t extra = withMargin ? margin : 0;
    // The rectangle is inclusive, hence the -1: a width of 40 with a margin of 4 gives right = 43,
    // and without the margin 39. Null text is measured as empty.
    result = VoRect(0, 0, size.width + extra - 1, size.height + extra - 1);
}

std::vector<VoString> VOCanvas::ListFontFamilies() {
    std::vector<VoString> names;
    os::LOGFONTA all;
    all.lfCharSet = os::DEFAULT_CHARSET;
    os::EnumFontFamiliesExA(vo_canvas::Get().memoryDC, &all, &CollectRegular,
                            reinterpret_cast<os::LPARAM>(&names), 0);
    return names;
}

std::vector<int32_t> VOCanvas::PenPositions(const VoString& text, const VoTextStyle& style) {
    SelectTextStyle(style);
    vo_canvas::State& s = vo_canvas::Get();
    os::HGDIOBJ previous = os::SelectObject(s.memoryDC, s.currentFont);
    std::vector<int32_t> pens;
    pens.reserve(text.size());
    int32_t x = 0;
    for (char c : text) {
        // Stored before the width is added, so each entry is a left edge: widths 7, 5, 6 give 0,
        // 7, 12.
        pens.push_back(x);
        os::SIZE one{0, 0};
        os::GetTextExtentPoint32A(s.memoryDC, &c, 1, &one);
        x += one.cx;
    }
    os::SelectObject(s.memoryDC, previous);
    return pens;
}

// Draws white on black so that brightness is coverage. It does not clear the buffer, which must be
// black on entry. The pens are used only for horizontal text with one entry per character.
void VOCanvas::RenderCoverage(const VoString& text, const VoTextStyle& style, int32_t width,
                              const std::vector<int32_t>* pens) {
    vo_canvas::State& s = vo_canvas::Get();
    SelectTextStyle(style);
    os::HDC dc = s.coverageDC;
    os::HGDIOBJ previous = os::SelectObject(dc, s.currentFont);
    os::SetBkMode(dc, os::OPAQUE);
    os::SetBkColor(dc, 0x000000);
    os::SetTextColor(dc, 0xFFFFFF);
    if (style.orientation == kVoTextHorizontal && pens && pens->size() == text.size()) {
        // The buffer is black already; an opaque cell would cut the overhang of the character before.
        os::SetBkMode(dc, os::TRANSPARENT);
        for (size_t i = 0; i < text.size(); ++i)
            os::TextOutA(dc, (*pens)[i], 0, &text[i], 1);
    } else if (style.orientation == kVoTextHorizontal) {
        os::TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
    } else {
        int32_t y = 0;
        for (char c : text) {
            os::SIZE one{0, 0};
            os::GetTextExtentPoint32A(dc, &c, 1, &one);
            // Centres each character in the column: 8 wide in a column of 20 starts at 6.
            os::TextOutA(dc, (width - one.cx) / 2, y, &c, 1);
            y = Trunc(static_cast<float>(y) + static_cast<float>(one.cy) * 0.9f);
        }
    }
    os::SelectObject(dc, previous);
}

void VOCanvas::DrawText(const VoRect& clip, const VoString& text, const VoPoint& topLeft,
                        const PxRgba64& color, const VoTextStyle& style, float antiAlias, bool) {
    if (text.empty() || !target_) return;
    SelectTextStyle(style);
    // The key includes currentFont, so the style must be selected first. Colour and position are
    // not in it, so one mask serves them all.
    const std::string key = VoTextMaskCache::Key(vo_canvas::Get().currentFont, style, text, antiAlias);
    if (const VoTextMaskCache::Mask* kept = vo_canvas::Get().textMasks.Find(key)) {
        target_->FillThroughMask(color, kept->image.get(), VoRect(0, 0, kept->width - 1, kept->height - 1),
                                 topLeft, static_cast<float>(color.a) / 65535.0f, &clip);
        return;
    }
    // The factor of the large rendering: 0 gives 1, which means no smoothing; 0.5 and 1.0 give 2;
    // 2.0 gives 3.
    const int32_t n = antiAlias <= 0.01f ? 1 : Trunc(antiAlias + 1.99f);
    CP_Size measured = MeasureText(text, style);
    // The extent is wider than measured, leaving room to the right for glyphs that reach past
    // their advance: 40 becomes 70.
    int32_t w = Trunc(static_cast<float>(measured.width) * 1.75f), h = measured.height;
    VoTextStyle large = style;
    int32_t W = w, H = h;
    // A font's advances at n times the size are not n times its advances: hinting rounds each glyph
    // anew. Each character of the large rendering goes where its normal-size position, scaled as the
    // reduction scales back, puts it, so that both renderings place every glyph alike (mixed, they would
    // otherwise show a glyph twice, or a gap inside a word).
    std::vector<int32_t> pens;
    if (n > 1) {
        large.size = style.size * static_cast<float>(n);
        measured = MeasureText(text, large);
        W = Trunc(static_cast<float>(measured.width) * 1.75f);
        H = measured.height;
        if (style.orientation == kVoTextHorizontal && w > 0) {
            pens = PenPositions(text, style);
            // Scales by W / w, rounded to the nearest: position 7 with W = 141 and w = 70 gives
            // 1022 / 70 = 14. The 64-bit product cannot overflow.
            for (int32_t& x : pens)
                x = static_cast<int32_t>((int64_t{x} * W + w / 2) / w);
        }
    }
    // The buffers hold the working extent, its right column and bottom row included.
    if (!vo_canvas::EnsureBuffers(W + 1, H + 1, w + 1, h + 1)) return;
    vo_canvas::State& s = vo_canvas::Get();
    // Bound only after EnsureBuffers has succeeded, so the references name the buffers it left in
    // place.
    VoTypedImageRgbBytes& coverage = *s.coverage;
    VoTypedImageRgbBytes& reduction = *s.reduction;
    const VoRect buffer = coverage.GetBounds();
    VoRect working(0, 0, W, H), natural(0, 0, w, h);
    working.IntersectWith(buffer);
    natural.IntersectWith(buffer);
    // The mixing loop reads this area from both buffers, so it must lie inside both.
    natural.IntersectWith(reduction.GetBounds());

    RenderCoverage(text, n > 1 ? large : style, W, pens.empty() ? nullptr : &pens);
    if (n > 1) {
        reduction.StretchRectFrom(&coverage, working, natural, 7);
        if (antiAlias < 0.99f) {
            // The large rendering must go before the normal-size one is drawn into the same
            // buffer, or its remains would show around the new characters.
            coverage.ClearRect(working);
            RenderCoverage(text, style, w);
            // The share of the smooth rendering, in 256ths: 0.5 gives 0.6 x 256 = 153, leaving 103
            // for the sharp one.
            const uint32_t v =
                static_cast<uint32_t>(Trunc(std::clamp(antiAlias + 0.1f, 0.0f, 1.0f) * 256.0f));
            for (int32_t y = natural.top; y <= natural.bottom; ++y)
                for (int32_t x = natural.left; x <= natural.right; ++x) {
                    PxRgbBytes a, b;
                    coverage.GetPixelRgbBytes(&a, x, y);
                    reduction.GetPixelRgbBytes(&b, x, y);
                    const PxRgbBytes mixed(Mix(a.r, b.r, v), Mix(a.g, b.g, v), Mix(a.b, b.b, v));
                    coverage.SetPixelRgbBytes(&mixed, x, y);
                }
        } else {
            // The mask is read from the coverage buffer, so the reduced picture is copied back
            // there.
            coverage.StretchRectFrom(&reduction, natural, natural, 1);
        }
    }

    const VoImage* mask = &coverage;
    std::unique_ptr<VoTypedImageRgbBytes> scaled;
    if (style.horizontalScale != 1.0f || style.verticalScale != 1.0f) {
        const int32_t ws = Trunc(static_cast<float>(w) * style.horizontalScale);
        const int32_t hs = Trunc(static_cast<float>(h) * style.verticalScale);
        if (ws > 0 && hs > 0 && w > 0 && h > 0) {
            try {
                scaled = std::make_unique<VoTypedImageRgbBytes>(ws, hs);
                scaled->StretchRectFrom(&coverage, VoRect(0, 0, w - 1, h - 1), VoRect(0, 0, ws - 1, hs - 1),
                                        2);
                mask = scaled.get();
            } catch (const std::bad_alloc&) {
                // A null mask skips both the fill and the cache, but the clearing at the end still
                // runs.
                mask = nullptr;
            }
        } else {
            mask = nullptr;
        }
        // From here on w and h are the mask's size, which the fill and the cache entry both use.
        w = ws;
        h = hs;
    }
    if (mask && w > 0 && h > 0) {
        target_->FillThroughMask(color, mask, VoRect(0, 0, w - 1, h - 1), topLeft,
                                 static_cast<float>(color.a) / 65535.0f, &clip);
        // Added before the buffer is cleared, while the mask still holds the text.
        s.textMasks.Add(key, w, h, *mask);
    }
    // Clears the whole large extent, not just the reduced one, because the next rendering counts
    // on a black buffer.
    coverage.ClearRect(working);
}

// Draws character by character, so that tracking can be added between them. In horizontal text
// point.x is the left edge of the first character; in vertical text it is the centre of the
// column.
void VOCanvas::DrawTextRun(const VoRect& clip, const VoString& text, const VoPoint& point,
                           const PxRgba64& color, const VoTextStyle& style, float antiAlias) {
    const VoTextStyle working = style;
    if (style.orientation == kVoTextHorizontal) {
        int32_t advance = 0;
        for (char c : text) {
            if (c == '\r') continue;
            DrawText(clip, VoString(1, c), VoPoint(point.x + advance, point.y - working.baseline), color,
                     working, antiAlias);
            // The width is already scaled, the tracking is not: widths of 8 with tracking 2 start
            // at 0, 10, 20. A carriage return takes no room.
            advance += CharWidth(c, working) + working.tracking;
        }
        return;
    }
    const VoFontMetrics m = GetFontMetrics(working);
    const int32_t step = m.ascent + m.descent;
    int32_t y = 0;
    for (char c : text) {
        if (c == '\r') continue;
        // Half the width, cut down, goes to the left of the centre: a width of 9 shifts by 4.
        const int32_t half = Trunc(static_cast<float>(CharWidth(c, working)) / 2.0f);
        DrawText(clip, VoString(1, c), VoPoint(point.x - half, point.y + y - working.baseline), color,
                 working, antiAlias);
        y += step;
    }
}

// Uses the default font of a device context, bypassing styles, preferences and the mask cache; the
// first argument is ignored.
void VOCanvas::DrawCString(const void*, const char* text, const VoPoint& topLeft, const PxRgba64& color) {
    if (!text || !target_) return;
    const int length = static_cast<int>(std::strlen(text));
    os::HDC screen = os::GetDC(nullptr);
    os::SIZE size{0, 0};
    os::GetTextExtentPoint32A(screen, text, length, &size);
    os::ReleaseDC(nullptr, screen);
    // Empty text ends here, before a bitmap of zero size is asked for.
    if (size.cx <= 0 || size.cy <= 0) return;
    os::HBITMAP bitmap = nullptr;
    os::HDC dc = nullptr;
    void* bits = CreateDibSection(size.cx, size.cy, 24, &bitmap, &dc, nullptr);
    if (!bits) return;
    {
        // The image works directly on the bitmap's memory, so what TextOutA draws is what the fill
        // reads. The inner block ends its life before DestroyDibSection frees that memory.
        VoTypedImageRgbBytes mask(size.cx, size.cy,
                                  static_cast<int32_t>(VoImage::DefaultRowBytes(size.cx, 24)),
                                  static_cast<uint8_t*>(bits));
        mask.Clear();
        os::SetBkMode(dc, os::OPAQUE);
        os::SetBkColor(dc, 0x000000);
        os::SetTextColor(dc, 0xFFFFFF);
        os::TextOutA(dc, 0, 0, text, length);
        target_->FillThroughMask(color, &mask, mask.GetBounds(), topLeft, 1.0f, nullptr);
    }
    DestroyDibSection(bitmap, dc);
}
