// The haze: up to three colour layers of fractal noise over the picture, shaped by soft ellipses (no
// haze inside an ellipse's inner fraction, full at its outline and beyond) and kept off by painted
// protect strokes; the picture below comes back through the selection at the end. It carries nearly
// the mottled background's members; the paper members stream and show in the panel, the render reads
// none of them.
#pragma once

#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/atmosphere/VoTextureSlots.h"

class VoEffectHaze : public VoAtmosphereEffect {
public:
    VO_CLASS_NAME("VoEffectHaze")

    static constexpr int32_t kToolActionID = 999;
    static constexpr int32_t kProtectStrokeID = 3114;
    static constexpr int32_t kHasEllipsesID = 459;
    static constexpr int32_t kNoEllipsesID = 458;

    VoEffectHaze();

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
    void BuildControls(VoStreamable* context, VoEffectLayer* layer) override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;

    // The haze's ellipse mask over rect: linear from each ellipse's inner fraction to its outline, no
    // per-ellipse inversion; "ProtectInvert" inverts the written mask once.
    void BuildHazeEllipseMask(const VoRect& rect);
    void PaintStrokeMasks();

    VoImage* GetProtectMask() const { return protectMask_.Get(); }
    VoImage* GetPaperImage(int slot) const { return paper_[slot].Get(); }
    bool PlacedDefaultEllipse() const { return defaultEllipsePlaced_; }

    VoStreamingRgba64 BackgroundColor{this, "BackgroundColor", PxRgba64(2621, 0, 0, 65535)};
    VoMemberTemplate<float> MottleOpacity{this, "MottleOpacity", 100.0f};
    VoMemberTemplate<float> AreaZoom{this, "AreaZoom", 5.4f};
    VoMemberTemplate<float> Color1Zoom{this, "Color1Zoom", 37.0f};
    VoMemberTemplate<float> Color2Zoom{this, "Color2Zoom", 60.0f};
    VoMemberTemplate<float> Color3Zoom{this, "Color3Zoom", 30.0f};
    VoMemberTemplate<float> MaskEdgeSoftness{this, "MaskEdgeSoftness", 0.0f};
    VoStreamingRgba64 Color1{this, "Color1", PxRgba64(188 * 257, 188 * 257, 180 * 257, 204 * 257)};
    VoStreamingRgba64 Color2{this, "Color2", PxRgba64(219 * 257, 218 * 257, 214 * 257, 43 * 257)};
    VoStreamingRgba64 Color3{this, "Color3", PxRgba64(127 * 257, 153 * 257, 158 * 257, 114 * 257)};
    VoMemberTemplate<float> Soften1{this, "Soften1", 2.0f};
    VoMemberTemplate<float> Soften2{this, "Soften2", 26.0f};
    VoMemberTemplate<float> Soften3{this, "Soften3", 0.0f};
    VoMemberTemplate<float> Coverage1{this, "Coverage1", 45.0f};
    VoMemberTemplate<float> Coverage2{this, "Coverage2", 75.0f};
    VoMemberTemplate<float> Coverage3{this, "Coverage3", 100.0f};
    VoMemberTemplate<float> PaperSize1{this, "PaperSize1", -36.0f};
    VoMemberTemplate<float> PaperSize2{this, "PaperSize2", 17.0f};
    VoMemberTemplate<float> PaperSize3{this, "PaperSize3", 36.0f};
    VoMemberTemplate<float> PaperStrength1{this, "PaperStrength1", 36.0f};
    VoMemberTemplate<float> PaperStrength2{this, "PaperStrength2", 50.0f};
    VoMemberTemplate<float> PaperStrength3{this, "PaperStrength3", 34.0f};
    VoMemberTemplate<VoString> PaperTexture1{this, "PaperTexture1", ".\\Quillon\\PaperTextures\\Tex01.jpg"};
    VoMemberTemplate<VoString> PaperTexture2{this, "PaperTexture2", ".\\Quillon\\PaperTextures\\Tex15.jpg"};
    VoMemberTemplate<VoString> PaperTexture3{this, "PaperTexture3", ".\\Quillon\\PaperTextures\\Tex07.jpg"};
    VoMemberTemplate<float> PaperSizeBack{this, "PaperSizeBack", 0.0f};
    VoMemberTemplate<float> PaperStrengthBack{this, "PaperStrengthBack", 0.0f};
    VoMemberTemplate<VoString> PaperTextureBack{this, "PaperTextureBack", VoString()};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};
    VoMemberTemplate<float> Variation{this, "Variation", 0.0f};
    VoMemberTemplate<bool> Invert{this, "Invert", false};
    VoMemberTemplate<bool> ProtectInvert{this, "ProtectInvert", false};
    VoStreamingRgba64 EllipseColor{this, "EllipseColor", PxRgba64(65535, 65535, 65535, 49151)};

protected:
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &ProtectStrokes; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }
    bool ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) override;
    void EllipsesFocused() override;

private:
    // Slots 1, 2, 3 and the backdrop's: the pictures the texture actions load.
    VoSmartPtr<VoImage> paper_[4];
    VoProtectMask protectMask_;
    // Set once the render has placed the default ellipse; not streamed, so a layer read back without
    // ellipses gets the default ellipse again.
    bool defaultEllipsePlaced_ = false;
};
