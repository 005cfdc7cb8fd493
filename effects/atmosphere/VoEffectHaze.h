// The haze: up to three colour layers of fractal noise over the picture, shaped by soft ellipses (no
// haze inside an ellipse's inner fraction, full at its outline and beyond) and kept off by painted
// protect strokes; the picture below comes back through the selection at the end. It carries nearly
// the mottled background's members; the paper members stream and show in the panel, the render reads
// none of them.
#pragma once

#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/atmosphere/VoMottleLayers.h"
#include "effects/atmosphere/VoTextureSlots.h"
#include "effects/shared/VoKeptMask.h"

class VoEffectHaze : public VoAtmosphereEffect, public VoMottleLayers {
public:
    VO_CLASS_NAME("VoEffectHaze")

    static constexpr int32_t kToolActionID = activation_msg::kPanelEllipses.id;
    static constexpr int32_t kHasEllipsesID = mottle_msg::kHasEllipses.id;
    static constexpr int32_t kNoEllipsesID = mottle_msg::kNoEllipses.id;

    VoEffectHaze();

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void BuildControls(VoStreamable* context, VoEffectLayer* layer) override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;

    // The haze's ellipse mask over rect: linear from each ellipse's inner fraction to its outline, no
    // per-ellipse inversion; "ProtectInvert" inverts the written mask once.
    void BuildHazeEllipseMask(const VoRect& rect);
    void PaintStrokeMasks();

    VoImage* GetProtectMask() const { return protectMask_.Get(); }
    VoImage* GetPaperImage(int slot) const { return paper_[slot].Get(); }
    bool PlacedDefaultEllipse() const { return DefaultEllipsePlaced.Get(); }

    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};
    VoMemberTemplate<float> Variation{this, mottle::kVariation.key, mottle::kVariation.value};
    VoMemberTemplate<bool> Invert{this, mottle::kInvert.key, mottle::kInvert.value};
    VoMemberTemplate<bool> ProtectInvert{this, mottle::kProtectInvert.key, mottle::kProtectInvert.value};
    VoStreamingRgba64 EllipseColor{this, mottle::kEllipseColor.key, mottle::kEllipseColor.value};
    // Set once the render has placed the default ellipse. Kept with the layer (written only when set): a
    // layer whose ellipses the user deleted must not get the default back when read again.
    VoMemberTemplate<bool> DefaultEllipsePlaced{this, "DefaultEllipsePlaced", false};

protected:
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &ProtectStrokes; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }
    bool ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) override;
    void EllipsesFocused() override;

private:
    // Slots 1, 2, 3 and the backdrop's: the pictures the texture actions load.
    VoSmartPtr<VoImage> paper_[4];
    VoProtectMask protectMask_;
    // The three colour layers' coverage (noise and softening): a step of a colour, an opacity, an
    // ellipse, a stroke or the selection makes none of them anew. Not cloned.
    VoKeptMask kept_[3];
    // The ellipses' mask and the painted protect strokes, the colour layers' product with them in the
    // work mask.
    VoKeptMask keptEllipses_;
    VoKeptMask keptStrokes_;
    VoWorkMask coverage_;
};
