// The surface light and the shader rendered in a document: where the spot falls, how big it is, and
// what the protect strokes, the settings and the compose types do to it.
#include <gtest/gtest.h>

#include <functional>

#include "SpotLightTestSupport.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/SpotLightMask.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "support/ActionSpy.h"

namespace {

using spot_test::AddVector;
using spot_test::ByteAt;
using spot_test::BytesOf;
using spot_test::Document;
using spot_test::FlatPicture;
using spot_test::Px;
using spot_test::RgbaAt;
using spot_test::RoundTrip;
using spot_test::SaveForViewing;
using spot_test::SpotTestPicture;

TEST(SurfaceLightRender, DefaultVectorOverTheTestPictureForViewing) {
    Document doc(SpotTestPicture(640, 480), new VoEffectSurfaceLight());
    doc.effect->SetLastRender(VoPoint(640, 480), 640.0);
    doc.effect->ReceiveAction(surface_light::kAddLight.type, surface_light::kAddLight.id, nullptr);
    VoImage& out = doc.Render();
    SaveForViewing(out, "surface_light_default");
    Document shade(SpotTestPicture(640, 480), new VoEffectShader());
    shade.effect->SetLastRender(VoPoint(640, 480), 640.0);
    shade.effect->ReceiveAction(surface_light::kAddLight.type, surface_light::kAddLight.id, nullptr);
    SaveForViewing(shade.Render(), "shader_default");
}

}  // namespace

#include "core/progress/RenderProgress.h"
#include "core/progress/VoAbort.h"
#include "render/brush/VoBrush.h"
#include "support/ParallelThreads.h"

