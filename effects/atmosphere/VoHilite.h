// The hilite: painted strokes become light from the "LightColors" ramp, softened and blended into the
// picture by "ComposeType" (default brighten), optionally only where the picture is bright.
#pragma once

#include "effects/atmosphere/VoStrokeBlendEffect.h"

class VoHilite : public VoStrokeBlendEffect {
public:
    VO_CLASS_NAME("VoHilite")

    VoHilite();

    VoLayer* Clone() const override;

    // 1 at and above t, 0 at and below t - w, a smooth step between.
    static float TonalWeight(const PxRgbaBytes& p, float t, float w);
    // White at 0, grey 211 at 45, grey 237 at 100.
    static void SetDefaultStops(VoColorPosList& stops);

protected:
    bool IsShade() const override { return false; }
    float Weight(const PxRgbaBytes& p, float t) const override { return TonalWeight(p, t, 0.1f); }
};
