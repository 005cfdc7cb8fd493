// The rainbow's render: arcs from segments, the band's reach and colours across, the fades, the mask
// areas, the hue-circle band, repeatability, thread counts and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/progress/RenderProgress.h"
#include "document/loading/VoImageLoading.h"
#include "effects/RainbowTestSupport.h"
#include "effects/rainbow/RainbowParameters.h"
#include "image/pixels/PxHsba.h"
#include "os/PathMapping.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

namespace {

using rainbow_test::AddSegment;
using rainbow_test::BytesOf;
using rainbow_test::CurveThrough;
using rainbow_test::FlatPicture;
using rainbow_test::RainbowSettings;
using rainbow_test::RainbowTestPicture;
using rainbow_test::Record;
using rainbow_test::RenderAlone;
using rainbow_test::RenderInDocument;
using rainbow_test::RgbaAt;
using rainbow_test::SamePixel;
using rainbow_test::Strip;

constexpr PxRgbaBytes kBlack(0, 0, 0, 255);

PxRgbaBytes StripRow(int32_t i) {
    return PxRgbaBytes(static_cast<uint8_t>(20 + 30 * i), static_cast<uint8_t>(200 - 20 * i),
                       static_cast<uint8_t>(40 + 25 * i), 255);
}

void ExpectColour(const VoImage& image, int32_t x, int32_t y, PxRgbaBytes want) {
    PxRgbaBytes p = RgbaAt(image, x, y);
    EXPECT_EQ(p.r, want.r) << x << "," << y;
    EXPECT_EQ(p.g, want.g) << x << "," << y;
    EXPECT_EQ(p.b, want.b) << x << "," << y;
}

// A sharp textured band: full opacity, no fades, the least softening.
VoSmartPtr<VoRainbowData> SharpRecord(float size) {
    VoSmartPtr<VoRainbowData> r = Record(Strip(8), false);
    r->Opacity.Set(100);
    r->Softness1.Set(0);
    r->RainbowSize.Set(size);
    return r;
}

using RainbowRender = RainbowSettings;

TEST_F(RainbowRender, NoShapesGiveThePictureAfterTheOpacityMix) {
    VoImagePtr picture = RainbowTestPicture(120, 80);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoImagePtr out = RenderInDocument(*e, picture);
    EXPECT_EQ(BytesOf(*out), BytesOf(*picture));
    EXPECT_EQ(e->LastRenderSize, VoPoint(120, 80));
    EXPECT_EQ(e->LastRenderResolution, 120.0);

    // Half opacity mixes the picture back in: still the picture.
    e->SetOpacity(0.5f);
    VoImagePtr rendered = RenderAlone(*e, picture, 480);
    EXPECT_EQ(BytesOf(*rendered), BytesOf(*picture));
}

TEST_F(RainbowRender, ASegmentLeftToRightBulgesUpWithRowZeroOutside) {
    // Apex at (200, 150); the band reaches 80 each side: rows of 10 pixels, row 0 outermost.
    VoImagePtr picture = FlatPicture(400, 400, kBlack);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {100, 250}, {300, 250}, SharpRecord(80));
    VoImagePtr out = RenderAlone(*e, picture, 480);
    ExpectColour(*out, 200, 80, StripRow(0));
    ExpectColour(*out, 200, 220, StripRow(7));
    // Reach, seen in the alpha over a clear picture: band pixels end 79 from the apex; the blur of
    // radius 3, twice, adds 6.
    VoImagePtr clear = FlatPicture(400, 400, PxRgbaBytes(0, 0, 0, 0));
    out = RenderAlone(*e, clear, 480);
    EXPECT_GT(RgbaAt(*out, 200, 150 - 79 - 5).a, 0);
    EXPECT_EQ(RgbaAt(*out, 200, 150 - 79 - 7).a, 0);
    EXPECT_GT(RgbaAt(*out, 200, 150 + 79 + 5).a, 0);
    EXPECT_EQ(RgbaAt(*out, 200, 150 + 79 + 7).a, 0);
    // Below the segment and away from the ends nothing is drawn.
    EXPECT_EQ(RgbaAt(*out, 200, 300).a, 0);
}

