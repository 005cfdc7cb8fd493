// The shade brush: painted strokes become black or dark grey shadow, softened and blended into the
// picture by "ComposeType" (default burn and brighten twice), optionally only where the picture is dark.
// Its stream is the hilite's without "BackgroundColor", "Color2" and "Color3".
#pragma once

#include "effects/atmosphere/VoStrokeBlendEffect.h"

class VoShadeBrush : public VoStrokeBlendEffect {
public:
    VO_CLASS_NAME("VoShadeBrush")

    VoShadeBrush();

    VoLayer* Clone() const override;

    // 1 at and below t, 0 above (the width is not used: a hard threshold).
    static float TonalWeight(const PxRgbaBytes& p, float t, float w);
    // White at 0, (242, 242, 182) at 45, (193, 171, 146) at 100.
    static void SetDefaultStops(VoColorPosList& stops);

protected:
    bool IsShade() const override { return true; }
    float Weight(const PxRgbaBytes& p, float t) const override { return TonalWeight(p, t, 0.1f); }
};
