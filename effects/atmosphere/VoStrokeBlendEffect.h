// What the hilite and the shade brush share: painted strokes become an 8-bit stroke mask, each mask value
// a colour and an alpha (weighted by the picture's brightness with "UseTonal"), the colour layer is
// softened by repeated box blurs and blended into the picture by a blend code; the picture comes back
// through the selection and by the layer opacity. The members are the two effects' own, in their stream
// order; the three colours only the hilite has are members of its stream alone.
#pragma once

#include "effects/atmosphere/StrokeBlendParameters.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "render/color/VoColorPosList.h"

class VoRenderRequest;
struct PxRgbaBytes;

// What tells the two effects apart at construction: the hilite's colours, panel, kind and defaults.
struct VoStrokeBlendKind {
    // Links 400 ("BackgroundColor") and streams "BackgroundColor", "Color2" and "Color3".
    bool hilite;
    const char* panelFile;
    VoID kindCode;
    float opacity;
    float dreamySoftness;
    VoID composeType;
    float tonal;
};

// The blur of the colour layer: `passes` box blurs of `radius` in all.
struct VoStrokeBlurPlan {
    int32_t passes;
    float radius;
};

class VoStrokeBlendEffect : public VoAtmosphereEffect {
public:
    static constexpr int32_t kUseTonalID = stroke_blend_msg::kUseTonal.id;
    static constexpr int32_t kOpacityID = stroke_blend_msg::kOpacity.id;
    static constexpr int32_t kLightColorsID = stroke_blend_msg::kLightColours.id;
    static constexpr int32_t kComposeQueryID = stroke_blend_msg::kCompose.id;

    // Both group under 'GOrv'.
    explicit VoStrokeBlendEffect(const VoStrokeBlendKind& kind);

    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    // The ids no link reaches (415, 416, 500, 1000 to 1005) first, then the frame's table.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // Paints each stroke of "Strokes" and "ProtectStrokes" whole into its mask (cleared first).
    void PaintStrokeMasks();

    // R = (dreamy x 0.5 + ghosting x 10 + 5) x s, radius R / (ghosting + 1); one blur, then one more for
    // every i = 0, 1, ... below ghosting + 1.
    static VoStrokeBlurPlan BlurPlan(float dreamySoftness, float ghosting, float s);
    // The colour layer's alpha: trunc(opacity x 0.01 x f x alpha8), held to 0..255.
    static uint8_t LayerAlpha(float opacity, float f, uint32_t alpha8);
    // The colour layer over area (within the output): each stroke-mask value's colour from the ramp (or
    // the shade's), its alpha from the opacity, the mask value and the tonal weight.
    VoImagePtr ColourLayer(const VoImage& output, const VoImage& strokes, const VoRect& area,
                           const VoColorPosList& ramp) const;

    VoImage* GetStrokeMask() const { return strokeMask_.Get(); }
    VoImage* GetProtectMask() const { return protectMask_.Get(); }

    VoMemberTemplate<float> Softness{this, stroke_blend::kSoftness.key, stroke_blend::kSoftness.value};
    VoMemberTemplate<float> Opacity;
    VoMemberTemplate<float> DreamySoftness;
    VoMemberTemplate<float> Ghosting{this, stroke_blend::kGhosting.key, stroke_blend::kGhosting.value};
    VoColorPosListMember LightColors{this, "LightColors"};
    VoIDMember ComposeType;
    VoStreamingRgba64 BackgroundColor;
    VoMemberTemplate<float> Coverage{this, "Coverage", 60.0f};
    VoMemberTemplate<float> Color1Zoom{this, "Color1Zoom", 36.0f};
    VoMemberTemplate<float> MaskEdgeSoftness{this, stroke_blend::kMaskEdgeSoftness.key,
                                             stroke_blend::kMaskEdgeSoftness.value};
    VoStreamingRgba64 Color2;
    VoStreamingRgba64 Color3;
    VoMemberTemplate<float> Tonal;
    VoMemberTemplate<bool> UseTonal{this, "UseTonal", false};
    VoMemberTemplate<float> PaperSizeBack{this, "PaperSizeBack", 0.0f};
    VoMemberTemplate<float> PaperStrengthBack{this, "PaperStrengthBack", 0.0f};
    VoMemberTemplate<VoString> PaperTextureBack{this, "PaperTextureBack", VoString()};
    VoMemberTemplate<float> Variation{this, stroke_blend::kVariation.key, stroke_blend::kVariation.value};
    VoMemberTemplate<bool> Invert{this, "Invert", true};
    VoMemberTemplate<bool> ProtectInvert{this, "ProtectInvert", false};
    VoStreamingRgba64 EllipseColor{this, stroke_blend::kEllipseColor.key, stroke_blend::kEllipseColor.value};
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

protected:
    virtual bool IsShade() const = 0;
    // The weight 0..1 of a pixel for the tonal threshold t.
    virtual float Weight(const PxRgbaBytes& p, float t) const = 0;

    // Shares the stroke masks of the source (a clone's second half).
    void ShareMasks(const VoStrokeBlendEffect& other);

    VoStreamableBrushStrokesMember* PaintStrokeList() override { return &Strokes; }
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &ProtectStrokes; }
    VoProtectMask* PaintStrokeMask() override { return &strokeMask_; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }

private:
    VoProtectMask strokeMask_;
    VoProtectMask protectMask_;
};

// The brightness of a pixel as the tonal limits see it: trunc(100 x max(R, G, B) / 255) x 0.01.
float TonalBrightness(const PxRgbaBytes& p);