namespace {

TEST(SpotLightAdd, ALightAddedFromThePanelShowsAtOnceWhereItLies) {
    // Grey 128 at 400 x 300: the added light lies across the middle, (320, 150) to (80, 150).
    struct Case {
        const char* name;
        std::function<VoSpotLightLayer*()> make;
        int corner;         // far from the light: the surface light darkens by alpha 127, 128 x 128 / 255
        int centreAtLeast;  // at the light's midpoint
        int centreAtMost;
    };
    // The shader's soft-light shade of grey 63, twice at half strength, takes 128 to about 56.
    const Case cases[] = {
        {"surface light", [] { return new VoEffectSurfaceLight(); }, 64, 110, 128},
        {"shader", [] { return new VoEffectShader(); }, 128, 0, 90},
    };
    for (const Case& c : cases) {
        Document doc(FlatPicture(400, 300, Px(128, 128, 128)), c.make());
        doc.Render();
        ActionSpy spy;
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
        doc.effect->ReceiveAction(surface_light::kAddLight.type, surface_light::kAddLight.id, nullptr);
        EXPECT_TRUE(spy.AskedForRender()) << c.name;
        EXPECT_TRUE(spy.Ids(FourCC("EDIT")).empty()) << c.name << ": the undo step comes with the next edit";
        VoImage& out = doc.Render();
        EXPECT_NEAR(RgbaAt(out, 5, 5).r, c.corner, 4) << c.name;  // the soft rim's last light reaches it
        EXPECT_GE(RgbaAt(out, 200, 150).r, c.centreAtLeast) << c.name;
        EXPECT_LE(RgbaAt(out, 200, 150).r, c.centreAtMost) << c.name;
    }
}

// A 400 x 300 mid-grey document with one vector of length 100 and width 0 across its middle.
struct GreySpot : ::testing::Test {
    void SetUp() override {
        doc = std::make_unique<Document>(FlatPicture(400, 300, Px(128, 128, 128)), MakeEffect());
        doc->effect->Settings().LightStyle.Set(702);
        AddVector(*doc->effect, VoDPoint2d(150, 150), VoDPoint2d(250, 150), 0);
    }
    virtual VoSpotLightLayer* MakeEffect() { return new VoEffectSurfaceLight(); }
    // The images a render keeps for the next hold nothing of it: after renders with protect strokes, a
    // selection and every compose type, a render without them gives the layer's first render's bytes.
    void ExpectNothingKeptFromEarlierRenders() {
        const std::vector<uint8_t> first = BytesOf(doc->Render());
        VoSmartPtr<VoBrush> brush(new VoBrush());
        brush->SetDiameter(40.0f);
        doc->effect->AddProtectStroke(83, {VoPoint(200, 150)}, *brush, 1.0f, true);
        doc->effect->AddProtectStroke(3113, {VoPoint(20, 20)}, *brush, 1.0f, true);
        VoSmartPtr<VoImage> selection(new VoTypedImageAlphaByte(400, 300));
        selection->Clear();
        selection->FillRect(VoRect(100, 50, 300, 250), PxRgba64(65535, 65535, 65535, 65535), true, false,
                            nullptr);
        const VoID compose = doc->effect->ComposeType.Get();
        for (VoID type = 501; type <= 507; ++type) {
            doc->effect->ComposeType.Set(type);
            doc->Render(selection.Get());
        }
        doc->effect->ComposeType.Set(compose);
        doc->effect->ProtectStrokes.Get().clear();
        doc->effect->LightenProtectStrokes.Get().clear();
        EXPECT_EQ(BytesOf(doc->Render()), first);
    }
    VoSpotLightVectorData& Record() { return *doc->effect->RecordOf(0); }
    // Lit pixels along the middle row (brighter than the darkened grey).
    int LitRun(const VoImage& out) {
        int n = 0;
        for (int32_t x = 0; x < 400; ++x)
            n += RgbaAt(out, x, 150).r > 65;
        return n;
    }
    std::unique_ptr<Document> doc;
};

TEST_F(GreySpot, DiscOfLightMirroredAboutTheMiddleAndDarkenedElsewhere) {
    VoImage& out = doc->Render();
    SaveForViewing(out, "surface_light_grey_disc");
    const int run = LitRun(out);
    EXPECT_GE(run, 2 * 55);
    EXPECT_LE(run, 2 * 62 + 1);
    for (int32_t y : {120, 150, 190})
        for (int32_t d = 1; d < 100; d += 7)
            EXPECT_NEAR(RgbaAt(out, 200 - d, y).r, RgbaAt(out, 200 + d, y).r, 1) << d << "," << y;
    // 128 under black at alpha 127.
    EXPECT_NEAR(RgbaAt(out, 10, 10).r, 64, 1);
    EXPECT_EQ(RgbaAt(out, 200, 150).r, 128);
}

// Darkening outside without a selection is laid in bands of rows: the first and last rows and columns
// and the rows either side of a band's edge (256) are darkened alike, 128 under black at alpha
// trunc(0.5 x 255) = 127 giving (127 + 128 x 128) / 255 = 64.
TEST_F(GreySpot, DarkeningOutsideReachesEveryRowOfThePicture) {
    const VoImage& out = doc->Render();
    for (VoPoint p : {VoPoint(0, 0), VoPoint(399, 0), VoPoint(0, 255), VoPoint(0, 256), VoPoint(399, 257),
                      VoPoint(0, 299), VoPoint(399, 299)})
        EXPECT_EQ(RgbaAt(out, p.x, p.y).r, 64) << p.x << "," << p.y;
}

TEST_F(GreySpot, SettingsChangeTheSpotAsTheyShould) {
    const int plain = LitRun(doc->Render());
    Record().Radius.Set(60.0f);
    VoImage& bigger = doc->Render();
    int saturated = 0;
    for (int32_t x = 0; x < 400; ++x)
        saturated += RgbaAt(bigger, x, 150).r == 128;
    EXPECT_GT(saturated, 60);
    EXPECT_GE(LitRun(bigger), plain);

    Record().Opacity.Set(0.0f);
    EXPECT_EQ(LitRun(doc->Render()), 0);
}

TEST_F(GreySpot, StyleTiltIsCappedForWideVectors) {
    Record().LightStyle.Set(701);
    doc->effect->LightVectors.Get()[0].GetSegment().width = 400;
    const std::vector<uint8_t> at400 = BytesOf(doc->Render());
    doc->effect->LightVectors.Get()[0].GetSegment().width = 1000;
    EXPECT_EQ(BytesOf(doc->Render()), at400);
}

TEST_F(GreySpot, ProtectStrokesKeepTheLightOffAndLightenProtectKeepsThePictureUndarkened) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    brush->SetDiameter(40.0f);
    doc->effect->AddProtectStroke(83, {VoPoint(200, 150)}, *brush, 1.0f, true);
    doc->effect->AddProtectStroke(3113, {VoPoint(20, 20)}, *brush, 1.0f, true);
    VoImage& out = doc->Render();
    SaveForViewing(out, "surface_light_protected");
    ASSERT_TRUE(doc->effect->GetProtectMask());
    EXPECT_GT(ByteAt(*doc->effect->GetProtectMask(), 200, 150), 200);
    EXPECT_LT(RgbaAt(out, 200, 150).r, 80);
    EXPECT_GT(RgbaAt(out, 20, 20).r, 120);
}

