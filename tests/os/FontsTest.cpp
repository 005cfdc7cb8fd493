// The font side of the GDI layer: private font files known by their file name, the face enumeration,
// 1-bit text into 24-bit memory bitmaps, the screen's context, pixels per inch and MulDiv.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "os/Arithmetic.h"
#include "os/Gdi.h"
#include "os/GdiBitmaps.h"
#include "os/PathMapping.h"

using namespace os;

namespace {

// The repository's interface font, added under its file name.
void AddOwnFont() {
    ASSERT_EQ(AddFontResourceExA((FromNativePath(ORVELLE_SOURCE_ROOT) + "\\resources\\ARQN1.ttf").c_str(),
                                 FR_PRIVATE, nullptr),
              1);
}

struct Seen {
    std::string family, style;
    BYTE charSet;
};

int Record(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
    const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    reinterpret_cast<std::vector<Seen>*>(data)->push_back(
        {e->elfLogFont.lfFaceName, e->elfStyle, font->lfCharSet});
    return 1;
}

std::vector<Seen> Faces(HDC dc, const char* family, BYTE charSet = DEFAULT_CHARSET) {
    LOGFONTA ask;
    ask.lfCharSet = charSet;
    std::strncpy(ask.lfFaceName, family, sizeof(ask.lfFaceName) - 1);
    std::vector<Seen> seen;
    EnumFontFamiliesExA(dc, &ask, &Record, reinterpret_cast<LPARAM>(&seen), 0);
    return seen;
}

}  // namespace

TEST(MulDiv, RoundsToTheNearestAndRefusesWhatCannotBe) {
    const struct {
        int32_t a, b, c, want;
    } cases[] = {
        {12, 96, 72, 16},
        {11, 96, 72, 15},
        {10, 96, 72, 13},
        {7, 3, 2, 11},
        {-7, 3, 2, -11},
        {7, -3, 2, -11},
        {-7, -3, 2, 11},
        {7, 3, -2, -11},
        {1, 1, 0, -1},
        {2147483647, 2, 1, -1},
        {2147483647, 2, 2, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Fonts, APrivateFontIsKnownByItsFileNameAndEnumeratedAsRegularLatin) {
    AddOwnFont();
    AddOwnFont();  // adding it again adds nothing
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    const std::vector<Seen> own = Faces(screen, "arqn1");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].family, "ARQN1");
    EXPECT_EQ(own[0].style, "Regular");
    EXPECT_EQ(own[0].charSet, ANSI_CHARSET);
    EXPECT_TRUE(Faces(screen, "ARQN1", SYMBOL_CHARSET).empty());
    EXPECT_TRUE(Faces(screen, "No Such Family Anywhere").empty());
    // Every family: the private ones first, each once per face.
    const std::vector<Seen> all = Faces(screen, "");
    ASSERT_FALSE(all.empty());
    std::set<std::string> firstFamilies;
    for (size_t i = 0; i < all.size() && i < 2; ++i)
        firstFamilies.insert(all[i].family);
    EXPECT_TRUE(firstFamilies.count("ARQN1"));
    ReleaseDC(nullptr, screen);
}

