// Adorners over small offscreen images: each one's exact pixels, tints through their tables, hidden and
// image-less views, and the legacy streams.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "ui/views/adorners/VoColorAdorners.h"
#include "ui/views/adorners/VoEdgeAdorners.h"
#include "ui/views/adorners/VoTintAdorner.h"

using ui_test::kBlack;
using ui_test::kRed;
using ui_test::kWhite;

namespace {

// Differs from every colour in the expected runs, so a pixel left alone and a pixel painted can't
// be confused.
constexpr PxRgbaBytes kSentinel(1, 2, 3, 4);

constexpr PxRgbaBytes kDark(76, 76, 76, 255);  // 19660 by its high byte
// Only the alpha separates this from kDark, so a comparison has to include that channel.
constexpr PxRgbaBytes kClearDark(76, 76, 76, 0);
constexpr PxRgbaBytes kMid(153, 153, 153, 255);
constexpr PxRgbaBytes kLightBlue(204, 204, 243, 255);  // 52428, 52428, 62258

constexpr PxRgbaBytes kTan(153, 145, 107, 255);         // 39321, 37354, 27524
constexpr PxRgbaBytes kFaintWhite(255, 255, 255, 115);  // alpha 29490

// One run of the expected pixels: a row (x = a..b at y = at) or a column (y = a..b at x = at).
struct PixelRun {
    PxRgbaBytes colour;
    bool row;
    int32_t at, a, b;
};
PixelRun Row(PxRgbaBytes c, int32_t y, int32_t x0, int32_t x1) {
    return {c, true, y, x0, x1};
}
PixelRun Col(PxRgbaBytes c, int32_t x, int32_t y0, int32_t y1) {
    return {c, false, x, y0, y1};
}
// An outline (l, t, r, b), both ends included.
std::vector<PixelRun> Outline(PxRgbaBytes c, int32_t l, int32_t t, int32_t r, int32_t b) {
    return {Row(c, t, l, r), Row(c, b, l, r), Col(c, l, t, b), Col(c, r, t, b)};
}

bool Same(const PxRgbaBytes& p, const PxRgbaBytes& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

std::string Show(const PxRgbaBytes& p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

class AdornersTest : public ui_test::UiFixture {
protected:
    // A view of w x h whose offscreen holds the sentinel colour.
    VoSmartPtr<VoView> ViewOf(int16_t w, int16_t h) {
        // The sentinel goes into every pixel before any drawing, so ExpectPixels also sees writes
        // outside the expected runs.
        VoSmartPtr<VoView> view(new VoView(CP_Rect(0, 0, w, h)));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                view->GetOffscreen()->SetPixelRgbaBytes(&kSentinel, x, y);
        return view;
    }
    // Every pixel: the last run that covers it, or the sentinel.
    void ExpectPixels(const VoView& view, const std::vector<PixelRun>& runs, const std::string& what) {
        const VoImage& image = *view.GetOffscreen();
        int wrong = 0;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                PxRgbaBytes expected = kSentinel;
                // There is no break: a later run overwrites an earlier one where they cross, as
                // later drawing would, so the order in a list matters where colours differ.
                for (const PixelRun& r : runs)
                    if (r.row ? (y == r.at && x >= r.a && x <= r.b) : (x == r.at && y >= r.a && y <= r.b))
                        expected = r.colour;
                const PxRgbaBytes got = ui_test::At(image, x, y);
                // wrong++ runs just for pixels that differ, and the first five are reported; one
                // report already fails the test, and hundreds more would bury it.
                if (!Same(got, expected) && wrong++ < 5)
                    ADD_FAILURE() << what << " at (" << x << "," << y << "): " << Show(got) << " expected "
                                  << Show(expected);
            }
    }
};

VoAdorner* Width(VoWidthColorAdorner* a, int32_t width, PxRgba64 colour) {
    a->SetWidth(width);
    a->SetColor(colour);
    return a;
}

TEST_F(AdornersTest, EachAdornerWritesItsPixelList) {
    const PxRgba64 red(65535, 0, 0, 65535);
    // Lines grow upward from the position: 3 with width 2 paints rows 3 and 2. Position 6 with
    // width 3 would take rows 6, 5 and 4, of which a 6 high image has only 5 and 4.
    auto horizontal = [&](int32_t position, int32_t width) {
        auto* a = new VoColorLineHorizontalAdorner();
        a->SetVertPosition(position);
        return Width(a, width, red);
    };
    struct Case {
        const char* name;
        // A plain pointer until the loop below hands it to a VoSmartPtr, so every entry has to
        // pass through that loop.
        VoAdorner* adorner;
        int16_t w, h;
        // The bounds of a 20 x 10 view end at 19 and 9. The sunken and raised edges stop one short
        // of them, at 18 and 8, and leave the last column and row untouched, while VOBorder goes
        // right to 19 and 9.
        std::vector<PixelRun> runs;
    } cases[] = {
        {"VOSunkenEdge",
         new VOSunkenEdge(),
         20,
         10,
         {Col(kDark, 0, 0, 8), Row(kDark, 0, 0, 17), Col(kWhite, 18, 0, 7), Row(kWhite, 8, 1, 18)}},
        {"VORaisedEdge",
         new VORaisedEdge(),
         20,
         10,
         {Col(kWhite, 0, 0, 8), Row(kWhite, 0, 0, 17), Col(kClearDark, 18, 0, 7), Row(kClearDark, 8, 1, 18)}},
        {"VORaisedBottomEdge",
         new VORaisedBottomEdge(),
         20,
         10,
         {Col(kWhite, 0, 0, 7), Row(kWhite, 0, 0, 17), Col(kWhite, 18, 0, 7), Row(kDark, 8, 1, 18)}},
        {"VOBreakerBar",
         new VOBreakerBar(),
         20,
         10,
         {Col(kWhite, 0, 0, 6), Col(kMid, 1, 0, 6), Col(kDark, 2, 0, 7), Row(kDark, 8, 1, 2)}},
        {"VOBreakerBarBottom",
         new VOBreakerBarBottom(),
         20,
         10,
         {Row(kLightBlue, 8, 0, 18), Row(kDark, 9, 0, 18)}},
        {"VoBreakerBarVertical",
         new VoBreakerBarVertical(),
         20,
         10,
         {Col(kLightBlue, 1, 0, 8), Col(kDark, 0, 0, 8)}},
        {"VOBreakerBarTop", new VOBreakerBarTop(), 20, 10, {Row(kWhite, 8, 0, 18), Row(kBlack, 0, 0, 18)}},
        {"VOGrayBreakerBarBottom",
         new VOGrayBreakerBarBottom(),
         20,
         10,
         {Row(kWhite, 8, 0, 18), Row(kFaintWhite, 9, 0, 18)}},
        {"VOTanBreakerBarBottom",
         new VOTanBreakerBarBottom(),
         20,
         10,
         {Row(kTan, 8, 0, 18), Row(kTan, 9, 0, 18)}},
        {"VOBorder", new VOBorder(), 20, 10, Outline(kDark, 0, 0, 19, 9)},
        {"VoBottomRightRaisedEdgeAdorner",
         new VoBottomRightRaisedEdgeAdorner(),
         20,
         10,
         {Col(kBlack, 18, 2, 8), Row(kBlack, 8, 2, 17)}},
        {"VoColorLineTopAdorner",
         Width(new VoColorLineTopAdorner(), 2, red),
         10,
         6,
         {Row(kRed, 5, 0, 8), Row(kRed, 4, 0, 8)}},
        {"VoColorLineHorizontalAdorner", horizontal(3, 2), 10, 6, {Row(kRed, 3, 0, 9), Row(kRed, 2, 0, 9)}},
        {"VoColorLineHorizontalAdorner below",
         horizontal(6, 3),
         10,
         6,
         {Row(kRed, 5, 0, 9), Row(kRed, 4, 0, 9)}},
        {"VoColorLineHorizontalAdorner outside", horizontal(20, 2), 10, 6, {}},
        {"VoColorLineHorizontalAdorner width 0", horizontal(3, 0), 10, 6, {}},
        {"VoColorBorderAdorner", Width(new VoColorBorderAdorner(), 3, red), 10, 10, {}},
        {"VoColorBorderAdorner width 0", Width(new VoColorBorderAdorner(), 0, red), 10, 10, {}},
        {"VoColorBorderAdorner wide", Width(new VoColorBorderAdorner(), 40, red), 4, 3, {}},
        {"VoFillAdorner", new VoFillAdorner(), 3, 2, {Row(kWhite, 0, 0, 2), Row(kWhite, 1, 0, 2)}},
        {"VoSelectiveTintAdorner", new VoSelectiveTintAdorner(), 5, 5, {}},
        {"VoAdorner", new VoAdorner(), 5, 5, {}},
    };
    // The border's three outlines; the wide one covers the 4 x 3 image with two.
    for (auto& r : {Outline(kRed, 0, 0, 9, 9), Outline(kRed, 1, 1, 8, 8), Outline(kRed, 2, 2, 7, 7)})
        cases[16].runs.insert(cases[16].runs.end(), r.begin(), r.end());
    // A width of 40 on 4 x 3 stops after two outlines, since a third would run from (2, 2) to (1,
    // 0), turned inside out. The numbers 16 and 18 are places in the table, so an entry added
    // before them has to move both.
    for (auto& r : {Outline(kRed, 0, 0, 3, 2), Outline(kRed, 1, 1, 2, 1)})
        cases[18].runs.insert(cases[18].runs.end(), r.begin(), r.end());
    for (Case& c : cases) {
        VoSmartPtr<VoAdorner> adorner(c.adorner);
        VoSmartPtr<VoView> view = ViewOf(c.w, c.h);
        adorner->Draw(view.Get(), view->GetLocalBounds());
        ExpectPixels(*view, c.runs, c.name);
        // Each is registered under its name and clones to its own class.
        VoSmartPtr<VoAdorner> copy(adorner->Clone());
        EXPECT_EQ(copy->ClassName(), adorner->ClassName()) << c.name;
        // Create gives the general streamable type, so the cast proves both that the name is
        // registered and that it makes an adorner.
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(adorner->ClassName()));
        EXPECT_NE(dynamic_cast<VoAdorner*>(made.Get()), nullptr) << c.name;
    }
}

TEST_F(AdornersTest, EdgesFollowTheirRectangleAndBarsTheBounds) {
    VoSmartPtr<VoView> edged = ViewOf(20, 10);
    VOSunkenEdge edge;
    edge.Draw(edged.Get(), VoRect(2, 2, 11, 6));
    // The rectangle's right 11 and bottom 6 take the place of 19 and 9: the light sides lie one
    // inside, at x 10 and y 5, and the dark row stops at 9, as it stops at 17 for the whole view.
    ExpectPixels(*edged,
                 {Col(kDark, 2, 2, 5), Row(kDark, 2, 2, 9), Col(kWhite, 10, 2, 4), Row(kWhite, 5, 3, 10)},
                 "sunken in (2, 2, 11, 6)");
    VoSmartPtr<VoView> barred = ViewOf(20, 10);
    VOBreakerBarBottom bar;
    bar.Draw(barred.Get(), VoRect(2, 2, 11, 6));
    // These are the same rows as for the whole view in the table: the bar places itself by the
    // view's bounds and ignores the rectangle it is given.
    ExpectPixels(*barred, {Row(kLightBlue, 8, 0, 18), Row(kDark, 9, 0, 18)}, "bar in a part");
}

TEST_F(AdornersTest, HiddenEdgesAndViewsWithoutImageDrawNothing) {
    VoSmartPtr<VoView> view = ViewOf(20, 10);
    VOBorder border;
    border.Hide();
    border.Draw(view.Get(), view->GetLocalBounds());
    ExpectPixels(*view, {}, "hidden border");
    VoSmartPtr<VoView> bare(new VoView());
    bare->SetDrawType(kVoDrawSkin);
    bare->ReleaseOffscreen();
    // With an image still there, the calls below would draw into it and prove nothing about a
    // missing one.
    ASSERT_EQ(bare->GetOffscreen(), nullptr);
    VoFillAdorner fill;
    VoTintAdorner tint;
    VOSunkenEdge sunken;
    // The list type is spelled out because pointers to four different classes give no common type
    // to deduce. There are no pixels to compare, so the check is that each call returns.
    for (VoAdorner* a : std::initializer_list<VoAdorner*>{&fill, &tint, &sunken, &border})
        a->Draw(bare.Get(), VoRect(0, 0, 99, 99));
    fill.Draw(nullptr, VoRect(0, 0, 1, 1));
}

TEST_F(AdornersTest, TintTablesFromTintAndLift) {
    // The outputs fit in * (1 + tint) + 255 * lift, held to 0..255 and cut to a whole number: 100
    // * 1.5 = 150, and 4.5 becomes 4. The limits must come before the conversion, as a float such
    // as 1e30 has no defined int value; NaN has to give 0.
    struct Case {
        float tint, lift;
        int in, out;
    } cases[] = {
        {0.5f, 0.0f, 100, 150}, {0.5f, 0.0f, 200, 255},   // 300 clamped
        {-1.0f, 0.5f, 0, 127},  {-1.0f, 0.5f, 255, 127},  // 127.5 truncated
        {0.0f, 0.0f, 0, 0},     {0.0f, 0.0f, 77, 77},
        {0.0f, 0.0f, 255, 255}, {-2.0f, 0.0f, 200, 0},  // -200 clamped
        {0.0f, -0.1f, 30, 4},                           // 30 - 25.5 = 4.5
        {1e30f, 0.0f, 1, 255},  {std::nanf(""), 0.0f, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoTintAdorner::BuildTable(c.tint, c.lift)[c.in], c.out)
            << c.tint << " " << c.lift << " " << c.in;
}

TEST_F(AdornersTest, TintMapsEachChannelAndLeavesTheLastColumnAndRow) {
    VoSmartPtr<VoView> view(new VoView(CP_Rect(0, 0, 4, 3)));
    VoImage& image = *view->GetOffscreen();
    const PxRgbaBytes start(100, 200, 40, 250);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixelRgbaBytes(&start, x, y);
    VoTintAdorner tint;
    // The order is red, green, blue, alpha. Red becomes 100 * 1.5 = 150; blue loses its own value
    // by the tint of -1 and gets 127 from the lift; green and alpha stay, having zeros in both.
    tint.SetTints(0.5f, 0.0f, -1.0f, 0.0f);
    tint.SetLifts(0.0f, 0.0f, 0.5f, 0.0f);
    tint.Draw(view.Get(), view->GetLocalBounds());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // The bounds of a 4 x 3 view end at 3 and 2 and the tint stops before them, whereas
            // VoFillAdorner above paints a 3 x 2 image to its last pixel.
            const bool edge = x == 3 || y == 2;
            const PxRgbaBytes expected = edge ? start : PxRgbaBytes(150, 200, 127, 250);
            EXPECT_TRUE(Same(ui_test::At(image, x, y), expected))
                << x << "," << y << Show(ui_test::At(image, x, y));
        }
    // All zero: unchanged.
    VoTintAdorner identity;
    // This runs on the already tinted image, so the expected pixel is the earlier result and not
    // start.
    identity.Draw(view.Get(), view->GetLocalBounds());
    EXPECT_TRUE(Same(ui_test::At(image, 0, 0), PxRgbaBytes(150, 200, 127, 250)));
}

TEST_F(AdornersTest, TintStreamsItsEightValuesAfterTheBlock) {
    VoTintAdorner tint;
    tint.SetID(ui_test::Id("TINT"));
    tint.SetTints(0.5f, -0.25f, 0.0f, 1.0f);
    tint.SetLifts(0.125f, 0.0f, -0.5f, 0.75f);
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "");
    tint.WriteTo(stream);
    // A marker after the adorner's own output: reading it back below shows that ReadFrom took
    // exactly what WriteTo wrote.
    stream.WriteString("END");
    const std::string text(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    EXPECT_LT(text.find("RedTint"), text.find("AlphaLift")) << text;
    stream.SetPosition(0);
    VoTintAdorner read;
    read.ReadFrom(stream);
    EXPECT_EQ(stream.ReadString(), "END");
    EXPECT_EQ(read.GetID(), ui_test::Id("TINT"));
    const float tints[4] = {0.5f, -0.25f, 0.0f, 1.0f}, lifts[4] = {0.125f, 0.0f, -0.5f, 0.75f};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(read.GetTint(c), tints[c]);
        EXPECT_FLOAT_EQ(read.GetLift(c), lifts[c]);
    }
    VoSmartPtr<VoAdorner> copy(read.Clone());
    EXPECT_FLOAT_EQ(static_cast<VoTintAdorner*>(copy.Get())->GetLift(3), 0.75f);
}

