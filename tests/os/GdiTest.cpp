/*
 * Checks drawing, bitmap copies, scrolling, regions and text of the emulated GDI. The fixture
 * gives each test a fresh window of 20 by 12 pixels and its device context. Tests draw through the
 * context and read the result back from the window's surface with SurfacePixel, or as rows of
 * characters with Picture. Many first fill the surface with black or white so that each pixel
 * checked has a known start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "os/Gdi.h"
#include "os/GdiBitmaps.h"
#include "os/Window.h"
#include "os/testing_wm.h"

using namespace os;

namespace {

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::testing::ResetWindowManager();
        // A new fixture is built for each test, so the flag is static: the window class is
        // registered once per process.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "GdiTest";
            RegisterClassA(&wc);
            registered = true;
        }
        window = CreateWindowExA(0, "GdiTest", "", 0, 0, 0, 20, 12, nullptr, nullptr, nullptr, nullptr);
        dc = GetDC(window);
    }
    // The context is given back while its window still exists, before the reset.
    void TearDown() override {
        ReleaseDC(window, dc);
        os::testing::ResetWindowManager();
    }
    // The surface as a picture: '#' where the pixel has the colour, '.' elsewhere.
    std::vector<std::string> Picture(COLORREF color, int rows, int cols) {
        // One string per row from the top, one character per column, so a failed comparison shows
        // the shape.
        std::vector<std::string> out;
        for (int y = 0; y < rows; ++y) {
            std::string line;
            for (int x = 0; x < cols; ++x)
                line += os::testing::SurfacePixel(window, x, y) == color ? '#' : '.';
            out.push_back(line);
        }
        return out;
    }
    HWND window = nullptr;
    HDC dc = nullptr;
};

TEST_F(GdiTest, PixelsRespectTheWindowOriginAndClip) {
    // The origin is subtracted from logical points: (6,7) becomes pixel (1,2).
    SetWindowOrgEx(dc, 5, 5, nullptr);
    EXPECT_TRUE(SetPixelV(dc, 6, 7, RGB(1, 2, 3)));
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 2), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 6, 7), RGB(1, 2, 3));
    // This point lands at (95,95) and the next at (-15,-5), both outside the surface.
    EXPECT_FALSE(SetPixelV(dc, 100, 100, 0));
    EXPECT_EQ(GetPixel(dc, -10, 0), CLR_INVALID);
}

TEST_F(GdiTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 20, 12};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    // SelectObject returns the object it replaces, which shows that a new context starts with the
    // white brush.
    EXPECT_EQ(oldBrush, white);
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(dc, green);
    // Right and bottom are left out: the outline covers columns 1 to 4 and rows 1 to 3, so only
    // columns 2 and 3 of row 2 are left for the brush.
    Rectangle(dc, 1, 1, 5, 4);
    EXPECT_EQ(Picture(RGB(0, 255, 0), 5, 6),
              (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));
    EXPECT_EQ(os::testing::SurfacePixel(window, 2, 2), RGB(255, 0, 0));
    EXPECT_FALSE(DeleteObject(red));  // still selected
    // Selecting another brush releases the red one, and only then does its deletion succeed.
    SelectObject(dc, white);
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(GdiTest, LinesLeaveOutTheirEndPoint) {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    RECT all{0, 0, 20, 12};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    MoveToEx(dc, 0, 1, nullptr);
    // The line runs from column 0 to 3; column 4 is the end point and stays black.
    LineTo(dc, 4, 1);
    EXPECT_EQ(Picture(RGB(255, 255, 255), 2, 6), (std::vector<std::string>{"......", "####.."}));
}

TEST_F(GdiTest, PolygonAndEllipseFillTheirInside) {
    RECT all{0, 0, 20, 12};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Without a pen the pixels come from the fill alone.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    POINT square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    // The right and bottom edges are not filled: corners at 2 and 6 give columns 2 to 5, and 2 and
    // 5 give rows 2 to 4.
    Polygon(dc, square, 4);
    std::vector<std::string> p = Picture(RGB(255, 255, 255), 6, 8);
    EXPECT_EQ(p, (std::vector<std::string>{"........", "........", "..####..", "..####..", "..####..",
                                           "........"}));
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(dc, 0, 0, 10, 6);
    p = Picture(RGB(255, 255, 255), 6, 10);
    EXPECT_EQ(p[0].find('#'), 2u);  // narrow at the top
    EXPECT_EQ(p[2], "##########");
    EXPECT_EQ(p[5].find('#'), 2u);
}

TEST_F(GdiTest, MemoryBitmapsBlitToTheWindowBottomUpAndStretched) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* px = static_cast<uint32_t*>(bits);
    // Each value reads as 0xRRGGBB, the reverse of a COLORREF, and the first row in memory is the
    // lowest on screen. So px[2] is at (0,0) and px[1] at (1,1).
    px[0] = 0x0000FF;  // bottom-left, blue (B, G, R, X)
    px[1] = 0x00FF00;
    px[2] = 0xFF0000;  // top-left, red
    px[3] = 0xFFFFFF;
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0));
    BitBlt(dc, 1, 1, 2, 2, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 2), RGB(0, 0, 255));
    // Each source pixel covers 2 by 2 pixels here. (11,1) is still in the top-left block, while
    // (13,3) is in the bottom-right one, which holds px[1], green.
    StretchBlt(dc, 10, 0, 4, 4, memory, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(os::testing::SurfacePixel(window, 11, 1), RGB(255, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 13, 3), RGB(0, 255, 0));
    // A negative width runs left from 14 and covers columns 12 and 13. The order is turned round,
    // so column 12 shows source column 1, which is white.
    StretchBlt(dc, 14, 0, -2, 2, memory, 0, 0, 2, 2, SRCCOPY);  // mirrored
    EXPECT_EQ(os::testing::SurfacePixel(window, 12, 0), RGB(255, 255, 255));
    // Drawing into the memory bitmap lands in its bits.
    SetPixelV(memory, 1, 1, RGB(9, 8, 7));
    EXPECT_EQ(px[1], 0x090807u);
    // The context goes first, because a bitmap still selected could not be deleted.
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, SetDIBitsReadsOnlyTheRowsHandedIn) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -2;  // top-down
    info.bmiHeader.biBitCount = 24;
    // Rows of 9 bytes padded to 12.
    std::vector<uint8_t> data(24, 0);
    data[0] = 0, data[1] = 0, data[2] = 200;  // (0,0) red 200
    // The second row starts at byte 12 and its second pixel 3 bytes later, with blue as the first
    // byte of a pixel.
    data[12 + 3] = 50;                        // (1,1) blue 50
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, data.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(os::testing::SurfacePixel(window, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 1), RGB(0, 0, 50));
    info.bmiHeader.biBitCount = 4;
    // A depth of 4 bits is refused, which shows as 0 rows copied.
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, data.data(), &info, DIB_RGB_COLORS), 0);
}

// A row is copied as one run: columns left of the surface, beyond the source row or beyond the width
// asked for are left alone.
TEST_F(GdiTest, SetDIBitsClipsEachRowToTheSourceAndTheSurface) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 32;
    // Four bytes per pixel with red as the third, so the columns hold red 10, 20, 30 and 40.
    const std::vector<uint8_t> data = {0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40, 0};
    for (int x = 0; x < 4; ++x)
        SetPixelV(dc, x, 3, RGB(1, 1, 1));
    // Source columns 1 to 4 at x = -1: column 1 falls off the left, column 4 is past the row's end.
    EXPECT_EQ(SetDIBitsToDevice(dc, -1, 3, 4, 1, 1, 0, 0, 1, data.data(), &info, DIB_RGB_COLORS), 1);
    // Column 2 lands at x = 0 and column 3 at x = 1. x = 2 would need column 4, so it keeps the
    // colour set before.
    EXPECT_EQ(os::testing::SurfacePixel(window, 0, 3), RGB(30, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 3), RGB(40, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 2, 3), RGB(1, 1, 1));
    // Two columns asked for: the third is not touched.
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 3, 2, 1, 0, 0, 0, 1, data.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(os::testing::SurfacePixel(window, 1, 3), RGB(20, 0, 0));
    EXPECT_EQ(os::testing::SurfacePixel(window, 2, 3), RGB(1, 1, 1));
}

TEST_F(GdiTest, ScrollingMovesPixelsAndInvalidatesTheUncoveredStrip) {
    SetPixelV(dc, 5, 5, RGB(7, 7, 7));
    // Clears what was waiting to be repainted, so that the update area read below comes from the
    // scroll alone.
    ValidateRect(window, nullptr);
    RECT updated;
    // Moving left by 2 takes the pixel from 5 to 3 and uncovers columns 18 and 19, given as 18 to
    // 20 with the right edge left out.
    ScrollWindowEx(window, -2, 0, nullptr, nullptr, nullptr, &updated, SW_INVALIDATE);
    EXPECT_EQ(os::testing::SurfacePixel(window, 3, 5), RGB(7, 7, 7));
    EXPECT_EQ(updated.left, 18);
    EXPECT_EQ(updated.right, 20);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(window, &u, FALSE));
    EXPECT_EQ(u.left, 18);
}

TEST_F(GdiTest, RectangleRegions) {
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 20, 20);
    // The result may go into one of its own sources. The overlap of 0 to 10 and 5 to 20 is 5 to
    // 10.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
    RECT r;
    GetRgnBox(a, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 10);
    SetRectRgn(b, 50, 50, 60, 60);
    // The regions now lie apart, so the result is empty, yet the region object stays usable for
    // the copy that follows.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(a, 55, 55));
    DeleteObject(a);
    DeleteObject(b);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it puts the text test into a suite of its own.
class GdiTextTest : public GdiTest {};

TEST_F(GdiTextTest, TextIsMeasuredAndDrawnInTheTextColour) {
    SIZE wide, narrow, both, a, b;
    if (!GetTextExtentPoint32A(dc, "W", 1, &wide)) GTEST_SKIP() << "no font installed";
    GetTextExtentPoint32A(dc, "i", 1, &narrow);
    EXPECT_GT(wide.cx, narrow.cx);
    GetTextExtentPoint32A(dc, "a", 1, &a);
    GetTextExtentPoint32A(dc, "b", 1, &b);
    GetTextExtentPoint32A(dc, "ab", 2, &both);
    // Widths simply add up, without kerning between the letters.
    EXPECT_EQ(both.cx, a.cx + b.cx);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(both.cy, tm.tmHeight);

    RECT all{0, 0, 20, 12};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTA lf;
    // A negative height asks for the size of the letters themselves, without the extra leading: 10
    // pixels, on a surface of 12 rows.
    lf.lfHeight = -10;
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 255));
    // With an opaque background the text cell would be filled too, and the count of changed pixels
    // would no longer be that of the letter.
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(dc, 1, 0, "H", 1));
    int inked = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            COLORREF c = os::testing::SurfacePixel(window, x, y);
            if (c != RGB(255, 255, 255)) {
                ++inked;
                EXPECT_GE(GetBValue(c), GetRValue(c));  // blended towards blue only
            }
        }
    EXPECT_GT(inked, 5);
    // The font must be out of the context before it can be deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

}  // namespace
