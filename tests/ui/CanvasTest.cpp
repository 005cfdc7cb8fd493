// The canvas: font selection through the preferences and the cache, text measured and drawn with and
// without smoothing, long labels, character runs and the text style's stream form. Every font comes from
// the repository's own font file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "core/streaming/VoParserText.h"
#include "os/GdiBitmaps.h"
#include "os/PathMapping.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/canvas/VoCanvasState.h"

using namespace ui_test;

namespace {

// Gives each test new globals and an empty canvas state, so cache sizes can be checked as absolute
// numbers, whatever test ran before.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override {
        // Module initialisation belongs to the process, not to the test, so it is skipped when an
        // earlier test has already run it.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // Has to come before Font and Size, which store their preferences in the primary globals.
        VoGlobals::SetPrimary(new VoGlobals());
        // The base folder is a path in the platform's backslash form and ends in a separator; it
        // points to the repository's resources folder.
        VoGlobals::Get()->GetBaseFolder() = os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT) + "/resources") + "\\";
        Font("Arial");
        Size(0);
        vo_canvas::ResetForTesting();
    }
    void TearDown() override {
        VoGlobals::SetPrimary(nullptr);
        vo_canvas::ResetForTesting();
    }
    void Font(const char* face) {
        VoSmartPtr<VoStreamable> p(new VoPathPreference(face));
        VoGlobals::Get()->SetPreference(FourCC("FONT"), p.Get());
    }
    // The preference is an offset added to a style's size, not a size of its own: with 2, a style
    // of 12 points is drawn at 14.
    void Size(int32_t offset) {
        VoSmartPtr<VoStreamable> p(new VoInt32Preference(offset));
        VoGlobals::Get()->SetPreference(FourCC("FSIZ"), p.Get());
    }
    // Call this only after a style has been selected. With a null current font GetObjectA fills in
    // nothing, and the structure returned would be uninitialised.
    static os::LOGFONTA CurrentFont() {
        os::LOGFONTA lf;
        os::GetObjectA(vo_canvas::Get().currentFont, sizeof(lf), &lf);
        return lf;
    }
    static size_t CacheSize() { return vo_canvas::Get().fontCache.size(); }

    // White text on an opaque black 300 x 40 target at (4, 4).
    VoSmartPtr<VoImage> Drawn(const char* text, float antiAlias,
                              PxRgba64 colour = PxRgba64(65535, 65535, 65535, 65535)) {
        // White on black makes each colour channel equal to the text's coverage, so the checks can
        // read one channel alone.
        VoSmartPtr<VoImage> target = Solid(300, 40, Rgba(0, 0, 0));
        VOCanvas canvas(target.Get(), nullptr);
        canvas.DrawText(target->GetBounds(), text, VoPoint(4, 4), colour, VoTextStyle(), antiAlias);
        return target;
    }
};

// What a drawn text left on a black target. The box includes its edge pixels, inked counts pixels
// that are not black, and partial counts those of them that are below full white.
struct Ink {
    VoRect box = VoRect::kEmpty;
    size_t inked = 0, partial = 0;
    std::set<int> values;
};

Ink InkOf(const VoImage& image) {
    Ink ink;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const int v = At(image, x, y).r;
            // Black goes into the set as well, before it is skipped, so text without smoothing
            // gives the two values 0 and 255.
            ink.values.insert(v);
            if (!v) continue;
            ++ink.inked;
            if (v < 255) ++ink.partial;
            // An empty box has no corner to grow from, so the first inked pixel becomes the box
            // and later ones extend it.
            if (ink.box.IsEmpty())
                ink.box = VoRect(x, y, x, y);
            else
                ink.box.ExtendToPoint(VoPoint(x, y));
        }
    return ink;
}

}  // namespace

