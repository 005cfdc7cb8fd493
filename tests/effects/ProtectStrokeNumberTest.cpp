// Protect strokes painted with a multi-tip brush start its run of tips at the effect's next stroke
// number, in every effect that records protect strokes.
#include <gtest/gtest.h>

#include <functional>

#include "core/init/ModuleInit.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "render/brush/VoMultiBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"

namespace {

VoSmartPtr<VoActionData> FinishedStroke(VoBrush* brush) {
    VoSmartPtr<VoActionData> s(
        new VoPointListWithBrushActionData({VoPoint(5, 5), VoPoint(20, 10)}, brush, 30.0f));
    s->SetUpdate(true);
    return s;
}

TEST(ProtectStrokeNumber, EachPaintedProtectStrokeOfAMultiTipBrushTakesTheNextNumber) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    struct Case {
        const char* name;
        std::function<VoEffectLayer*()> make;
        uint32_t afterLightenStroke;  // the tip counter after a painted lighten-protect stroke (3113)
    };
    // The casters number both kinds of painted stroke; the spot and placement lights only protect strokes.
    const Case cases[] = {
        {"light caster", [] { return new VoEffectLightCaster(); }, 3},
        {"radial light caster", [] { return new VoEffectRadialLightCaster(); }, 3},
        {"surface light", [] { return new VoEffectSurfaceLight(); }, 2},
        {"shader", [] { return new VoEffectShader(); }, 2},
        {"shadow play", [] { return new VoEffectShadowPlay(); }, 2},
        {"perspective light", [] { return new VoEffectPersLight(); }, 2},
    };
    const VoID doub = FourCC("DOUB");
    for (const Case& c : cases) {
        VoSmartPtr<VoEffectLayer> effect(c.make());
        VoSmartPtr<VoMultiBrush> brush(new VoMultiBrush());
        brush->SetDabCounter(77);
        effect->ReceiveAction(doub, 83, FinishedStroke(brush.Get()).Get());
        EXPECT_EQ(brush->GetDabCounter(), 1u) << c.name;  // a new effect's first number
        effect->ReceiveAction(doub, 83, FinishedStroke(brush.Get()).Get());
        EXPECT_EQ(brush->GetDabCounter(), 2u) << c.name;
        effect->ReceiveAction(doub, 3113, FinishedStroke(brush.Get()).Get());
        EXPECT_EQ(brush->GetDabCounter(), c.afterLightenStroke) << c.name;
        // Erasing strokes leave the brush alone.
        brush->SetDabCounter(77);
        effect->ReceiveAction(doub, 84, FinishedStroke(brush.Get()).Get());
        EXPECT_EQ(brush->GetDabCounter(), 77u) << c.name;
    }
}

}  // namespace