TEST_F(RainbowRender, ASegmentRightToLeftBulgesDownWithRowZeroStillOutside) {
    VoImagePtr picture = FlatPicture(400, 400, kBlack);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {300, 150}, {100, 150}, SharpRecord(80));
    VoImagePtr out = RenderAlone(*e, picture, 480);
    ExpectColour(*out, 200, 320, StripRow(0));
    ExpectColour(*out, 200, 180, StripRow(7));
    EXPECT_TRUE(SamePixel(*out, *picture, 200, 100));
}

TEST_F(RainbowRender, TheFirstBowAddedFromThePanelArchesUpwards) {
    // After a render of 600 x 600 at 480 the first segment runs from (156, 300) to (444, 300): its arc
    // rises to (300, 156); a sagging bow would reach down to (300, 444) instead.
    VoImagePtr picture = FlatPicture(600, 600, kBlack);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    RenderAlone(*e, picture, 480);
    VoSmartPtr<VoRainbowData> sharp = SharpRecord(80);
    e->SegmentSettings = *sharp;
    e->CurveMode = false;
    e->ReceiveAction(rainbow::kAddSegment.type, rainbow::kAddSegment.id, nullptr);
    VoImagePtr out = RenderAlone(*e, picture, 480);
    // 50 above the apex, within the reach of 80: texture row trunc(8 x (0.5 - 50 / 160)) = 1.
    ExpectColour(*out, 300, 106, StripRow(1));
    const PxRgbaBytes apex = RgbaAt(*out, 300, 156);
    EXPECT_GT(apex.r + apex.g + apex.b, 150);
    EXPECT_TRUE(SamePixel(*out, *picture, 300, 444));
    EXPECT_TRUE(SamePixel(*out, *picture, 300, 350));
}

TEST_F(RainbowRender, ReachAndSofteningScaleWithTheResolution) {
    // RainbowSize 40 at resolution 960: reach 80, softening radius 3 x 2.
    VoImagePtr picture = FlatPicture(400, 400, kBlack);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {100, 250}, {300, 250}, SharpRecord(40));
    VoImagePtr clear = FlatPicture(400, 400, PxRgbaBytes(0, 0, 0, 0));
    VoImagePtr out = RenderAlone(*e, clear, 960);
    EXPECT_GT(RgbaAt(*out, 200, 150 - 79 - 11).a, 0);
    EXPECT_EQ(RgbaAt(*out, 200, 150 - 79 - 13).a, 0);
}

TEST_F(RainbowRender, ColoursAcrossAStraightArcFollowTheTextureRows) {
    VoImagePtr picture = FlatPicture(400, 400, kBlack);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {100, 250}, {300, 250}, SharpRecord(80));
    VoImagePtr out = RenderAlone(*e, picture, 480);
    // Red rises and green falls with the row, from the outer edge in, where the band is opaque.
    for (int32_t y = 150 - 72; y < 150 + 72; ++y) {
        PxRgbaBytes a = RgbaAt(*out, 200, y), b = RgbaAt(*out, 200, y + 1);
        EXPECT_LE(a.r, b.r) << y;
        EXPECT_GE(a.g, b.g) << y;
    }
    // Without a texture the hue rises across instead.
    VoSmartPtr<VoRainbowData> plain = SharpRecord(80);
    plain->TextureImage = nullptr;
    VoSmartPtr<VoEffectRainbow> hue(new VoEffectRainbow());
    AddSegment(*hue, {100, 250}, {300, 250}, plain);
    out = RenderAlone(*hue, picture, 480);
    int previous = -1;
    for (int32_t y = 150 - 72; y < 150 + 72; y += 6) {
        PxHsba h;
        h.FromRgbaBytes(RgbaAt(*out, 200, y));
        EXPECT_GE(h.hue, previous) << y;
        previous = h.hue;
    }
}

TEST_F(RainbowRender, WithoutATextureTheBandIsTheHueCircleAtFullStrength) {
    VoImagePtr picture = FlatPicture(400, 400, kBlack);
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    r->RainbowSize.Set(80);
    r->Opacity.Set(30);  // not applied to the hue band
    r->Softness1.Set(0);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {100, 250}, {300, 250}, r);
    VoImagePtr out = RenderAlone(*e, picture, 480);
    // Outer edge red (hue about 0), the curve itself cyan (hue 180).
    PxRgbaBytes outer = RgbaAt(*out, 200, 150 - 70), centre = RgbaAt(*out, 200, 150);
    EXPECT_GT(outer.r, 200);
    EXPECT_LT(outer.b, 120);
    EXPECT_LT(centre.r, 40);
    EXPECT_GT(centre.g, 220);
    EXPECT_GT(centre.b, 220);
    // The default texture path went to the render's copy only.
    EXPECT_TRUE(VoRainbowData::Of(e->GetSegments()[0].GetAuxData())->RainbowTexturePath.Get().empty());
}