TEST_F(Canvas, TheFacePreferenceArialSelectsThePrivateFamilyAtTheOffsetSize) {
    VoSmartPtr<VoImage> target = Solid(4, 4, Rgba(0, 0, 0));
    VOCanvas canvas(target.Get(), nullptr);
    VoTextStyle style;
    canvas.SelectTextStyle(style);
    // The preference says Arial, but the font selected is the private family: the name is mapped
    // before the font is made.
    EXPECT_STREQ(CurrentFont().lfFaceName, "ARQN1");
    // 12 points at 96 pixels per inch: 16 pixels; bold asks weight 700.
    EXPECT_EQ(CurrentFont().lfHeight, -16);
    EXPECT_EQ(CurrentFont().lfWeight, 0);
    EXPECT_TRUE(vo_canvas::Get().privateFontAdded);
    Size(2);
    style.faceFlags = VoTextStyle::kBold | VoTextStyle::kItalic;
    canvas.SelectTextStyle(style);
    EXPECT_EQ(CurrentFont().lfHeight, -19);  // 14 x 96 / 72 = 18.67, rounded
    EXPECT_EQ(CurrentFont().lfWeight, 700);
    EXPECT_EQ(CurrentFont().lfItalic, 1);
    // The cache entry holds the values after they are worked out: the size with the offset, 12 + 2
    // = 14, and the mapped family name.
    EXPECT_EQ(vo_canvas::Get().fontCache.back().first.size, 14.0f);
    EXPECT_EQ(vo_canvas::Get().fontCache.back().first.face, "ARQN1");
}

TEST_F(Canvas, FontsAreCachedByFaceFlagsAndSizeAndThePrivateFontAddedOnce) {
    // Selecting fonts needs no image, so the canvas is made without a target.
    VOCanvas canvas(nullptr, nullptr);
    VoTextStyle style;
    canvas.SelectTextStyle(style);
    os::HFONT first = vo_canvas::Get().currentFont;
    // Colour and orientation are not part of a font.
    VoTextStyle other = style;
    other.color = PxRgba64(1, 2, 3, 4);
    other.orientation = kVoTextVertical;
    other.tracking = 5;
    // Only colour, orientation and tracking differ from the first style, so this has to find the
    // font already cached.
    canvas.SelectTextStyle(other);
    EXPECT_EQ(CacheSize(), 1u);
    EXPECT_EQ(vo_canvas::Get().currentFont, first);
    for (float size : {9.0f, 10.0f, 14.0f}) {
        other.size = size;
        canvas.SelectTextStyle(other);
    }
    // One font at the default 12 points plus the three new sizes.
    EXPECT_EQ(CacheSize(), 4u);
    const std::vector<VoString> families = canvas.ListFontFamilies();
    // Four fonts have been made from the private family by now, yet it is listed just once.
    EXPECT_EQ(std::count(families.begin(), families.end(), VoString("ARQN1")), 1);
    style.size = 9.0f;
    canvas.SelectTextStyle(style);
    // The 9 point font was cached through the other style, with a different colour and tracking;
    // it is found again all the same.
    EXPECT_EQ(CacheSize(), 4u);
}

TEST_F(Canvas, AnUnknownFaceFallsBackToThePrivateFamily) {
    Font("No Such Face At All");
    VOCanvas canvas(nullptr, nullptr);
    canvas.SelectTextStyle(VoTextStyle());
    EXPECT_STREQ(CurrentFont().lfFaceName, "ARQN1");
    // The entry keeps the name that was asked for, although the font behind it is the private one.
    EXPECT_EQ(vo_canvas::Get().fontCache.back().first.face, "No Such Face At All");
}

TEST_F(Canvas, WithoutTheFacePreferenceTheCurrentFontStays) {
    VoGlobals::Get()->SetPreference(FourCC("FONT"), nullptr);
    VOCanvas canvas(nullptr, nullptr);
    canvas.SelectTextStyle(VoTextStyle());
    // The reset in SetUp left no font selected, and without a face none is made or cached.
    EXPECT_EQ(vo_canvas::Get().currentFont, nullptr);
    EXPECT_EQ(CacheSize(), 0u);
}