TEST_F(GreySpot, NothingIsKeptFromEarlierRenders) {
    ExpectNothingKeptFromEarlierRenders();
}

TEST_F(GreySpot, PerspectiveCornersMoveTheLitArea) {
    const std::vector<uint8_t> plain = BytesOf(doc->Render());
    Record().Perspective.Get() = VoPerspectivePoints();
    EXPECT_EQ(BytesOf(doc->Render()), plain);
    Record().Perspective.Get().SetTopLeft(VoDPoint2d(0.5, 0.5));
    VoImage& moved = doc->Render();
    SaveForViewing(moved, "surface_light_perspective");
    EXPECT_NE(BytesOf(moved), plain);
    // Degenerate corners give no light and no fault.
    for (auto set : {&VoPerspectivePoints::SetTopRight, &VoPerspectivePoints::SetBottomLeft,
                     &VoPerspectivePoints::SetBottomRight, &VoPerspectivePoints::SetTopLeft})
        (Record().Perspective.Get().*set)(VoDPoint2d(0.5, 0.5));
    EXPECT_EQ(LitRun(doc->Render()), 0);
}

TEST_F(GreySpot, LayerOpacityZeroGivesThePictureBackAndAMissingTextureLeavesTheSpotPlain) {
    const std::vector<uint8_t> plain = BytesOf(doc->Render());
    Record().LCTexturePath.Set(".\\NoSuchFolder\\none.png");
    EXPECT_EQ(BytesOf(doc->Render()), plain);
    doc->effect->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*FlatPicture(400, 300, Px(128, 128, 128))));
}

TEST_F(GreySpot, TextureWeightsTheSpotUnlessItsStrengthIsZero) {
    VoSmartPtr<VoImage> bars(new VoTypedImageAlphaByte(64, 64));
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            PxAlphaByte v((x / 8) % 2 ? 255 : 0);
            bars->SetPixelByte(&v, x, y);
        }
    const std::vector<uint8_t> plain = BytesOf(doc->Render());
    Record().TextureImage = bars;
    Record().TextureStrength.Set(100.0f);
    VoImage& textured = doc->Render();
    SaveForViewing(textured, "surface_light_textured");
    EXPECT_NE(BytesOf(textured), plain);
    EXPECT_EQ(ByteAt(*bars, 0, 0), 0);  // the kept texture is never faded
    Record().TextureStrength.Set(0.0f);
    EXPECT_EQ(BytesOf(doc->Render()), plain);
    EXPECT_EQ(ByteAt(*bars, 0, 0), 0);
}

TEST_F(GreySpot, SameBytesAtEveryThreadCount) {
    Record().Perspective.Get().SetTopRight(VoDPoint2d(0.8, 0.1));
    ExpectReferenceRenderAtEveryThreadCount("surface light", 0x417b32c0a25306eaull, 400,
                                            [&] { return BytesOf(doc->Render()); });
}

int gChecksLeft = 0;
bool AbortAfterChecks() {
    return --gChecksLeft < 0;
}