TEST_F(RainbowRender, TheSofteningIsTwoPlainBoxBlursOverTheTransparentPicture) {
    // An all-red band over blue, softened by two plain box blurs of radius 3 (7 x 7) of a band image that
    // starts as the picture with alpha 0. The band's outer edge at the apex is row 71; along it every
    // column is alike, so only the rows count. The first pass gives, for n band rows among y - 3 .. y + 3,
    // red and alpha trunc(255 n / 7) and blue trunc(255 (7 - n) / 7):
    //   rows 68 .. 71 (n = 1 .. 4): red 36, 72, 109, 145; blue 218, 182, 145, 109; above: red 0, blue 255.
    // The second pass sums seven of those and divides by 7 (trunc), giving the band pixel (r, 0, b, a = r):
    //   row 65: (5, 0, 1748 / 7 = 249), row 66: (15, 0, 1675 / 7 = 239), row 67: (31, 0, 1565 / 7 = 223),
    //   row 68: (51, 0, 1419 / 7 = 202).
    // Laid over the blue picture at alpha a: red a x a / 255 and blue b x a / 255 + 255 - a, rounded:
    //   row 65: (0, 0, 255), row 66: (1, 0, 254), row 67: (4, 0, 251), row 68: (10, 0, 244).
    // The inner edge, from row 229 down, is the same mirrored.
    VoImagePtr red(new VoTypedImageRgbaBytes(1, 1));
    const PxRgbaBytes pure(255, 0, 0, 255);
    red->SetPixelRgbaBytes(&pure, 0, 0);
    VoSmartPtr<VoRainbowData> r = Record(red, false);
    r->Opacity.Set(100);
    r->Softness1.Set(0);
    r->RainbowSize.Set(80);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {100, 250}, {300, 250}, r);
    VoImagePtr out = RenderAlone(*e, FlatPicture(400, 400, PxRgbaBytes(0, 0, 255, 255)), 480);
    const struct {
        int32_t y, red, blue;
    } rows[] = {{64, 0, 255},  {65, 0, 255},       {66, 1, 254},      {67, 4, 251},
                {68, 10, 244}, {229 + 3, 10, 244}, {229 + 5, 1, 254}, {229 + 6, 0, 255}};
    for (const auto& row : rows) {
        const PxRgbaBytes p = RgbaAt(*out, 200, row.y);
        EXPECT_NEAR(p.r, row.red, 1) << row.y;
        EXPECT_EQ(p.g, 0) << row.y;
        EXPECT_NEAR(p.b, row.blue, 1) << row.y;
    }
}

TEST_F(RainbowRender, TheDefaultBowIsRedOutsideAndVioletInside) {
    // The installed default strip with the default record (opacity 60, softness 40) along a segment's
    // arc, over black, which darkens the band's edge but leaves its hue. The outermost and innermost pixels
    // bright enough to see at the apex are red and violet, as in a real bow.
    VoSmartPtr<VoImage> strip;
    LoadImageFromPath(strip, os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT) +
                                                "/resources/Orvelle/Rainbows/Rainbow1.jpg"));
    ASSERT_TRUE(strip);
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    r->TextureImage = strip;
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {240, 600}, {960, 600}, r);
    VoImagePtr out = RenderAlone(*e, FlatPicture(1200, 800, kBlack), 800);
    auto visible = [&](int32_t y) {
        const PxRgbaBytes p = RgbaAt(*out, 600, y);
        return std::max({p.r, p.g, p.b}) >= 40;
    };
    int32_t outer = 0, inner = 799;
    while (outer < 240 && !visible(outer))
        ++outer;
    while (inner > 240 && !visible(inner))
        --inner;
    ASSERT_LT(outer, 240);
    ASSERT_GT(inner, 240);
    PxHsba o, i;
    o.FromRgbaBytes(RgbaAt(*out, 600, outer));
    i.FromRgbaBytes(RgbaAt(*out, 600, inner));
    EXPECT_TRUE(o.hue < 20 || o.hue > 340) << "outer hue " << o.hue << " at " << outer;
    // The faint edge is the band mixed with the black under it: the same hue, its bytes rounded darker.
    EXPECT_GE(i.hue, 245) << "inner hue at " << inner;
    EXPECT_LT(i.hue, 300) << "inner hue at " << inner;
}