TEST_F(Canvas, UnsmoothedTextIsTwoValuedAndSmoothedTextKeepsItsBox) {
    const Ink sharp = InkOf(*Drawn("Brightness: 100%", 0.0f));
    EXPECT_EQ(sharp.values, (std::set<int>{0, 255}));
    ASSERT_FALSE(sharp.box.IsEmpty());
    // Makes sure a whole line was drawn; a few stray pixels would pass the check for two values
    // too.
    EXPECT_GT(sharp.box.Width(), 60);
    EXPECT_GE(sharp.box.left, 4);
    EXPECT_GE(sharp.box.top, 4);
    for (float amount : {0.5f, 1.0f}) {
        SCOPED_TRACE(amount);
        const Ink smooth = InkOf(*Drawn("Brightness: 100%", amount));
        // More than a tenth of the inked pixels have to be partly covered, written as a product to
        // stay in whole numbers.
        EXPECT_GT(smooth.partial * 10, smooth.inked);
        // Smoothing may spread an edge by one pixel, but it must not move or resize the text.
        EXPECT_NEAR(smooth.box.left, sharp.box.left, 1);
        EXPECT_NEAR(smooth.box.top, sharp.box.top, 1);
        EXPECT_NEAR(smooth.box.right, sharp.box.right, 1);
        EXPECT_NEAR(smooth.box.bottom, sharp.box.bottom, 1);
    }
    // Half smoothing mixes in the aliased rendering, which the reduction alone does not show.
    VoSmartPtr<VoImage> half = Drawn("Brightness: 100%", 0.5f), full = Drawn("Brightness: 100%", 1.0f);
    size_t differ = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 300; ++x)
            differ += !(At(*half, x, y) == At(*full, x, y));
    // Had half smoothing ignored the aliased rendering, the two images would be the same; twenty
    // pixels is the margin that counts as a real difference.
    EXPECT_GT(differ, 20u);
}

// Hinting rounds a glyph's advance anew at each size, so a rendering at twice the size reduced by half
// put glyphs elsewhere than the normal-size one: mixed, a word showed a letter twice or a gap inside it.
// Smoothed, the text has strong ink only in columns next to those the sharp text inks.
TEST_F(Canvas, SmoothedTextPlacesEveryGlyphWhereTheSharpTextHasIt) {
    for (const char* text :
         {"Perspective Lights", "Radial Light Casters", "I I I I I I I I I I I I I I I I"}) {
        SCOPED_TRACE(text);
        // Whether each column holds ink of at least the given value.
        auto columns = [](const VoImage& image, int threshold) {
            std::vector<bool> inked(static_cast<size_t>(image.GetWidth()), false);
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                for (int32_t y = 0; y < image.GetHeight(); ++y)
                    if (At(image, x, y).r >= threshold) inked[static_cast<size_t>(x)] = true;
            return inked;
        };
        // Threshold 1 takes in even the faintest ink of the sharp text, while 160 below ignores
        // the soft edges that smoothing adds.
        const std::vector<bool> sharp = columns(*Drawn(text, 0.0f), 1);
        for (float amount : {0.5f, 1.0f}) {
            SCOPED_TRACE(amount);
            const std::vector<bool> smooth = columns(*Drawn(text, amount), 160);
            // Runs from the second column to the last but one, so both neighbours exist. Strong
            // ink in column 50 is accepted if the sharp text inks column 49, 50 or 51; a glyph
            // shifted further into a gap fails.
            for (size_t x = 1; x + 1 < smooth.size(); ++x)
                EXPECT_TRUE(!smooth[x] || sharp[x - 1] || sharp[x] || sharp[x + 1]) << "column " << x;
        }
    }
}

TEST_F(Canvas, AColourWithoutAlphaLeavesTheTargetAlone) {
    const Ink none = InkOf(*Drawn("Brightness: 100%", 1.0f, PxRgba64(65535, 65535, 65535, 0)));
    // Alpha 0 must leave the black target as it was, even though the colour itself is full white.
    EXPECT_EQ(none.inked, 0u);
}