TEST_F(GreySpot, CancelRaisesAbort) {
    SetRenderAbortEnabled(true);
    const std::vector<uint8_t> fresh = BytesOf(doc->Render());
    for (int checks : {0, 5, 300}) {
        gChecksLeft = checks;
        SetRenderAbortHook(&AbortAfterChecks);
        EXPECT_THROW(doc->Render(), VoAbort) << checks;
        SetRenderAbortHook(nullptr);
    }
    // Nothing half made is kept from the cancelled renders.
    EXPECT_EQ(BytesOf(doc->Render()), fresh);
    EXPECT_GT(LitRun(doc->Render()), 0);
}

struct GreyShade : GreySpot {
    VoSpotLightLayer* MakeEffect() override { return new VoEffectShader(); }
};

TEST_F(GreyShade, BlackCoreAtHalfOpacityAndNothingForRevealModes) {
    doc->effect->ComposeType.Set(501);
    Record().Opacity.Set(0.5f);
    VoImage& out = doc->Render();
    SaveForViewing(out, "shader_grey_disc");
    EXPECT_EQ(RgbaAt(out, 200, 150).r, 0);
    EXPECT_EQ(RgbaAt(out, 10, 10).r, 128);
    for (VoID type : {506u, 507u, 505u}) {
        doc->effect->ComposeType.Set(type);
        EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*FlatPicture(400, 300, Px(128, 128, 128)))) << type;
    }
    doc->effect->ComposeType.Set(502);
    EXPECT_LT(RgbaAt(doc->Render(), 200, 150).r, 100);
}

TEST_F(GreyShade, NothingIsKeptFromEarlierRenders) {
    ExpectNothingKeptFromEarlierRenders();
}

TEST_F(GreyShade, SameBytesAtEveryThreadCount) {
    Record().Perspective.Get().SetTopRight(VoDPoint2d(0.8, 0.1));
    ExpectReferenceRenderAtEveryThreadCount("shader", 0x46c22326878f1786ull, 400,
                                            [&] { return BytesOf(doc->Render()); });
}

}  // namespace

namespace {

// The picture's own points of a spot are the middle of the mask twice the picture's size that the warp
// reads: a spot aimed past the picture's corner, a wide tilted one, and one through a texture.
TEST(SpotOnPicture, ThePicturesPointsAreTheMiddleOfTheWholeSpan) {
    const int32_t w = 64, h = 48;
    VoTypedImageAlphaByte texture(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const PxAlphaByte v(static_cast<uint8_t>((x * 37 + y * 91) % 256));
            texture.SetPixelByte(&v, x, y);
        }
    struct Case {
        VoDPoint2d start, end;
        double width;
        VoID style;
        const VoImage* texture;
    } cases[] = {
        {{50, 40}, {90, 60}, 0, 702, nullptr},
        {{10, 20}, {40, 24}, 300, 701, nullptr},
        {{20, 30}, {44, 18}, 40, 702, &texture},
    };
    for (const Case& c : cases) {
        VoSpotLightShape shape;
        shape.start = c.start;
        shape.end = c.end;
        shape.width = c.width;
        shape.style = c.style;
        shape.radius = 60.0f;
        shape.texture = c.texture;
        VoTypedImageAlphaByte whole(2 * w, 2 * h), picture(w, h);
        whole.Clear();
        picture.Clear();
        DrawSpotLight(whole, shape, w, h, false);
        DrawSpotLightOnPicture(picture, shape, w, h, false);
        int lit = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                ASSERT_EQ(picture.PixelAt(x, y).value, whole.PixelAt(x + w / 2, y + h / 2).value)
                    << x << "," << y;
                lit += picture.PixelAt(x, y).value != 0;
            }
        EXPECT_GT(lit, 0);
    }
}

