// A special layer that changes the colours of everything below it: colour balance, hue, saturation,
// brightness and contrast, over the whole picture or inside or outside the selection.
#pragma once

#include <cstdint>

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/AdjustmentLayerParameters.h"
#include "image/pixels/PxRgbaBytes.h"
#include "render/shading/VoShading.h"

class VoAdjustmentLayer : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoAdjustmentLayer")

    static constexpr VoID kActionType = effect_panel_msg::kAdjustment;
    // "SelectionUse": where the adjustment applies.
    static constexpr int32_t kOutsideSelection = adjustment::kSelectionUseOutsideTheSelection.id;
    static constexpr int32_t kInsideSelection = adjustment::kSelectionUseInsideTheSelection.id;
    static constexpr int32_t kWholePicture = adjustment::kSelectionUseWholePicture.id;

    VoAdjustmentLayer();
    ~VoAdjustmentLayer() override;

    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The pixel adjustments; alpha never changes.
    void AdjustContrast(VoImage& image);
    void AdjustColorBalance(PxRgbaBytes& p) const;
    void AdjustBrightness(PxRgbaBytes& p) const;
    void AdjustHue(PxRgbaBytes& p) const;
    void AdjustSaturation(PxRgbaBytes& p) const;
    // Stored and offered on the panel but applied by no render, so stored documents keep their look.
    void AdjustLightness(PxRgbaBytes& p) const;

    // The amount the contrast curve is applied with: "Contrast" / 100, halved when negative.
    float ContrastAmount() const;
    // The balance, hue, saturation and brightness of every pixel of the top-left width x height part
    // of the work image, in that order, only those whose amount is not 0; with checkAbort, a check for an
    // abort after every row.
    void AdjustPixels(VoImage& work, int32_t width, int32_t height, bool checkAbort) const;

    // The amounts the panel's sliders set, truncated to whole numbers.
    VoInt32Member Hue{this, adjustment::kHue.key, adjustment::kHue.value};
    VoInt32Member Sat{this, adjustment::kSat.key, adjustment::kSat.value};
    VoInt32Member Lightness{this, adjustment::kLightness.key, adjustment::kLightness.value};
    VoInt32Member Bright{this, adjustment::kBright.key, adjustment::kBright.value};
    VoInt32Member Contrast{this, adjustment::kContrast.key, adjustment::kContrast.value};
    VoInt32Member Red{this, adjustment::kRed.key, adjustment::kRed.value};
    VoInt32Member Green{this, adjustment::kGreen.key, adjustment::kGreen.value};
    VoInt32Member Blue{this, adjustment::kBlue.key, adjustment::kBlue.value};
    VoIDMember SelectionUse{this, adjustment::kSelectionUse.key, adjustment::kSelectionUse.value};

private:
    // The render of the area straight from the picture below into the layer image, in one pass, when
    // both are plain RGBA bytes of one size and the selection (if it counts) a plain one-byte mask; false
    // (nothing done) otherwise. Outside the area the layer image keeps the last render.
    bool RenderInPlace(const VoImage& below, const VoImage* selection, const VoRect& area);
};