TEST_F(Canvas, TheClipLimitsTheText) {
    VoSmartPtr<VoImage> target = Solid(300, 40, Rgba(0, 0, 0));
    VOCanvas canvas(target.Get(), nullptr);
    // The clip ends at column 30, while this text is more than 60 pixels wide, so it really has
    // something to cut.
    canvas.DrawText(VoRect(0, 0, 30, 39), "Brightness: 100%", VoPoint(4, 4),
                    PxRgba64(65535, 65535, 65535, 65535), VoTextStyle(), 1.0f);
    const Ink ink = InkOf(*target);
    // Some ink must remain: dropping the whole text would also keep it inside the clip.
    EXPECT_GT(ink.inked, 0u);
    EXPECT_LE(ink.box.right, 30);
}

TEST_F(Canvas, ATextDrawnAgainFillsThroughItsKeptMaskInAnyColourAndClip) {
    // A reference into the shared canvas state, so its size follows the draws below; each Drawn
    // makes a canvas of its own, and the masks outlive it.
    const VoTextMaskCache& kept = vo_canvas::Get().textMasks;
    VoSmartPtr<VoImage> first = Drawn("Exposure", 1.0f);
    ASSERT_EQ(kept.Size(), 1u);
    VoSmartPtr<VoImage> again = Drawn("Exposure", 1.0f);
    EXPECT_EQ(kept.Size(), 1u);
    // Red text: its red channel is the white text's coverage, green and blue stay black.
    VoSmartPtr<VoImage> red = Drawn("Exposure", 1.0f, PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(kept.Size(), 1u) << "the colour is not part of the mask";
    size_t differ = 0, inked = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            differ += !(At(*again, x, y) == At(*first, x, y));
            inked += At(*first, x, y).r != 0;
            EXPECT_EQ(At(*red, x, y).r, At(*first, x, y).r);
            EXPECT_EQ(At(*red, x, y).g, 0);
        }
    EXPECT_EQ(differ, 0u);
    // Two blank images would be equal as well, so this makes sure there was text to compare.
    EXPECT_GT(inked, 50u);
    // Another smoothing or another text is a mask of its own; the kept one still honours the clip.
    EXPECT_EQ(InkOf(*Drawn("Exposure", 0.0f)).values, (std::set<int>{0, 255}));
    // The draw without smoothing has added the second mask; the clipped draw below adds none, so
    // the clip is no part of the key either.
    EXPECT_EQ(kept.Size(), 2u);
    VoSmartPtr<VoImage> target = Solid(300, 40, Rgba(0, 0, 0));
    VOCanvas canvas(target.Get(), nullptr);
    canvas.DrawText(VoRect(0, 0, 20, 39), "Exposure", VoPoint(4, 4), PxRgba64(65535, 65535, 65535, 65535),
                    VoTextStyle(), 1.0f);
    EXPECT_EQ(kept.Size(), 2u);
    const Ink clipped = InkOf(*target);
    EXPECT_GT(clipped.inked, 0u);
    EXPECT_LE(clipped.box.right, 20);
}

