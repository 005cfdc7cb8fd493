// The built-in test face: fixed metrics at any size, enumerated as a "Regular" family, glyphs drawn as
// boxes one pixel inside their cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "os/Gdi.h"
#include "os/GdiBitmaps.h"

using namespace os;

namespace {

// Appends "family/style;" to the std::string whose address arrives in data. Returning 1 keeps the
// enumeration going, so a second style or family would show up in the string and fail the
// comparison.
int TakeStyle(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
    const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    *reinterpret_cast<std::string*>(data) += std::string(e->elfLogFont.lfFaceName) + "/" + e->elfStyle + ";";
    return 1;
}

// Asks for the face in lower case, so the tests that use it depend on names matching whatever
// their case. The caller owns the font and must delete it.
HFONT TestFixed(LONG height) {
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfUnderline = 1;
    std::strcpy(lf.lfFaceName, "testfixed");
    return CreateFontIndirectA(&lf);
}

}  // namespace

TEST(TestFixedFace, MeasuresTenPixelGlyphsWithAscentEightAndDescentTwoAtAnySize) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (LONG height : {-12, -40, 7}) {
        HFONT font = TestFixed(height);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(dc, "a b\t", 4, &size));
        // Four characters, space and tab among them, at 10 pixels each make 40.
        EXPECT_EQ(size.cx, 40);
        EXPECT_EQ(size.cy, 10);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        EXPECT_EQ(tm.tmAscent, 8);
        EXPECT_EQ(tm.tmDescent, 2);
        EXPECT_EQ(tm.tmMaxCharWidth, 10);
        // The old font goes back in first, because a font should not be deleted while a DC still
        // has it selected.
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    LOGFONTA ask;
    ask.lfCharSet = ANSI_CHARSET;
    std::strcpy(ask.lfFaceName, "TestFixed");
    std::string seen;
    EnumFontFamiliesExA(dc, &ask, &TakeStyle, reinterpret_cast<LPARAM>(&seen), 0);
    EXPECT_EQ(seen, "TestFixed/Regular;");
    DeleteDC(dc);
}

TEST(TestFixedFace, GlyphsAreBoxesInsideTheirCellsAndSpacesAreBlank) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = 40;
    // A negative height makes the rows run top-down, so y * stride finds row y directly.
    info.bmiHeader.biHeight = -12;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap && bits);
    std::memset(bits, 0, 40 * 3 * 12);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    HFONT font = TestFixed(-12);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    ASSERT_TRUE(TextOutA(dc, 0, 0, "a b", 3));
    const auto* p = static_cast<const uint8_t*>(bits);
    // Rows are padded to four bytes: (960 + 31) / 32 = 30, times 4 is 120, which is also the 40 *
    // 3 cleared above.
    const size_t stride = (40 * 24 + 31) / 32 * 4;
    // One colour byte is enough, as the text is white on zeroed pixels.
    auto lit = [&](int x, int y) { return p[y * stride + x * 3] == 255; };
    std::string rows;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 30; ++x)
            rows += lit(x, y) ? '#' : '.';
        rows += '\n';
    }
    // Rows 1 to 7 of "a" and "b", nothing of the space; the underline on row 9 (baseline 8 + 1).
    const std::string box = ".########.";
    const std::string blank = "..........";
    std::string want = std::string(30, '.') + "\n";
    for (int y = 1; y < 8; ++y)
        want += box + blank + box + "\n";
    want += std::string(30, '.') + "\n";
    // The underline crosses the cell of the space too.
    want += std::string(30, '#') + "\n";
    want += std::string(30, '.') + "\n";
    want += std::string(30, '.') + "\n";
    EXPECT_EQ(rows, want);
    // The DC goes first, so that neither the font nor the bitmap is still selected when deleted.
    DeleteDC(dc);
    DeleteObject(font);
    DeleteObject(bitmap);
}
