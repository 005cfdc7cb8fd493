// The mist: one colour laid over the picture through streaky, warped fractal noise, where the selection
// and the painted strokes allow it, cleared again under the protect strokes. Most of its members only
// stream and show in the panel; the render reads "Softness", "Coverage", "Color1", "Variation", the
// two stroke lists and the layer opacity. The members the panel shows take their keys and defaults from
// the panel's parameters (MistParameters.h, written by scripts/make_panels.py from its Mist table).
#pragma once

#include "effects/atmosphere/MistParameters.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/shared/VoKeptMask.h"

class VoEffectMist : public VoAtmosphereEffect {
public:
    VO_CLASS_NAME("VoEffectMist")

    VoEffectMist();

    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;

    // Paints "Strokes" and "ProtectStrokes" into the two stroke masks (cleared by the render before).
    void PaintStrokeMasks();

    VoImage* GetStrokeMask() const { return strokeMask_.Get(); }
    VoImage* GetProtectMask() const { return protectMask_.Get(); }

    VoMemberTemplate<float> Softness{this, mist::kSoftness.key, mist::kSoftness.value};
    VoMemberTemplate<float> Coverage{this, mist::kCoverage.key, mist::kCoverage.value};
    VoStreamingRgba64 Color1{this, mist::kColor1.key, mist::kColor1.value};
    VoStreamingRgba64 BackgroundColor{this, mist::kBackgroundColor.key, mist::kBackgroundColor.value};
    VoMemberTemplate<float> MottleOpacity{this, mist::kMottleOpacity.key, mist::kMottleOpacity.value};
    VoMemberTemplate<float> AreaZoom{this, mist::kAreaZoom.key, mist::kAreaZoom.value};
    VoMemberTemplate<float> Color1Zoom{this, "Color1Zoom", 36.0f};
    VoMemberTemplate<float> Color3Zoom{this, "Color3Zoom", 29.6f};
    VoMemberTemplate<float> MaskEdgeSoftness{this, mist::kMaskEdgeSoftness.key,
                                             mist::kMaskEdgeSoftness.value};
    VoStreamingRgba64 Color2{this, "Color2", PxRgba64(9830, 29490, 49151, 32767)};
    VoStreamingRgba64 Color3{this, "Color3", PxRgba64(32767, 39321, 40631, 26214)};
    VoMemberTemplate<float> Soften1{this, "Soften1", 0.0f};
    VoMemberTemplate<float> Soften3{this, "Soften3", 0.0f};
    VoMemberTemplate<float> PaperSizeBack{this, "PaperSizeBack", 0.0f};
    VoMemberTemplate<float> PaperStrengthBack{this, "PaperStrengthBack", 0.0f};
    VoMemberTemplate<VoString> PaperTextureBack{this, "PaperTextureBack", VoString()};
    VoMemberTemplate<VoString> PaperLastItem{this, "PaperLastItem", VoString()};
    VoMemberTemplate<float> Variation{this, mist::kVariation.key, mist::kVariation.value};
    VoMemberTemplate<bool> Invert{this, "Invert", true};
    VoMemberTemplate<bool> ProtectInvert{this, "ProtectInvert", false};
    VoStreamingRgba64 EllipseColor{this, mist::kEllipseColor.key, mist::kEllipseColor.value};
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

protected:
    VoProtectMask* PaintStrokeMask() override { return &strokeMask_; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }
    VoStreamableBrushStrokesMember* PaintStrokeList() override { return &Strokes; }
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &ProtectStrokes; }

private:
    VoProtectMask strokeMask_;
    VoProtectMask protectMask_;
    VoWorkMask density_;
};