// Only the points between a row's cone edges are worked out: every byte of both draws is still the
// point's own value, for cones aimed steeply and nearly along the picture, short vectors (the light
// close above the picture), cones that cross the picture's edges or miss it, and wide tilted ones.
TEST(SpotOnPicture, EveryPointLeftOutOfARowIsUnlit) {
    const int32_t w = 96, h = 72;
    struct Case {
        VoDPoint2d start, end;
        double width;
        VoID style;
        float radius;
    } cases[] = {
        {{30, 36}, {66, 36}, 150, 702, 10},  {{30, 36}, {66, 36}, 2, 702, 60},
        {{48, 30}, {48, 31}, 20, 702, 100},  {{40, 36}, {41, 36}, 0, 702, 10},
        {{-20, 10}, {10, -30}, 40, 702, 60}, {{200, 300}, {230, 330}, 10, 702, 60},
        {{10, 20}, {40, 24}, 300, 701, 60},  {{10, 20}, {80, 60}, 380, 701, 200},
        {{20, 60}, {21, 59}, 399, 701, 10},  {{48, 36}, {48, 36}, 30, 702, 10},
        {{5, 5}, {90, 70}, 1000, 702, 1000},
    };
    for (const Case& c : cases) {
        VoSpotLightShape shape;
        shape.start = c.start;
        shape.end = c.end;
        shape.width = c.width;
        shape.style = c.style;
        shape.radius = c.radius;
        shape.opacity = 1.0f;
        VoTypedImageAlphaByte whole(2 * w, 2 * h), picture(w, h);
        whole.Clear();
        picture.Fill(PxRgba64(65535, 65535, 65535, 65535 / 3));
        const VoRect bounds = DrawSpotLight(whole, shape, w, h, false);
        const VoRect reach = DrawSpotLightOnPicture(picture, shape, w, h, false);
        VoRect lit(65535, 65535, 0, 0);
        for (int32_t y = -h / 2; y < h + h / 2; ++y)
            for (int32_t x = -w / 2; x < w + w / 2; ++x) {
                const uint8_t v = SpotLightValueAt(shape, x, y);
                ASSERT_EQ(whole.PixelAt(x + w / 2, y + h / 2).value, v) << c.start.x << ": " << x << "," << y;
                if (v != 0)
                    lit = VoRect(std::min(lit.left, x), std::min(lit.top, y), std::max(lit.right, x),
                                 std::max(lit.bottom, y));
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                ASSERT_EQ(picture.PixelAt(x, y).value, v) << c.start.x << ": " << x << "," << y;
                if (v != 0) ASSERT_TRUE(reach.Contains(VoPoint(x, y))) << c.start.x << ": " << x << "," << y;
            }
        EXPECT_EQ(bounds, lit) << c.start.x;
    }
}

// A document whose bottom layer is a light-mask effect, saved and opened again, then rendered: the
// effect's source is the bottom layer, which must never be the effect itself (a counted cycle that kept
// the effect and its pictures alive, some 2 MB a document, after the document went).
TEST(LightMaskAtTheBottom, TheEffectGoesWithItsDocument) {
    struct Case {
        const char* name;
        std::function<VoLayer*()> make;
    };
    const Case cases[] = {
        {"surface light", [] { return new VoEffectSurfaceLight(); }},
        {"shader", [] { return new VoEffectShader(); }},
        {"perspective light", [] { return new VoEffectPersLight(); }},
        {"shadow play", [] { return new VoEffectShadowPlay(); }},
    };
    for (const Case& c : cases) {
        for (bool text : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (text ? ", text" : ", binary"));
            VoSmartPtr<VoLayer> kept;
            {
                VoSmartPtr<VoDocument> doc(new VoDocument());
                doc->SetPixelSize(VoPoint(60, 40));
                VoSmartPtr<VoLayer> effect(c.make());
                doc->Layers()->AppendSubLayer(effect.Get());
                VoSmartPtr<VoDocument> back = RoundTrip<VoDocument>(*doc, text);
                ASSERT_TRUE(back);
                ASSERT_EQ(back->Layers()->SubLayers().size(), 1u);
                kept = back->Layers()->SubLayers().front();
                EXPECT_EQ(kept->ClassName(), effect->ClassName());
                VoRenderRequest r;
                r.areaToRender = r.documentBounds = VoRect(0, 0, 59, 39);
                r.documentSize = VoPoint(60, 40);
                back->RenderComposite(r);
            }
            // Only this test's own reference is left.
            EXPECT_EQ(kept->GetRefCount(), 1u);
        }
    }
}

}  // namespace