TEST(TextMaskCache, KeepsOnlyMasksItCoversAndDropsTheOldestWhenFull) {
    // The cases are measured against this 200 x 20 mask: a size is kept only if both its sides are
    // positive and neither goes beyond the mask.
    VoTypedImageRgbBytes mask(200, 20);
    struct Case {
        int32_t w, h;
        bool kept;
    } cases[] = {
        {100, 16, true},   // inside the mask
        {200, 20, true},   // the whole mask
        {201, 20, false},  // wider than the mask
        {100, 21, false},  // taller than the mask
        {0, 16, false},    // empty
        {100, -1, false},
    };
    for (const Case& c : cases) {
        // A new cache for each case, since they share the key "k" and a mask kept earlier would
        // still be found.
        VoTextMaskCache cache;
        EXPECT_EQ(cache.Add("k", c.w, c.h, mask), c.kept) << c.w << " x " << c.h;
        EXPECT_EQ(cache.Find("k") != nullptr, c.kept);
    }
    // 65,536 pixels are kept, one row more is not.
    VoTypedImageRgbBytes large(4096, 17);
    VoTextMaskCache cache;
    // 4096 x 16 is exactly 65,536 pixels. The mask has 17 rows and covers both sizes, so the
    // second is refused for its pixel count alone.
    EXPECT_TRUE(cache.Add("16 rows", 4096, 16, large));
    EXPECT_FALSE(cache.Add("17 rows", 4096, 17, large));
    // Full at 512: the 513th pushes the first out, the second stays.
    cache.Clear();
    // The bound is inclusive, so 513 keys go in, 0 to 512, one more than fits. Nothing is looked
    // up between the adds, so key 0 is the oldest by insertion and by use alike.
    for (size_t i = 0; i <= VoTextMaskCache::kCapacity; ++i)
        ASSERT_TRUE(cache.Add("key " + std::to_string(i), 10, 10, mask));
    EXPECT_EQ(cache.Size(), VoTextMaskCache::kCapacity);
    EXPECT_FALSE(cache.Find("key 0"));
    EXPECT_TRUE(cache.Find("key 1"));
    EXPECT_TRUE(cache.Find("key 512"));
}

TEST_F(Canvas, LabelsWiderThanTheBuffersAreNotCut) {
    std::string label;
    // Twelve times 21 characters with 11 blanks between them gives a label of 263 characters.
    for (int i = 0; i < 12; ++i)
        label += i ? " Exposure Compensation" : "Exposure Compensation";
    VoSmartPtr<VoImage> target = Solid(3000, 40, Rgba(0, 0, 0));
    VOCanvas canvas(target.Get(), nullptr);
    const int32_t width = canvas.TextWidth(label, VoTextStyle());
    ASSERT_GT(width, 1500);
    for (float amount : {0.0f, 1.0f}) {
        // Back to black before each pass; otherwise ink left by the first would satisfy the check
        // of the second.
        target->Fill(PxRgba64(0, 0, 0, 65535));
        canvas.DrawText(target->GetBounds(), label, VoPoint(2, 2), PxRgba64(65535, 65535, 65535, 65535),
                        VoTextStyle(), amount);
        const Ink ink = InkOf(*target);
        // The text starts at x = 2 and so should end near width + 2; the slack allows for the
        // blank edge of the last letter.
        EXPECT_GT(ink.box.right, width - 4);
    }
}

TEST_F(Canvas, VerticalTextMeasuresAsAColumn) {
    VOCanvas canvas(nullptr, nullptr);
    VoTextStyle style;
    style.orientation = kVoTextVertical;
    // Measuring also selects the style's font, so the current font used below for the comparison
    // is the same one.
    const CP_Size column = canvas.MeasureText("iWj", style);
    // The characters one by one through the platform, in the same font.
    vo_canvas::State& s = vo_canvas::Get();
    // The font that was selected before is kept and put back after the loop, because this device
    // context is shared with the canvas.
    os::HGDIOBJ previous = os::SelectObject(s.memoryDC, s.currentFont);
    int32_t widest = 0;
    float height = 0;
    for (char c : std::string("iWj")) {
        os::SIZE one;
        os::GetTextExtentPoint32A(s.memoryDC, &c, 1, &one);
        widest = std::max<int32_t>(widest, one.cx);
        // The column cuts off the fraction after each character, not once at the end. With a
        // character height of 15 the sums go 13, 26, 39, while 3 x 13.5 cut once would give 40.
        height = static_cast<float>(static_cast<int32_t>(height + one.cy * 0.9f));
    }
    os::SelectObject(s.memoryDC, previous);
    EXPECT_EQ(column.width, widest);
    EXPECT_EQ(column.height, static_cast<int32_t>(height));
    style.orientation = kVoTextHorizontal;
    EXPECT_GT(canvas.MeasureText("iWj", style).width, widest);
}

