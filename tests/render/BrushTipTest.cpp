/*
 * Checks how a brush turns its diameter, softness, opacity and optional shape image into a
 * one-byte tip, and what is then derived from that tip: scaled copies, the cursor image and the
 * traced outline. A changed setting marks tip, cursor and outline dirty, and the tests call
 * BuildTip before they look at new tip pixels, while the cursor and outline are renewed when asked
 * for. Expected bytes are worked out by hand or come from a second route to the same pixels.
 * Streaming and preference tests follow, and those that need registered classes run the module
 * initialisers first unless that has already happened.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "RenderTestImages.h"
#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoParser.h"
#include "image/utilities/MaskOutlines.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoBrushSetting.h"

namespace {

// The brush is handed back by value. Copies share a tip image, but the local one is gone by the
// time the caller has its brush, so the caller's brush is the sole holder of the tip. The check
// for a rebuild in place relies on that.
VoBrush BuiltBrush(float diameter, float softness, float opacity = 1.0f) {
    VoBrush brush(diameter, softness, opacity, 0.25f, nullptr);
    brush.BuildTip();
    return brush;
}

PxRgbaBytes CursorPixel(const VoImage& image, int32_t x, int32_t y) {
    return GetRgba(image, x, y);
}

// Colours the cursor image is drawn in: green for the outer outline and the arms of the cross, red
// for the inner outline, blue for the hot spot on an outlined tip, cyan for the centre of the
// cross, and clear for the rest.
const PxRgbaBytes kTipRed(255, 0, 0, 255);
const PxRgbaBytes kGreen(0, 255, 0, 255);
const PxRgbaBytes kBlue(0, 0, 255, 255);
const PxRgbaBytes kCyan(0, 255, 255, 255);
const PxRgbaBytes kClear(0, 0, 0, 0);

}  // namespace

TEST(VoBrush, DefaultTipIsTheSmoothstepDisc) {
    VoBrush brush;
    EXPECT_EQ(brush.GetTipWidth(), 0) << "no tip before the first build";
    EXPECT_TRUE(brush.IsTipDirty());
    brush.BuildTip();
    ASSERT_EQ(brush.GetTipWidth(), 20);
    ASSERT_EQ(brush.GetTipHeight(), 20);
    EXPECT_FALSE(brush.IsTipDirty());
    const VoImage& tip = *brush.GetTip();
    // The disc's centre is pixel (10, 10) and its radius 10. With softness 1 the falloff spans the
    // whole radius: t = (10 - d) / 10, and the byte is 255 x t x t x (3 - 2t), cut to a whole
    // number. So d = 0 gives 255 and d = 10 gives 0.
    EXPECT_EQ(GetByte(tip, 10, 10), 255);
    EXPECT_EQ(GetByte(tip, 0, 10), 0);
    // d = 5: t = 0.5, 0.25 x 2 = 0.5 -> 127.
    EXPECT_EQ(GetByte(tip, 5, 10), 127);
    EXPECT_EQ(GetByte(tip, 0, 0), 0);
}

TEST(VoBrush, TipSidesFollowTheDiameter) {
    struct Case {
        float diameter;
        int32_t side;
    };
    // A side is the diameter rounded up, so 20.01 already needs 21 pixels while exactly 20 stays
    // at 20. A diameter of 0.001 still yields one pixel, so there is a tip to paint with however
    // thin the brush.
    for (const Case& c :
         {Case{20.5f, 21}, Case{20.01f, 21}, Case{20.0f, 20}, Case{0.001f, 1}, Case{1.0f, 1}}) {
        VoBrush brush = BuiltBrush(c.diameter, 1.0f);
        EXPECT_EQ(brush.GetTipWidth(), c.side) << c.diameter;
        EXPECT_EQ(brush.GetTipHeight(), c.side) << c.diameter;
    }
}

TEST(VoBrush, SoftnessSetsThePlateauAndZeroGivesAHardEdge) {
    VoBrush half = BuiltBrush(20.0f, 0.5f);
    const VoImage& tip = *half.GetTip();
    // Softness 0.5 leaves the inner half of the radius at full strength: 10 x 0.5 = 5, so pixels
    // whose squared distance is below 25 must be 255. The falloff takes up the other 5 pixels.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) < 25)
                EXPECT_EQ(GetByte(tip, x, y), 255) << x << "," << y;
    // d = 7: t = 3 / 5 = 0.6, 0.36 x 1.8 = 0.648 -> 165.
    EXPECT_EQ(GetByte(tip, 10, 17), 165);

    // With no falloff the byte is just the opacity: 0.5 x 255 = 127.5, cut to 127.
    VoBrush hard = BuiltBrush(20.0f, 0.0f, 0.5f);
    EXPECT_EQ(GetByte(*hard.GetTip(), 10, 10), 127);
    EXPECT_EQ(GetByte(*hard.GetTip(), 1, 10), 127) << "d = 9 lies inside the hard edge";
    EXPECT_EQ(GetByte(*hard.GetTip(), 0, 10), 0) << "d = 10 is the edge";
}

TEST(VoBrush, ShapeImageSetsTheAspectAndModulatesTheDisc) {
    // 2x + y is linear, so bilinear samples are exact where they land.
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(100, 50));
    // The largest value is 2 x 99 + 49 = 247, so the cast to a byte never wraps and the pattern
    // stays linear over the whole shape.
    FillBytes(*shape, [](int32_t x, int32_t y) { return static_cast<uint8_t>(2 * x + y); });
    VoBrush brush(20.0f, 0.0f, 1.0f, 0.25f, shape.Get());
    brush.BuildTip();
    // The 100 x 50 shape halves the tip's height, but the disc stays a circle of radius 10 around
    // (10, 5) and is not squashed with it. Pixel (19, 9) has 81 + 16 = 97, below 100, and shows
    // the shape; pixel (19, 0) has 81 + 25 = 106 and is 0.
    ASSERT_EQ(brush.GetTipWidth(), 20);
    ASSERT_EQ(brush.GetTipHeight(), 10);
    // Steps 99/19 and 49/9: tip (19, 9) samples (99, 49), tip (19, 5) samples (99, 27.2).
    EXPECT_EQ(GetByte(*brush.GetTip(), 19, 9), 247);
    // The sample row is 5 x 49 / 9 = 27.2, so the shape gives 198 + 27.2 = 225.2, cut to 225.
    EXPECT_EQ(GetByte(*brush.GetTip(), 19, 5), 225);
    EXPECT_EQ(GetByte(*brush.GetTip(), 19, 0), 0) << "outside the disc";
}

// Rows of a tip filled a band at a time take the shape rows of their own place in the tip, and the rows
// outside the band are left as they were (the shape and worked values of the test above).
TEST(VoBrush, TipRowsFilledInABandTakeTheirOwnShapeRows) {
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(100, 50));
    FillBytes(*shape, [](int32_t x, int32_t y) { return static_cast<uint8_t>(2 * x + y); });
    const VoBrush brush(20.0f, 0.0f, 1.0f, 0.25f, shape.Get());
    struct Case {
        // The band is half open: y0 is filled and y1 is not. {5, 6} writes row 5 alone, {3, 9}
        // stops before row 9, and {6, 6} is empty and must leave the tip untouched.
        int32_t y0, y1;
        uint8_t at5, at9;  // tip (19, 5) and (19, 9) after the fill; 7 is the byte before it
    } cases[] = {{5, 6, 225, 7}, {7, 10, 7, 247},   {9, 10, 7, 247},
                 {3, 9, 225, 7}, {0, 10, 225, 247}, {6, 6, 7, 7}};
    for (const Case& c : cases) {
        VoTypedImageAlphaByte tip(20, 10);
        FillBytes(tip, [](int32_t, int32_t) { return uint8_t(7); });
        // The rows go into the caller's image and the brush is const, so its own tip plays no
        // part. The shape row must be worked out from y itself; counting from y0 would make {9,
        // 10} sample shape row 0 instead of row 49.
        brush.FillTipRows(tip, shape.Get(), c.y0, c.y1);
        EXPECT_EQ(GetByte(tip, 19, 5), c.at5) << c.y0 << ".." << c.y1;
        EXPECT_EQ(GetByte(tip, 19, 9), c.at9) << c.y0 << ".." << c.y1;
        // A filled row also writes its pixels outside the disc, as 0, so the 7 survives at (19, 0)
        // unless the band starts at row 0.
        EXPECT_EQ(GetByte(tip, 19, 0), c.y0 == 0 ? 0 : 7) << "outside the disc, " << c.y0 << ".." << c.y1;
    }
}

// A shape sampled at the tip's sides builds the tip the shape itself builds: shrunk, grown, of another
// aspect, a tip one pixel wide, and with a soft edge or none.
TEST(VoBrush, AShapeSampledAtTheTipsSidesBuildsTheSameTip) {
    struct Case {
        int32_t shapeW, shapeH;
        float diameter, softness;
    } cases[] = {{100, 100, 63.4f, 0.4f}, {40, 40, 97.2f, 0.0f}, {100, 50, 20.0f, 1.0f},
                 {31, 77, 45.5f, 0.25f},  {9, 9, 0.5f, 0.4f},    {50, 50, 50.0f, 0.4f}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(c.shapeW, c.shapeH));
        FillBytes(*shape,
                  [](int32_t x, int32_t y) { return static_cast<uint8_t>((x * 37 + y * 91 + x * y) % 256); });
        VoBrush direct(c.diameter, c.softness, 1.0f, 0.25f, shape.Get());
        direct.BuildTip();
        const int32_t w = direct.GetTipWidth(), h = direct.GetTipHeight();
        // Once the shape has exactly the tip's sides, the step between samples is 1 and each
        // sample lands on a shape pixel, so the second build reads back the values the first one
        // interpolated. The 0.5 diameter covers a 1 x 1 tip, where there is no second pixel to
        // step to.
        VoSmartPtr<VoImage> sampled = VoBrush::ShapeAtTipSides(*shape, w, h);
        ASSERT_TRUE(sampled);
        VoBrush viaSampled(c.diameter, c.softness, 1.0f, 0.25f, sampled.Get());
        viaSampled.BuildTip();
        ASSERT_EQ(viaSampled.GetTipWidth(), w) << c.diameter;
        ASSERT_EQ(viaSampled.GetTipHeight(), h) << c.diameter;
        EXPECT_TRUE(SameBytes(*viaSampled.GetTip(), *direct.GetTip()))
            << c.shapeW << "x" << c.shapeH << " " << c.diameter;
    }
    // A colour image is turned down with a null result, so callers must check the pointer before
    // using it.
    VoTypedImageRgbaBytes colour(4, 4);
    EXPECT_FALSE(VoBrush::ShapeAtTipSides(colour, 4, 4)) << "only plain one-byte shapes";
}

// A one-byte image of its own kind: a tip filled into it takes every pixel through the general path.
struct OtherBytes : VoTypedImageAlphaByte {
    using VoTypedImageAlphaByte::VoTypedImageAlphaByte;
};

// A plain tip works out only its disc's chord of each row, and of a shape's rows only the columns
// between their first and last that are not 0: every pixel, outside those too, is the one the general
// path gives, for large and small discs of odd and even sides, every softness (past 1 and below 0 the
// disc does not end at its radius), a low opacity, without a shape, with one that is 0 nowhere, and
// with a diamond (0 around it, rows of 0 across it, one column at its left edge, one row at its top).
TEST(VoBrush, APlainTipIsTheTipOfTheGeneralPath) {
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(64, 48));
    FillBytes(*shape,
              [](int32_t x, int32_t y) { return static_cast<uint8_t>((x * 37 + y * 91 + x * y) % 256); });
    VoSmartPtr<VoImage> diamond(new VoTypedImage<PxAlphaByte>(64, 48));
    FillBytes(*diamond, [](int32_t x, int32_t y) {
        // Without this pixel and the next one, row 0 and column 0 would be 0 throughout: the
        // diamond's test is strict, so it reaches from 1 to 63 across and from 1 to 47 down. They
        // make a row whose first and last used columns are the same, and a row that starts at the
        // very edge.
        if (y == 0 && x == 40) return uint8_t(200);
        if (x == 0 && y == 30) return uint8_t(90);
        const bool in = std::abs(x - 32) * 24 + std::abs(y - 24) * 32 < 24 * 32 && (y < 10 || y > 12);
        // Inside the diamond the values run from 60 to 249, so a 0 there can come only from the
        // rows 10 to 12 left out above.
        return static_cast<uint8_t>(in ? 60 + (x * 7 + y * 3) % 190 : 0);
    });
    enum Shape { kNone, kEverywhere, kDiamond };
    struct Case {
        float diameter, softness, opacity;
        Shape shaped;
    } cases[] = {{449.3f, 0.4f, 1.0f, kNone},       {449.3f, 0.4f, 1.0f, kEverywhere},
                 {96.0f, 0.0f, 1.0f, kNone},        {95.0f, 1.0f, 0.3f, kEverywhere},
                 {7.5f, 0.4f, 1.0f, kNone},         {2.2f, 1.0f, 1.0f, kEverywhere},
                 {0.4f, 0.5f, 1.0f, kNone},         {61.0f, 1.6f, 1.0f, kNone},
                 {61.0f, -0.5f, 1.0f, kEverywhere}, {1023.9f, 0.25f, 1.0f, kNone},
                 {449.3f, 0.4f, 1.0f, kDiamond},    {95.0f, 0.0f, 0.3f, kDiamond},
                 {40.0f, 1.0f, 1.0f, kDiamond},     {61.0f, 1.6f, 1.0f, kDiamond},
                 {7.5f, 0.4f, 1.0f, kDiamond}};
    for (const Case& c : cases) {
        VoImage* with = c.shaped == kNone ? nullptr : c.shaped == kDiamond ? diamond.Get() : shape.Get();
        const VoBrush brush(c.diameter, c.softness, c.opacity, 0.25f, with);
        int32_t w, h;
        // The sides are asked for before anything is built, since FillTip writes into images the
        // caller has already sized.
        brush.GetTipSides(w, h);
        VoTypedImageAlphaByte plain(w, h);
        OtherBytes general(w, h);
        // Both images start from the same cleared bytes, so a pixel that one path leaves alone
        // cannot differ merely by what its memory held before.
        plain.Clear();
        general.Clear();
        brush.FillTip(plain);
        brush.FillTip(general);
        // Mismatches are counted, not reported one by one: the largest tip has 1024 x 1024 pixels,
        // and a broken path would otherwise print up to a million failures.
        int32_t wrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                wrong += GetByte(plain, x, y) != GetByte(general, x, y);
        EXPECT_EQ(wrong, 0) << c.diameter << " " << c.softness << " shape " << c.shaped;
    }
}

TEST(VoBrush, SettersMarkEveryDirtyFlagBeyondTheTolerance) {
    VoBrush brush;
    brush.BuildTip();
    // Asking for the cursor and the outline clears their flags just as BuildTip clears the tip's.
    // All three must be clear here, or the checks after the setters would prove nothing.
    brush.GetCursor(1.0f);
    brush.GetOutline(1.0f);
    ASSERT_FALSE(brush.IsTipDirty() || brush.IsCursorDirty() || brush.IsOutlineDirty());
    // The nearest float is one step above 20, about 20.0000019. The value really differs, but by
    // less than the tolerance, so nothing is marked for rebuilding.
    brush.SetDiameter(20.000001f);
    EXPECT_FALSE(brush.IsTipDirty() || brush.IsCursorDirty() || brush.IsOutlineDirty());
    brush.SetDiameter(20.1f);
    EXPECT_TRUE(brush.IsTipDirty() && brush.IsCursorDirty() && brush.IsOutlineDirty());
    EXPECT_FLOAT_EQ(brush.GetDiameter(), 20.1f);

    // Opacity is accepted from 0 to 1 with both ends included. Anything else, NaN too, leaves the
    // old value in place; it is not clamped, or -0.1 would have given 0.
    for (float ignored : {1.5f, -0.1f, std::nanf("")}) {
        brush.SetOpacity(ignored);
        EXPECT_FLOAT_EQ(brush.GetOpacity(), 1.0f) << ignored;
    }
    brush.SetOpacity(0.0f);
    EXPECT_FLOAT_EQ(brush.GetOpacity(), 0.0f);
    brush.SetOpacity(1.0f);
    EXPECT_FLOAT_EQ(brush.GetOpacity(), 1.0f);
    brush.SetSpacing(0.5f);
    // Spacing is a fraction of the diameter: 0.5 x 20.1 = 10.05 pixels.
    EXPECT_FLOAT_EQ(brush.GetSpacingPixels(), 10.05f);
}

TEST(VoBrush, ScaledTipIsKeptBySizeAndDroppedWithARebuild) {
    VoBrush brush = BuiltBrush(20.0f, 1.0f);
    // 20 x 0.01 is 0.2 of a pixel, which still gives a 1 x 1 image and not an empty one.
    const VoSmartPtr<VoImage> tiny = brush.GetScaledTip(0.01f, 0.0f);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->GetWidth(), 1);
    EXPECT_EQ(tiny->GetHeight(), 1);
    const VoSmartPtr<VoImage> half = brush.GetScaledTip(0.5f, 0.0f);
    EXPECT_EQ(half->GetWidth(), 10);
    // The first image is still held by half, so equal addresses do mean the same image and not a
    // new one placed in freed memory.
    EXPECT_EQ(brush.GetScaledTip(0.5f, 1.0f).Get(), half.Get()) << "same size, same image";
    const VoSmartPtr<VoImage> full = brush.GetScaledTip(1.0f, 0.0f);
    EXPECT_EQ(GetByte(*full, 5, 10), 127);
    // A settings change at the same size must not leave the old pixels in the scaled tip.
    brush.SetSoftness(0.0f);
    // The scaled size is still 20, so a check by size alone would keep the old image. The rebuild
    // has to drop it: with a hard edge the pixel at d = 5 goes from 127 to 255.
    brush.BuildTip();
    EXPECT_EQ(GetByte(*brush.GetScaledTip(1.0f, 0.0f), 5, 10), 255);
}

TEST(VoBrush, CopiesShareTheTipUntilOneIsRebuilt) {
    VoBrush source = BuiltBrush(20.0f, 1.0f);
    // The scaled tip is made before cloning so that the clone has one to share.
    source.GetScaledTip(1.0f, 0.0f);
    VoSmartPtr<VoBrush> copy(source.Clone());
    EXPECT_EQ(copy->GetTip(), source.GetTip());
    EXPECT_EQ(copy->GetScaledTip(1.0f, 0.0f).Get(), source.GetScaledTip(1.0f, 0.0f).Get());
    EXPECT_FALSE(copy->IsTipDirty());
    copy->SetDiameter(30.0f);
    // The tip is shared at this point, so the rebuild must go into a new image. Writing into the
    // old one would change the source brush as well.
    copy->BuildTip();
    EXPECT_NE(copy->GetTip(), source.GetTip());
    EXPECT_EQ(copy->GetTipWidth(), 30);
    EXPECT_EQ(source.GetTipWidth(), 20);
    EXPECT_EQ(GetByte(*source.GetTip(), 5, 10), 127) << "the source's pixels stay";

    VoBrush assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetTip(), source.GetTip());
    EXPECT_FLOAT_EQ(assigned.GetSoftness(), 1.0f);
    // A tip held by nobody else is rebuilt in place.
    VoBrush alone = BuiltBrush(20.0f, 1.0f);
    // Compared by address below: with a single holder the same image object is kept even though
    // its sides grow from 20 to 24.
    VoImage* before = alone.GetTip();
    alone.SetDiameter(24.0f);
    alone.BuildTip();
    EXPECT_EQ(alone.GetTip(), before);
    EXPECT_EQ(alone.GetTipWidth(), 24);
}

TEST(VoBrush, CursorImageOutlinesTheTip) {
    VoBrush brush;
    VoSmartPtr<VoImage> image = brush.BuildCursorImage(1.0f);
    EXPECT_FALSE(brush.IsTipDirty()) << "the cursor builds a dirty tip first";
    // The tip is centred in a larger image: (32 - 20) / 2 = 6 pixels on each side. Displayed
    // widths of 10, 20 and 40 give sides of 16, 32 and 64 here.
    ASSERT_EQ(image->GetWidth(), 32);
    ASSERT_EQ(image->GetHeight(), 32);
    // Offsets 6: tip (2, 10) is the first at 20 or more on its row, tip (8, 10) the first at 200 or more.
    EXPECT_EQ(CursorPixel(*image, 7, 16), kClear);
    // Cursor x is tip x + 6. Tip (2, 10) has t = 0.2 and the byte 26, while (1, 10) has only 7, so
    // the outer outline starts at 8. Tip (8, 10) has 228 and (7, 10) has 199, so the inner one
    // starts at 14.
    EXPECT_EQ(CursorPixel(*image, 8, 16), kGreen);
    EXPECT_EQ(CursorPixel(*image, 14, 16), kTipRed);
    EXPECT_EQ(CursorPixel(*image, 16, 16), kBlue) << "the hot spot at the tip's centre";
    EXPECT_EQ(CursorPixel(*image, 16, 8), kGreen);
    EXPECT_EQ(CursorPixel(*image, 0, 0), kClear);

    VoBrush small(10.0f, 1.0f, 1.0f, 0.25f, nullptr);
    EXPECT_EQ(small.BuildCursorImage(1.0f)->GetWidth(), 16);
    EXPECT_EQ(small.BuildCursorImage(4.0f)->GetWidth(), 64);
}

TEST(VoBrush, CursorTooLargeShowsTheCross) {
    SetMaxCursorSizeOverride(32);
    VoBrush brush = BuiltBrush(40.0f, 1.0f);
    EXPECT_TRUE(brush.ExceedsCursorSize(1.0f));
    EXPECT_FALSE(brush.ExceedsCursorSize(0.5f));
    VoSmartPtr<VoImage> image = brush.BuildCursorImage(1.0f);
    // The limit is shared by the whole process. It is put back before the first ASSERT, which
    // could leave the test early and pass the limit of 32 on to later tests.
    SetMaxCursorSizeOverride(0);
    ASSERT_EQ(image->GetWidth(), 32);
    // The arms cover 6 to 25 in both directions, and they cross at (16, 16), which has its own
    // colour and is checked after the loop.
    for (int32_t i = 6; i <= 25; ++i) {
        if (i == 16) continue;
        EXPECT_EQ(CursorPixel(*image, i, 16), kGreen) << i;
        EXPECT_EQ(CursorPixel(*image, 16, i), kGreen) << i;
    }
    EXPECT_EQ(CursorPixel(*image, 16, 16), kCyan);
    EXPECT_EQ(CursorPixel(*image, 5, 16), kClear);
    EXPECT_EQ(CursorPixel(*image, 26, 16), kClear);
    EXPECT_EQ(CursorPixel(*image, 10, 10), kClear);
    EXPECT_EQ(MaxCursorSize(), 128);
}

TEST(VoBrush, CursorIsRebuiltForANewScaleOnly) {
    VoBrush brush;
    VoCursor& cursor = brush.GetCursor(1.0f);
    // GetCursor stops at the image: the record has no ID yet and still says it needs a rebuild.
    EXPECT_EQ(cursor.GetID(), 0u);
    VoImage* first = cursor.GetImage();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(cursor.NeedsRebuild());
    EXPECT_EQ(brush.GetCursor(1.0f).GetImage(), first);
    EXPECT_NE(brush.GetCursor(2.0f).GetImage(), first);
    EXPECT_EQ(brush.GetCursor(2.0f).GetImage()->GetWidth(), 64);
    // A copy has its own cursor record holding the same image.
    VoSmartPtr<VoBrush> copy(brush.Clone());
    EXPECT_EQ(copy->GetCursor(2.0f).GetImage(), brush.GetCursor(2.0f).GetImage());
    EXPECT_NE(&copy->GetCursor(2.0f), &brush.GetCursor(2.0f));
}

TEST(VoBrush, OutlineTracesTheSoftEdgeAndTheHardEdgeAboveSoftnessOneTenth) {
    // Counts the outlines found at one level, leaving out empty lists, to compare with what
    // GetOutline collects. The levels 20 and 200 are the ones the cursor image uses.
    auto traced = [](const VoImage& tip, int32_t level, float t) {
        std::vector<VoOutline> lists;
        TraceMaskOutlines(lists, tip, t, level, 2.0f * t);
        size_t n = 0;
        for (const VoOutline& l : lists)
            n += l.empty() ? 0 : 1;
        return n;
    };
    VoBrush one = BuiltBrush(40.0f, 0.1f);
    const size_t soft = traced(*one.GetTip(), 20, 2.0f);
    ASSERT_GT(soft, 0u);
    EXPECT_EQ(one.GetOutline(1.0f).lists.size(), soft);

    VoBrush two = BuiltBrush(40.0f, 0.11f);
    const size_t expected = traced(*two.GetTip(), 20, 2.0f) + traced(*two.GetTip(), 200, 2.0f);
    // Makes sure the level of 200 really adds an outline; if it added none, the next check would
    // pass without the hard edge being traced.
    EXPECT_GT(expected, traced(*two.GetTip(), 20, 2.0f));
    EXPECT_EQ(two.GetOutline(1.0f).lists.size(), expected);
    EXPECT_FALSE(two.GetOutline(1.0f).bounds.IsEmpty());

    // Drawn at 2.5 x, a 90-pixel tip is traced from a 225-pixel copy.
    VoBrush big = BuiltBrush(90.0f, 0.5f);
    // Bounds are in displayed pixels: 90 x 2.5 = 225. They are copied because the outline is asked
    // for again at another scale below, where they must fall back under 90.
    const VoRect bounds = big.GetOutline(2.5f).bounds;
    EXPECT_GT(bounds.Width(), 200);
    EXPECT_LE(bounds.right, 225);
    EXPECT_LT(big.GetOutline(1.0f).bounds.right, 90);
}

TEST(VoBrush, OutlineToleranceByDisplayedWidth) {
    struct Case {
        float width;
        float tolerance;
    };
    // Each step includes its upper end: up to 80 gives 2, up to 120 gives 3, up to 200 gives 5,
    // and wider gives 8.
    for (const Case& c : {Case{80, 2}, Case{81, 3}, Case{90, 3}, Case{120, 3}, Case{121, 5}, Case{200, 5},
                          Case{201, 8}, Case{225, 8}})
        EXPECT_FLOAT_EQ(VoBrush::OutlineTolerance(c.width), c.tolerance) << c.width;
}

class BrushStreaming : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The initialisers run once per process, and another test may already have run them.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    VoSmartPtr<VoMemoryStream> NewStream() {
        VoSmartPtr<VoMemoryStream> s = EmptyTextStream();
        if (GetParam()) UseBinaryEncoding(*s);
        return s;
    }
};

TEST_P(BrushStreaming, BrushRoundTripsWithAndWithoutShape) {
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(5, 3));
    FillBytes(*shape, [](int32_t x, int32_t y) { return static_cast<uint8_t>(40 * x + y); });
    for (VoImage* withShape : {static_cast<VoImage*>(nullptr), shape.Get()}) {
        VoBrush out(33.0f, 0.3f, 0.7f, 0.5f, withShape);
        VoSmartPtr<VoMemoryStream> s = NewStream();
        out.WriteTo(*s);
        s->SetPosition(0);
        // The target begins with a shape and a built tip. That way the pass without a shape shows
        // that reading removes an old one, and the dirty flags checked below can come only from
        // the read.
        VoBrush in(1.0f, 1.0f, 1.0f, 1.0f, shape.Get());
        in.BuildTip();
        in.ReadFrom(*s);
        EXPECT_FLOAT_EQ(in.GetDiameter(), 33.0f);
        EXPECT_FLOAT_EQ(in.GetSoftness(), 0.3f);
        EXPECT_FLOAT_EQ(in.GetOpacity(), 0.7f);
        EXPECT_FLOAT_EQ(in.GetSpacing(), 0.5f);
        EXPECT_TRUE(in.IsTipDirty() && in.IsCursorDirty() && in.IsOutlineDirty());
        if (!withShape) {
            EXPECT_EQ(in.GetShapeImage(), nullptr);
            continue;
        }
        ASSERT_NE(in.GetShapeImage(), nullptr);
        EXPECT_TRUE(SameBytes(*in.GetShapeImage(), *shape));
    }
}

TEST_P(BrushStreaming, ColourShapeReadsBackAsItsAlpha) {
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxRgbaBytes>(4, 2));
    FillRgba(*shape, Rgba(10, 20, 30, 99));
    VoBrush out(20.0f, 1.0f, 1.0f, 0.25f, shape.Get());
    VoSmartPtr<VoMemoryStream> s = NewStream();
    out.WriteTo(*s);
    // What follows the brush must still read.
    s->WriteFloat(42.5f, "After", true);
    s->SetPosition(0);
    VoBrush in;
    in.ReadFrom(*s);
    ASSERT_NE(in.GetShapeImage(), nullptr);
    EXPECT_EQ(in.GetShapeImage()->GetPixelTag(), FourCC("AlpB"));
    EXPECT_EQ(in.GetShapeImage()->GetWidth(), 4);
    EXPECT_EQ(GetByte(*in.GetShapeImage(), 3, 1), 99);
    // Reading the float back shows that the brush consumed exactly its own data, even though the
    // shape was stored in another pixel format than it had.
    EXPECT_FLOAT_EQ(s->ReadFloat(), 42.5f);
}

TEST_P(BrushStreaming, SettingRoundTripsAndDefaultsToHalfSoftness) {
    VoBrushSetting fresh;
    VoBrushSetting changed(31.0f, 0.2f, 0.6f, 1.5f);
    for (VoBrushSetting* out : {&fresh, &changed}) {
        VoSmartPtr<VoMemoryStream> s = NewStream();
        out->WriteTo(*s);
        s->SetPosition(0);
        // The fields start at 1, so one that reading skipped would show up wherever the written
        // value is something else.
        VoBrushSetting in(1, 1, 1, 1);
        in.ReadFrom(*s);
        EXPECT_FLOAT_EQ(in.Diameter, out->Diameter);
        EXPECT_FLOAT_EQ(in.Softness, out->Softness);
        EXPECT_FLOAT_EQ(in.Opacity, out->Opacity);
        EXPECT_FLOAT_EQ(in.Spacing, out->Spacing);
    }
    EXPECT_FLOAT_EQ(fresh.Softness, 0.5f);
    VoSmartPtr<VoBrushSetting> clone(changed.Clone());
    EXPECT_FLOAT_EQ(clone->Spacing, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, BrushStreaming, ::testing::Bool());

TEST(VoBrush, TruncatedStreamReadsWithoutHarm) {
    VoBrush out(20.0f, 1.0f, 1.0f, 0.25f, nullptr);
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(30, 30));
    out.SetShapeImage(shape.Get());
    VoSmartPtr<VoMemoryStream> s = EmptyTextStream();
    out.WriteTo(*s);
    const std::string text = Contents(*s);
    // Cuts the text to nothing, a third, a half, and all but its last 5 characters. Reading may
    // leave any mix of old and new settings, but a tip must still be buildable.
    for (size_t cut : {size_t(0), text.size() / 3, text.size() / 2, text.size() - 5}) {
        VoSmartPtr<VoMemoryStream> part = TextStream(text.substr(0, cut));
        VoBrush in;
        in.ReadFrom(*part);
        in.BuildTip();
        EXPECT_GE(in.GetTipWidth(), 1) << cut;
    }
}

TEST(VoBrush, StorePreferenceMakesOrUpdatesABrushSetting) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // The globals are process-wide, so the test insists on starting without any and clears them
    // again at the end.
    ASSERT_EQ(VoGlobals::Get(), nullptr);
    VoGlobals::SetPrimary(new VoGlobals());
    const VoID id = FourCC("BrsA");
    VoBrush brush(12.0f, 0.4f, 0.8f, 0.3f, nullptr);
    brush.StorePreference(id);
    auto* stored = dynamic_cast<VoBrushSetting*>(VoGlobals::Get()->FindPreference(id));
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->Diameter, 12.0f);
    EXPECT_FLOAT_EQ(stored->Softness, 0.4f);
    brush.SetDiameter(44.0f);
    brush.StorePreference(id);
    // The same address shows that the second store found the record by its ID and changed it, so
    // pointers held elsewhere stay good.
    EXPECT_EQ(VoGlobals::Get()->FindPreference(id), stored) << "the stored record is updated";
    EXPECT_FLOAT_EQ(stored->Diameter, 44.0f);
    EXPECT_FLOAT_EQ(stored->Spacing, 0.3f);
    VoGlobals::SetPrimary(nullptr);
}

TEST(VoBrush, RegisteredInOrder) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    std::vector<VoString> names;
    // Only the order of these three among themselves is fixed; other classes may be registered
    // between them. A name registered twice would fail as well.
    for (const auto& e : ClassRegistry::Instance().Entries())
        if (e.name == "VoBrush" || e.name == "VoMultiBrush" || e.name == "VoBrushSetting")
            names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<VoString>{"VoBrush", "VoMultiBrush", "VoBrushSetting"}));
}

TEST(BrushTipLimits, NaNAndAbsurdScalesBuildNothingWhileLargeRealOnesStillBuild) {
    VoBrush brush;
    brush.SetDiameter(NAN);
    EXPECT_EQ(brush.GetDiameter(), 20.0f) << "a diameter that is not a number is refused";
    brush.SetDiameter(INFINITY);
    EXPECT_EQ(brush.GetDiameter(), 20.0f);
    brush.SetDiameter(2049.0f);
    brush.BuildTip();
    ASSERT_EQ(brush.GetTipWidth(), 2049);
    // 2049 x 4 = 8196 pixels a side: the largest zoom a real brush is shown at still builds.
    const VoSmartPtr<VoImage>& zoomed = brush.GetScaledTip(4.0f, 0.0f);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->GetWidth(), 8196);
    // Scale 8 would need 2049 x 8 = 16392 pixels a side and is refused, though 8196 was accepted.
    // Refusal is a null tip and an empty outline, so callers must allow for both.
    for (float scale : {NAN, INFINITY, -1.0f, 0.0f, 8.0f, 1e6f}) {
        EXPECT_EQ(brush.GetScaledTip(scale, 0.0f), nullptr) << scale;
        EXPECT_TRUE(brush.GetOutline(scale).lists.empty()) << scale;
    }
    brush.SetDiameter(20.0f);
    brush.BuildTip();
    // A refused scale must not leave the brush stuck: the next usable one builds again.
    ASSERT_NE(brush.GetScaledTip(2.0f, 0.0f), nullptr);
    EXPECT_EQ(brush.GetScaledTip(2.0f, 0.0f)->GetWidth(), 40);
}
