// A render cancelled anywhere, in the effect's own loops or in the shared passes it runs inside its
// cancel scope, leaves the picture below as it was and nothing half made that the next render trusts:
// that render gives the bytes a fresh copy of the effect gives.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AtmosphereTestSupport.h"
#include "HardDab.h"
#include "PanelTypes.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/atmosphere/VoHilite.h"
#include "effects/atmosphere/VoShadeBrush.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "effects/glow/VoInnerGlow.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

namespace {

using atmosphere_test::BytesOf;
using atmosphere_test::CroppedTestPicture;
using atmosphere_test::EnsureStarted;
using atmosphere_test::MaskOf;
using atmosphere_test::Scene;
using atmosphere_test::ScopedSettings;
using atmosphere_test::StrokeOf;

using effect_test::kDoub;

// A painted stroke and a protect stroke across the picture, as the effects' brushes hand them over.
template <class Effect>
VoLayer* PaintedAndProtected() {
    auto* effect = new Effect();
    effect->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(20, 60), VoPoint(140, 60)}, 30, true, 0.2f).Get());
    effect->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(80, 10), VoPoint(80, 110)}, 20, true, 0.0f).Get());
    return effect;
}

// Dots along a curve across the picture (no shape set is needed).
VoLayer* DustAlongACurve() {
    auto* dust = new VoEffectFairyDust();
    VoDustData record;
    record.Shape.Set(0);
    record.Shape2.Set(0);
    record.MaxItems1.Set(120);
    VoBezierCurve curve;
    for (const VoDPoint2d& a : {VoDPoint2d(20, 60), VoDPoint2d(80, 30), VoDPoint2d(140, 70)})
        curve.AppendPoint(a);
    VoSmartPtr<VoAuxiliaryData> copy;
    record.Clone(copy);
    curve.SetAuxData(copy);
    dust->GetCurves().push_back(curve);
    return dust;
}

struct Case {
    const char* what;
    // A new layer (its one reference for the caller to take).
    std::function<VoLayer*()> make;
    // A slider step before the cancelled render.
    std::function<void(VoLayer&)> step;
    bool selection;
};

struct CancelledRender : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
        SetRenderAbortEnabled(true);
    }
    ScopedSettings settings;
    // On one thread every check is the calling thread's, so a count of them names the same place in
    // every render.
    ScopedParallelThreads serial{1};
    VoSmartPtr<VoImage> picture;
};

TEST_F(CancelledRender, KeepsThePictureBelowAndTheNextRenderIsAFreshOnes) {
    const Case cases[] = {
        {"inner glow",
         [] {
             auto* g = new VoInnerGlow();
             g->Strokes.Get().push_back(HardDab(60.0f, 100.0f, VoPoint(80, 60)));
             g->ProtectStrokes.Get().push_back(HardDab(30.0f, 100.0f, VoPoint(55, 60)));
             g->MaskSoftness.Set(6.0f);
             return g;
         },
         [](VoLayer& e) { static_cast<VoInnerGlow&>(e).Softness.Set(9.0f); }, true},
        {"mist", PaintedAndProtected<VoEffectMist>,
         [](VoLayer& e) { static_cast<VoEffectMist&>(e).Softness.Set(25.0f); }, true},
        {"hilite", PaintedAndProtected<VoHilite>,
         [](VoLayer& e) { static_cast<VoHilite&>(e).Ghosting.Set(40.0f); }, false},
        {"shade brush", PaintedAndProtected<VoShadeBrush>,
         [](VoLayer& e) { static_cast<VoShadeBrush&>(e).Ghosting.Set(40.0f); }, false},
        // A step of the dust size, whose render makes the layer anew where the curve lay and lays.
        {"fairy dust", DustAlongACurve,
         [](VoLayer& e) { static_cast<VoEffectFairyDust&>(e).SelectedRecord()->Brush1Size1.Set(9.0f); },
         true},
    };
    const std::vector<uint8_t> below = BytesOf(*picture);
    for (const Case& c : cases) {
        // The checks of a whole render after the step, so the cancels fall early, on the way and late.
        int64_t checks = 0;
        {
            VoSmartPtr<VoLayer> counted(c.make());
            VoSmartPtr<VoImage> copy(picture->Clone(true));
            Scene scene(copy, counted.Get(), c.selection ? MaskOf(160, 120, 255) : nullptr);
            scene.Render(*counted);
            c.step(*counted);
            ProgressSpy spy;
            scene.Render(*counted);
            checks = spy.checks;
        }
        ASSERT_GT(checks, 8) << c.what;
        // The first render of a new layer (its masks made then) or a step's render.
        for (const bool first : {true, false})
            for (const int64_t at : {int64_t{2}, checks / 4, checks / 2, checks - 2}) {
                SCOPED_TRACE(std::string(c.what) + (first ? ", first render" : ", a step") +
                             " cancelled at check " + std::to_string(at));
                VoSmartPtr<VoLayer> effect(c.make());
                VoSmartPtr<VoImage> copy(picture->Clone(true));
                Scene scene(copy, effect.Get(), c.selection ? MaskOf(160, 120, 255) : nullptr);
                std::vector<uint8_t> shown;
                if (!first) shown = BytesOf(*scene.Render(*effect));
                c.step(*effect);
                {
                    ProgressSpy cancel(at);
                    EXPECT_THROW(scene.Render(*effect), VoAbort);
                }
                EXPECT_EQ(BytesOf(*copy), below) << "the picture below";
                // What the view draws: the composite of the last finished render, as it was.
                if (!first) {
                    ASSERT_TRUE(scene.doc.Layers()->GetRenderedImage());
                    EXPECT_EQ(BytesOf(*scene.doc.Layers()->GetRenderedImage()), shown) << "the picture shown";
                }
                const std::vector<uint8_t> after = BytesOf(*scene.Render(*effect));
                VoSmartPtr<VoLayer> fresh(static_cast<VoLayer*>(effect->Clone()));
                VoSmartPtr<VoImage> again(picture->Clone(true));
                Scene freshScene(again, fresh.Get(), c.selection ? MaskOf(160, 120, 255) : nullptr);
                EXPECT_EQ(BytesOf(*freshScene.Render(*fresh)), after);
            }
    }
}

}  // namespace
