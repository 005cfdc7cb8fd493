// The mottled background: a studio backdrop laid over the picture — a background colour with its own
// paper texture and up to three colour layers of thresholded noise, each broken up by a tiled paper
// texture; ellipses clear the mottles (protection, type 452) or carry a tint (any other type); the
// picture comes back through the selection, so a kept subject stands in front of the backdrop.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "effects/atmosphere/MottleParameters.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/atmosphere/VoMottleLayers.h"
#include "effects/atmosphere/VoTextureSlots.h"
#include "effects/shared/VoKeptMask.h"

// The data of one mottled-background ellipse: which pass it belongs to.
class VoMottleData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoMottleData")

    static constexpr VoID kProtection = mottled::kEllipseKindProtect.id;
    static constexpr VoID kTint = mottled::kEllipseKindTint.id;

    VoMottleData() = default;
    VoMottleData(const VoMottleData& other) : VoAuxiliaryData(other) {
        MottleType.Set(other.MottleType.Get());
    }

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of data copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;

    VoIDMember MottleType{this, "MottleType", kProtection};
};

class VoEffectMottledBackground : public VoAtmosphereEffect, public VoMottleLayers {
public:
    VO_CLASS_NAME("VoEffectMottledBackground")

    static constexpr int32_t kToolActionID = activation_msg::kMottled.id;
    static constexpr int32_t kHasEllipsesID = mottle_msg::kHasEllipses.id;
    static constexpr int32_t kNoEllipsesID = mottle_msg::kNoEllipses.id;
    static constexpr int32_t kMottleTypeQueryID = mottled::kEllipseKind.id;

    VoEffectMottledBackground();

    // Reads the members, loads the paper textures (sending each loaded slot's name), tells the panel
    // whether there are ellipses and takes the current type from the selected ellipse.
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    // The kept masks go with the output: they serve steps of this layer, which renders whole anew.
    void ReleaseOutput() override;
    void BuildControls(VoStreamable* context, VoEffectLayer* layer) override;
    void RefreshControls() override;
    // The adjust menu (300 to 305) comes through the base's control links, the rest through the table.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The mask of one pass over rect: 0 inside each counting ellipse's inner fraction, a smooth step to
    // 255 at its outline; 255 (protection) or 0 (tint) when no ellipse counts. Inverted by
    // "ProtectInvert" or "Invert", faded toward 255 by "ProtectionOpacity". True when an ellipse counted.
    bool BuildMottleEllipseMask(const VoRect& rect, bool protectionPass);

    VoImage* GetPaperImage(int slot) const { return paper_[slot].Get(); }
    VoID CurrentMottleType() const { return current_.MottleType.Get(); }

    VoMemberTemplate<VoString> LastItem{this, "LastItem", VoString()};
    VoMemberTemplate<VoString> LastItem2{this, "LastItem2", VoString()};
    VoMemberTemplate<VoString> LastItem3{this, "LastItem3", VoString()};
    VoMemberTemplate<VoString> LastItemBack{this, "LastItemBack", VoString()};
    VoMemberTemplate<float> Variation{this, mottle::kVariation.key, mottle::kVariation.value};
    VoMemberTemplate<bool> Initialized{this, "Initialized", false};
    VoMemberTemplate<bool> Invert{this, mottle::kInvert.key, mottle::kInvert.value};
    VoMemberTemplate<bool> ProtectInvert{this, mottle::kProtectInvert.key, mottle::kProtectInvert.value};
    VoStreamingRgba64 EllipseColor{this, mottle::kEllipseColor.key, mottle::kEllipseColor.value};
    VoIDMember AdjustMenu{this, "AdjustMenu", 301};
    VoMemberTemplate<float> ProtectionOpacity{this, mottled::kProtectionOpacity.key,
                                              mottled::kProtectionOpacity.value};

protected:
    bool ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerOwnLink(const VoPanelLink& row) override;
    void EllipsesFocused() override;

private:
    // The mask the protection ellipses make over the w x h layer (whole: its rectangle), kept while the
    // ellipses, their kinds and its settings stay.
    const VoImage* ProtectionMask(int32_t w, int32_t h, const VoRect& whole);
    // The backdrop colour over the part of the layer the picture's selection (or the picture) covers,
    // through its paper when it has one.
    void PaintBackdrop(VoImage& layer, const VoImage* selection, int32_t keepWidth, int32_t keepHeight,
                       float s);
    // BuildMottleEllipseMask into a mask of the ellipse mask's kind and size.
    bool BuildMottleEllipseMaskInto(VoImage& into, const VoRect& rect, bool protectionPass);
    // The ellipses with mottle data of the pass's kind, in order.
    std::vector<const VoEllipse2d*> CountingEllipses(bool protectionPass);
    // The selected ellipse (selecting the first when none is) gets mottle data of the current type when
    // it has none of this kind; null for an empty list.
    VoEllipse2d* GiveSelectedMottleData();
    // Loads every slot whose path is set and whose picture is missing; the names of those loaded go to
    // the panel.
    void LoadMissingTextures();
    void SendSlotLabels();
    // The slot's last-item member.
    VoMemberTemplate<VoString>& LastItemOf(int slot);

    // Slots 1, 2, 3 and the backdrop's.
    VoSmartPtr<VoImage> paper_[4];
    VoMottleData current_;
    // The three colour layers' coverage (noise, paper and softening) and the backdrop's paper mask: a
    // step of a colour, an opacity, an ellipse or the selection makes none of them anew. Not cloned.
    VoKeptMask kept_[4];
    // The protection ellipses' mask, the colour layers' product with it in the work mask.
    VoKeptMask keptProtection_;
    VoWorkMask coverage_;
};
