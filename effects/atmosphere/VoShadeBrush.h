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

    VoMemberTemplate<float> Softness{this, "Softness", 30.0f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 100.0f};
    VoMemberTemplate<float> DreamySoftness{this, "DreamySoftness", 0.0f};
    VoMemberTemplate<float> Ghosting{this, "Ghosting", 0.0f};
    VoColorPosListMember LightColors{this, "LightColors"};
    VoIDMember ComposeType{this, "ComposeType", 1002};
    VoMemberTemplate<float> Coverage{this, "Coverage", 60.0f};
    VoMemberTemplate<float> Color1Zoom{this, "Color1Zoom", 36.0f};
    VoMemberTemplate<float> MaskEdgeSoftness{this, "MaskEdgeSoftness", 0.0f};
    VoMemberTemplate<float> Tonal{this, "Tonal", 50.0f};
    VoMemberTemplate<bool> UseTonal{this, "UseTonal", false};
    VoMemberTemplate<float> PaperSizeBack{this, "PaperSizeBack", 0.0f};
    VoMemberTemplate<float> PaperStrengthBack{this, "PaperStrengthBack", 0.0f};
    VoMemberTemplate<VoString> PaperTextureBack{this, "PaperTextureBack", VoString()};
    VoMemberTemplate<float> Variation{this, "Variation", 0.0f};
    VoMemberTemplate<bool> Invert{this, "Invert", true};
    VoMemberTemplate<bool> ProtectInvert{this, "ProtectInvert", false};
    VoStreamingRgba64 EllipseColor{this, "EllipseColor", PxRgba64(65535, 65535, 65535, 49151)};
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

protected:
    VoStrokeBlendMembers BlendMembers() override {
        return {Opacity, DreamySoftness, Ghosting, LightColors,   ComposeType,
                Tonal,   UseTonal,       Strokes,  ProtectStrokes};
    }
    bool IsShade() const override { return true; }
    float Weight(const PxRgbaBytes& p, float t) const override { return TonalWeight(p, t, 0.1f); }
};