TEST_F(RainbowRender, StartFadeRaisesTheAlphaSmoothlyAlongTheBand) {
    // Over a transparent picture the result's alpha is the band's.
    VoImagePtr picture = FlatPicture(400, 400, PxRgbaBytes(0, 0, 0, 0));
    VoBezierCurve arc;
    const VoDPoint2d p0(100, 250), p1(300, 250), top(200, 150), up(0, -60), along(60, 0);
    arc.GetPoints().emplace_back(p0, p0, p0 + up);
    arc.GetPoints().emplace_back(top, top - along, top + along);
    arc.GetPoints().emplace_back(p1, p1 + up, p1);
    VoDPoint2dList points;
    arc.Flatten(points, 2000);
    auto alphaAt = [&](const VoImage& image, double u) {
        const VoDPoint2d& p = points[static_cast<size_t>(u * points.size())];
        return static_cast<int>(RgbaAt(image, static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)).a);
    };

    VoSmartPtr<VoRainbowData> none = SharpRecord(40);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, p0, p1, none);
    VoImagePtr flat = RenderAlone(*e, picture, 480);
    for (double u : {0.05, 0.25, 0.5, 0.75, 0.95})
        EXPECT_EQ(alphaAt(*flat, u), 255) << u;

    VoSmartPtr<VoRainbowData> faded = SharpRecord(40);
    faded->StartFade1.Set(50);
    VoSmartPtr<VoEffectRainbow> f(new VoEffectRainbow());
    AddSegment(*f, p0, p1, faded);
    VoImagePtr out = RenderAlone(*f, picture, 480);
    int previous = -1;
    for (double u = 0.04; u < 0.48; u += 0.04) {
        const int a = alphaAt(*out, u);
        EXPECT_GT(a, previous) << u;
        previous = a;
    }
    EXPECT_NEAR(alphaAt(*out, 0.25), 127, 12);  // smooth(0.5) = 0.5
    EXPECT_EQ(alphaAt(*out, 0.75), 255);
}

TEST_F(RainbowRender, MaskAreasChooseWhereTheBandsShow) {
    VoImagePtr picture = RainbowTestPicture(300, 300);
    auto effectWith = [&](VoID area) {
        VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
        AddSegment(*e, {50, 220}, {250, 220}, SharpRecord(40));
        e->MaskArea.Set(area);
        return e;
    };
    VoImagePtr left(new VoTypedImageAlphaByte(300, 300));
    left->Clear();
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 150; ++x) {
            PxAlphaByte on{255};
            left->SetPixelByte(&on, x, y);
        }

    EXPECT_EQ(BytesOf(*RenderAlone(*effectWith(1118), picture, 480)), BytesOf(*picture));
    VoImagePtr everywhere = RenderAlone(*effectWith(1117), picture, 480);
    EXPECT_FALSE(SamePixel(*everywhere, *picture, 100, 150));
    EXPECT_FALSE(SamePixel(*everywhere, *picture, 200, 150));

    VoImagePtr right = RenderAlone(*effectWith(1117), picture, 480, left);
    VoImagePtr inside = RenderAlone(*effectWith(1118), picture, 480, left);
    for (int32_t y = 0; y < 300; y += 3)
        for (int32_t x = 0; x < 300; x += 3) {
            if (x < 150) {
                EXPECT_TRUE(SamePixel(*right, *picture, x, y)) << x << "," << y;
            } else {
                EXPECT_TRUE(SamePixel(*inside, *picture, x, y)) << x << "," << y;
            }
        }
    EXPECT_FALSE(SamePixel(*right, *picture, 200, 150));
    EXPECT_FALSE(SamePixel(*inside, *picture, 100, 150));
}