TEST(Fonts, OneBitTextGoesIntoTwentyFourBitMemoryBitmaps) {
    AddOwnFont();
    BITMAPINFO info;
    info.bmiHeader.biWidth = 40;
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap && bits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    for (BYTE quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY}) {
        SCOPED_TRACE(int(quality));
        std::memset(bits, 0x40, 40 * 3 * 20);
        LOGFONTA lf;
        lf.lfHeight = -16;
        lf.lfQuality = quality;
        std::strcpy(lf.lfFaceName, "ARQN1");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, RGB(255, 255, 255));
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(dc, "Wo", 2, &size));
        ASSERT_TRUE(TextOutA(dc, 0, 0, "Wo", 2));
        std::set<int> values;
        const auto* p = static_cast<const uint8_t*>(bits);
        const size_t stride = (40 * 24 + 31) / 32 * 4;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint8_t* px = p + y * stride + x * 3;
                EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]);
                // The opaque background fills the text cell; outside it the bitmap keeps its bytes.
                if (x >= size.cx || y >= size.cy)
                    EXPECT_EQ(px[0], 0x40) << x << "," << y;
                else
                    values.insert(px[0]);
            }
        EXPECT_TRUE(values.count(255));
        if (quality == NONANTIALIASED_QUALITY)
            EXPECT_EQ(values, (std::set<int>{0, 255}));
        else
            EXPECT_GT(values.size(), 2u);
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// Measures are kept per face and per synthesis: a bold measure taken from the regular face (the font has
// no bold) must not be the regular one, nor change it.
TEST(Fonts, SynthesisedBoldMeasuresWiderThanRegularBeforeAndAfter) {
    AddOwnFont();
    HDC dc = CreateCompatibleDC(nullptr);
    auto measure = [dc](LONG weight) {
        LOGFONTA lf;
        lf.lfHeight = -48;  // the synthesised bold widens each glyph by 2 px at this size
        lf.lfWeight = weight;
        std::strcpy(lf.lfFaceName, "ARQN1");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, "Wo", 2, &size));
        SelectObject(dc, previous);
        DeleteObject(font);
        return size.cx;
    };
    const LONG regular = measure(FW_NORMAL);
    const LONG bold = measure(FW_BOLD);
    EXPECT_GE(bold, regular + 4);
    EXPECT_EQ(measure(FW_NORMAL), regular);
    EXPECT_EQ(measure(FW_BOLD), bold);
    DeleteDC(dc);
}

namespace {

// The width of a text in a family at 13 pixels, and the families enumerated.
LONG WidthIn(const char* family, const char* text, LONG weight = FW_NORMAL) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTA lf;
    lf.lfHeight = -13;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, family, sizeof(lf.lfFaceName) - 1);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

}  // namespace

// The interface is drawn in the faces shipped beside the program whatever the machine has installed: a
// desktop's name for a face (which its font matching would give to another file) is drawn in the shipped
// face of its kind, and only shipped and private families are enumerated.
TEST(Fonts, EveryFamilyIsDrawnInAShippedFace) {
    const char* const digits = "0123456789";
    // DejaVu Sans Mono advances 1233/2048 em: 7.8 pixels at 13, hinted to 8.
    for (const char* mono : {"DejaVu Sans Mono", "Monospace", "Courier New", "courier", "Liberation Mono"})
        EXPECT_EQ(WidthIn(mono, digits), 80) << mono;
    const LONG sans = WidthIn("DejaVu Sans", "Hello, world");
    const LONG serif = WidthIn("DejaVu Serif", "Hello, world");
    EXPECT_NE(sans, serif);
    EXPECT_NE(sans, WidthIn("Monospace", "Hello, world"));
    for (const char* name : {"Arial", "Sans", "Liberation Sans", "Helvetica", "Lato", "No Such Family", ""})
        EXPECT_EQ(WidthIn(name, "Hello, world"), sans) << name;
    for (const char* name : {"Serif", "Times New Roman", "Garamond", "Liberation Serif"})
        EXPECT_EQ(WidthIn(name, "Hello, world"), serif) << name;
    // The bold is the shipped bold face. (A private font answers to its face's own name first: ARQN1,
    // added above, is a "DejaVu Sans" too, whose bold is synthesised.)
    EXPECT_EQ(WidthIn("Arial", "Hello, world", FW_BOLD), WidthIn("Liberation Sans", "Hello, world", FW_BOLD));
    EXPECT_GT(WidthIn("Arial", "Hello, world", FW_BOLD), sans);

    HDC screen = GetDC(nullptr);
    std::set<std::string> families;
    for (const Seen& s : Faces(screen, ""))
        families.insert(s.family);
    families.erase("ARQN1");  // added by the tests above when they ran first
    EXPECT_EQ(families,
              (std::set<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "TestFixed"}));
    EXPECT_EQ(Faces(screen, "DejaVu Serif").size(), 4u);
    // A stand-in name is no family of its own, as a missing face is not.
    EXPECT_TRUE(Faces(screen, "Arial").empty());
    ReleaseDC(nullptr, screen);
}
