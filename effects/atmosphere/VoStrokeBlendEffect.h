// What the hilite and the shade brush share: painted strokes become an 8-bit stroke mask, each mask value
// a colour and an alpha (weighted by the picture's brightness with "UseTonal"), the colour layer is
// softened by repeated box blurs and blended into the picture by a blend code; the picture comes back
// through the selection and by the layer opacity. The two effects declare their members themselves (their
// stream orders differ) and hand them to this frame.
#pragma once

#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "render/color/VoColorPosList.h"

class VoRenderRequest;
struct PxRgbaBytes;

// The members the render and the extra panel ids read.
struct VoStrokeBlendMembers {
    VoMemberTemplate<float>& opacity;
    VoMemberTemplate<float>& dreamySoftness;
    VoMemberTemplate<float>& ghosting;
    VoColorPosListMember& lightColors;
    VoIDMember& composeType;
    VoMemberTemplate<float>& tonal;
    VoMemberTemplate<bool>& useTonal;
    VoStreamableBrushStrokesMember& strokes;
    VoStreamableBrushStrokesMember& protectStrokes;
};

// The blur of the colour layer: `passes` box blurs of `radius` in all.
struct VoStrokeBlurPlan {
    int32_t passes;
    float radius;
};

class VoStrokeBlendEffect : public VoAtmosphereEffect {
public:
    static constexpr int32_t kUseTonalID = 415;
    static constexpr int32_t kOpacityID = 416;
    static constexpr int32_t kLightColorsID = 500;
    static constexpr int32_t kComposeQueryID = 1000;

    // The hilite links 400 ("BackgroundColor"), the shade brush does not; both group under 'GOrv'.
    VoStrokeBlendEffect(bool linksBackgroundColour, const char* panelFile, VoID kindCode);

    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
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

    VoImage* GetStrokeMask() const { return strokeMask_.Get(); }
    VoImage* GetProtectMask() const { return protectMask_.Get(); }

protected:
    virtual VoStrokeBlendMembers BlendMembers() = 0;
    virtual bool IsShade() const = 0;
    // The weight 0..1 of a pixel for the tonal threshold t.
    virtual float Weight(const PxRgbaBytes& p, float t) const = 0;

    // Shares the stroke masks of the source (a clone's second half).
    void ShareMasks(const VoStrokeBlendEffect& other);

    VoStreamableBrushStrokesMember* PaintStrokeList() override { return &BlendMembers().strokes; }
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &BlendMembers().protectStrokes; }
    VoProtectMask* PaintStrokeMask() override { return &strokeMask_; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }

private:
    VoProtectMask strokeMask_;
    VoProtectMask protectMask_;
};

// The brightness of a pixel as the tonal limits see it: trunc(100 x max(R, G, B) / 255) x 0.01.
float TonalBrightness(const PxRgbaBytes& p);