TEST_F(AdornersTest, LegacyColoursReadAsTruncatedFractions) {
    {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "FILL true 1.0 0.5 0.0 1.0 END", 0.9f);
        VoFillAdorner fill;
        fill.ReadFrom(stream);
        EXPECT_EQ(stream.ReadString(), "END");
        EXPECT_EQ(fill.GetID(), ui_test::Id("FILL"));
        // The four fractions stand bare after the ID and the visible flag; 0.5 * 65535 = 32767.5
        // is cut to 32767.
        EXPECT_EQ(fill.GetColor(), PxRgba64(65535, 32767, 0, 65535));
    }
    {
        VoMemoryStream stream;
        // The width 4 comes between the base's two values and the colour, and 0.25 * 65535 =
        // 16383.75 gives 16383.
        ui_test::OpenTextStream(stream, "BORD false 4 0.25 2.0 -1.0 0.5 END", 0.95f);
        VoColorBorderAdorner border;
        border.ReadFrom(stream);
        EXPECT_EQ(stream.ReadString(), "END");
        EXPECT_FALSE(border.IsVisible());
        EXPECT_EQ(border.GetWidth(), 4);
        // Fractions beyond 0..1 are held to the channel.
        EXPECT_EQ(border.GetColor(), PxRgba64(16383, 65535, 0, 32767));
    }
    // Written in the legacy form: after the base's two values the width and four named fractions.
    VoColorBorderAdorner border;
    border.SetWidth(2);
    // Full and empty channels become the whole fractions 1 and 0, so the text compared below needs
    // no decimals.
    border.SetColor(PxRgba64(65535, 0, 65535, 65535));
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", 0.9f);
    border.WriteTo(stream);
    const std::string text(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    EXPECT_NE(text.find("Visible(Y) Width(2) R(1) G(0) B(1) A(1)"), std::string::npos) << text;
}

TEST_F(AdornersTest, ViewDrawsItsVisibleAdornersFromAnInterfaceFile) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream,
                            "{ Size(6,4) PreAdorners { VoFillAdorner { Color(0,0,1,1) } } "
                            "PostAdorners { VOBorder { } VoFillAdorner { Visible(false) } VoAdorner { } } }");
    VoSmartPtr<VoView> view(new VoView());
    view->ReadFrom(stream);
    view->Refresh(false);
    // The fill paints the whole 6 x 4 image before the border covers its outer ring, which leaves
    // blue at x 1 to 4 in rows 1 and 2. The second fill comes after the border and would cover
    // everything in white if its Visible(false) were ignored.
    ExpectPixels(*view,
                 {Row(PxRgbaBytes(0, 0, 255, 255), 1, 1, 4), Row(PxRgbaBytes(0, 0, 255, 255), 2, 1, 4),
                  Row(kDark, 0, 0, 5), Row(kDark, 3, 0, 5), Col(kDark, 0, 0, 3), Col(kDark, 5, 0, 3)},
                 "fill then border");
}

}  // namespace