TEST_F(RainbowRender, CurvesDrawTooAndShapesWithoutRecordsDrawNothing) {
    VoImagePtr picture = RainbowTestPicture(200, 150);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->GetCurves().push_back(
        CurveThrough({{20, 120}, {60, 40}, {140, 40}, {180, 120}}, Record(Strip(8)).Get()));
    VoImagePtr drawn = RenderAlone(*e, picture, 480);
    EXPECT_FALSE(SamePixel(*drawn, *picture, 100, 40));

    VoSmartPtr<VoEffectRainbow> bare(new VoEffectRainbow());
    bare->GetCurves().push_back(CurveThrough({{20, 120}, {60, 40}, {140, 40}, {180, 120}}, nullptr));
    VoSmartPtr<VoAuxiliaryData> generic(VoGenericAuxData::NewInstance());
    VoSegmentPlace foreign;
    foreign.GetSegment() = VoDSegment({20, 100}, {180, 100});
    foreign.SetAuxData(generic.Get());
    bare->GetSegments().push_back(foreign);
    // Zero-length and non-finite shapes write nothing either.
    VoSegmentPlace point;
    point.GetSegment().start = point.GetSegment().end = VoDPoint2d(50, 50);
    point.SetAuxData(Record(Strip(8)).Get());
    bare->GetSegments().push_back(point);
    AddSegment(*bare, {NAN, 50}, {60, 50}, Record(Strip(8)));
    VoSmartPtr<VoRainbowData> huge = Record(Strip(8));
    huge->RainbowSize.Set(INFINITY);  // counts as the default
    AddSegment(*bare, {-5000, 100}, {-4000, 100}, huge);
    EXPECT_EQ(BytesOf(*RenderAlone(*bare, picture, 480)), BytesOf(*picture));
}

TEST_F(RainbowRender, RendersRepeatAtEveryThreadCountAndCancelCleanly) {
    VoImagePtr picture = RainbowTestPicture(240, 180);
    VoImagePtr texture = Strip(8);
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {40, 150}, {200, 150}, Record(texture));
    e->GetCurves().push_back(CurveThrough({{10, 20}, {120, 90}, {230, 30}}, Record(texture).Get()));
    VoImagePtr first = RenderInDocument(*e, picture);
    VoImagePtr second = RenderInDocument(*e, picture);
    EXPECT_EQ(BytesOf(*first), BytesOf(*second));
    EXPECT_NE(BytesOf(*first), BytesOf(*picture));
    ExpectReferenceRenderAtEveryThreadCount("rainbow", 0x6ee8cadc8d8c593aull, 240,
                                            [&] { return BytesOf(*RenderAlone(*e, picture, 480)); });

    const uint32_t textureRefs = texture->GetRefCount();
    int64_t checks = 0;
    {
        ProgressSpy count;
        RenderAlone(*e, picture, 480);
        checks = count.checks;
        // Three a shape: before it, after its side passes and after its colouring.
        EXPECT_EQ(count.steps, 6);
    }
    ASSERT_GT(checks, 10);
    for (int64_t at : {int64_t(1), int64_t(3), checks / 4}) {
        ProgressSpy abort(at);
        VoRenderRequest r = RequestFor(240, 180);
        r.image = VoImagePtr(picture->Clone(true));
        r.resolution = 480;
        EXPECT_THROW(e->RenderImage(r), VoAbort) << at;
        EXPECT_EQ(texture->GetRefCount(), textureRefs) << at;
    }
    EXPECT_EQ(BytesOf(*RenderAlone(*e, picture, 480)), BytesOf(*RenderAlone(*e, picture, 480)));
}

// The layer keeps its collector of bands between renders: a band moved away leaves nothing where it lay,
// and a selection given at one render is not kept for the next.
TEST_F(RainbowRender, AKeptCollectorAndMaskLeaveNothingOfTheRenderBefore) {
    VoImagePtr picture = RainbowTestPicture(240, 180);
    VoImagePtr texture = Strip(8);
    VoImagePtr half(new VoTypedImageAlphaByte(240, 180));
    half->Clear();
    const PxAlphaByte on(255);
    for (int32_t y = 0; y < 180; ++y)
        for (int32_t x = 0; x < 120; ++x)
            half->SetPixelByte(&on, x, y);
    VoSmartPtr<VoEffectRainbow> kept(new VoEffectRainbow());
    AddSegment(*kept, {20, 160}, {220, 150}, Record(texture));
    RenderAlone(*kept, picture, 480, half);
    kept->GetSegments().clear();
    AddSegment(*kept, {60, 100}, {180, 110}, Record(texture));
    VoSmartPtr<VoEffectRainbow> fresh(new VoEffectRainbow());
    AddSegment(*fresh, {60, 100}, {180, 110}, Record(texture));
    EXPECT_EQ(BytesOf(*RenderAlone(*kept, picture, 480)), BytesOf(*RenderAlone(*fresh, picture, 480)));
}

}  // namespace
