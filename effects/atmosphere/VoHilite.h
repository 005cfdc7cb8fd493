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

    VoMemberTemplate<float> Softness{this, "Softness", 30.0f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 40.0f};
    VoMemberTemplate<float> DreamySoftness{this, "DreamySoftness", 15.0f};
    VoMemberTemplate<float> Ghosting{this, "Ghosting", 0.0f};
    VoColorPosListMember LightColors{this, "LightColors"};
    VoIDMember ComposeType{this, "ComposeType", 1005};
    VoStreamingRgba64 BackgroundColor{this, "BackgroundColor", PxRgba64(2621, 0, 0, 65535)};
    VoMemberTemplate<float> Coverage{this, "Coverage", 60.0f};
    VoMemberTemplate<float> Color1Zoom{this, "Color1Zoom", 36.0f};
    VoMemberTemplate<float> MaskEdgeSoftness{this, "MaskEdgeSoftness", 0.0f};
    VoStreamingRgba64 Color2{this, "Color2", PxRgba64(9830, 29490, 49151, 32767)};
    VoStreamingRgba64 Color3{this, "Color3", PxRgba64(32767, 39321, 40631, 26214)};
    VoMemberTemplate<float> Tonal{this, "Tonal", 20.0f};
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
    bool IsShade() const override { return false; }
    float Weight(const PxRgbaBytes& p, float t) const override { return TonalWeight(p, t, 0.1f); }
};