TEST_F(Canvas, RunsSkipCarriageReturnsWithoutAGap) {
    auto run = [](const char* text) {
        VoSmartPtr<VoImage> target = Solid(120, 30, Rgba(0, 0, 0));
        VOCanvas canvas(target.Get(), nullptr);
        canvas.DrawTextRun(target->GetBounds(), text, VoPoint(2, 2), PxRgba64(65535, 65535, 65535, 65535),
                           VoTextStyle(), 1.0f);
        return target;
    };
    // The same three characters with and without returns. A return that took up any width would
    // shift what follows it, and the pixel comparison would fail.
    VoSmartPtr<VoImage> plain = run("AB1"), returns = run("A\rB\r1");
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 120; ++x)
            ASSERT_EQ(At(*plain, x, y), At(*returns, x, y)) << x << "," << y;
    // Keeps the comparison from passing on two empty images.
    EXPECT_GT(InkOf(*plain).inked, 0u);
}

TEST_F(Canvas, TrackingWidensARun) {
    auto right = [](int32_t tracking) {
        VoSmartPtr<VoImage> target = Solid(200, 30, Rgba(0, 0, 0));
        VOCanvas canvas(target.Get(), nullptr);
        VoTextStyle style;
        style.tracking = tracking;
        canvas.DrawTextRun(target->GetBounds(), "MMMM", VoPoint(2, 2), PxRgba64(65535, 65535, 65535, 65535),
                           style, 0.0f);
        return InkOf(*target).box.right;
    };
    // Tracking goes between letters: four letters have three gaps, so the right edge moves by 3 x
    // 5 = 15. Drawing without smoothing keeps that edge sharp enough to measure exactly.
    EXPECT_EQ(right(5) - right(0), 15);  // three gaps of 5
}

TEST_F(Canvas, ShapesUseTheForegroundColour) {
    VoSmartPtr<VoImage> target = Solid(10, 10, Rgba(0, 0, 0));
    VOCanvas canvas(target.Get(), nullptr);
    canvas.SetForeColor(PxRgba64(65535, 0, 0, 65535));
    canvas.FillRect(VoRect(1, 1, 3, 3));
    // The colour counts at the time of drawing, so the square filled before this change has to
    // stay red.
    canvas.SetForeColor(PxRgba64(0, 65535, 0, 65535));
    canvas.FrameRect(VoRect(5, 5, 8, 8));
    EXPECT_EQ(At(*target, 2, 2), Rgba(255, 0, 0));
    EXPECT_EQ(At(*target, 5, 6), Rgba(0, 255, 0));
    // Just inside the frame, whose left side is column 5 and top is row 5: FrameRect draws the
    // outline only.
    EXPECT_EQ(At(*target, 6, 6), Rgba(0, 0, 0));
}

TEST(TextStyle, RoundTripsInTextAndBinary) {
    VoTextStyle style;
    style.face = "Deja Vu";
    style.faceFlags = 5;
    // The sizes and scales here are exact in binary, so the comparison at the end does not hang on
    // how decimals are rounded in text.
    style.size = 10.5f;
    style.second = -2;
    style.tracking = 3;
    style.baseline = -4;
    style.color = PxRgba64(1, 65535, 300, 40000);
    style.orientation = kVoTextVertical;
    style.horizontalScale = 0.75f;
    style.verticalScale = 1.25f;
    style.lastFloat = 2.5f;
    for (bool text : {true, false}) {
        SCOPED_TRACE(text);
        VoMemoryStream stream;
        stream.Open();
        // The encoding must be chosen before the first write; without this call the stream is
        // binary.
        if (text) UseTextEncoding(stream);
        style.WriteTo(stream);
        // Writing leaves the position at the end, so reading has to start by going back to the
        // beginning.
        stream.SetPosition(0);
        VoTextStyle back;
        back.ReadFrom(stream);
        EXPECT_TRUE(back == style);
    }
}
