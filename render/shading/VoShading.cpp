#include "render/shading/VoShading.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/messages/DocumentMessages.h"
#include "render/Percent.h"
#include "render/messages/RenderMessages.h"
#include "render/shading/VoLightListActionData.h"

namespace {

using P = VoLinkPayload;
using R = VoLinkRender;

// The panel's constants are single precision; the arithmetic around them is not.
constexpr double kWidePercent = static_cast<double>(kPercent);
constexpr double kFromAlpha = static_cast<double>(1.0f / 65535.0f);

// Ambient amount in percent to 16-bit alpha, truncated toward zero; values past 0..100 clamp, and a
// value that is not a number counts as 0.
uint16_t AlphaFromPercent(float percent) {
    const double alpha = std::trunc(static_cast<double>(percent) * kWidePercent * 65535.0);
    if (!(alpha > 0.0)) return 0;
    return alpha >= 65535.0 ? 65535 : static_cast<uint16_t>(alpha);
}

float AntiglareShown(float antiglare) {
    const float shown = static_cast<float>(100.0 - static_cast<double>(antiglare) * 100.0);
    if (!(shown >= 0.0f)) return 0.0f;
    return shown > 100.0f ? 100.0f : shown;
}

// A value of the first light (the host's record of list 0). Every edit but the link-shadows box's
// marks the effect changed, even a drag step; a final one asks for a render.
template <class Parameter>
constexpr VoPanelLink LightRow(const Parameter& p, P payload) {
    return {p.type, p.id, payload, p.key, VoLinkMirror::kPanel, R::kMarkSteps, VoLinkAnswer::kValue};
}
// A value of the set itself, a member of the effect.
template <class Parameter>
constexpr VoPanelLink SetRow(const Parameter& p, P payload, R render = R::kMarkSteps) {
    return {p.type, p.id, payload, p.key, VoLinkMirror::kEffect, render, VoLinkAnswer::kValue};
}
// A value the host converts (LinkHost::ReceiveCustomLink, AnswerCustomLink).
constexpr VoPanelLink CustomRow(VoID type, int32_t id) {
    return {type, id, P::kCustom, nullptr, VoLinkMirror::kEffect, R::kMarkSteps, VoLinkAnswer::kCustom};
}

// The panel's rows, in the order their links are registered, removed and refreshed.
constexpr VoPanelLink kShadingRows[] = {
    LightRow(shading::kLightDir, P::kDirection),
    LightRow(shading::kLightIntensity, P::kFloat),
    LightRow(shading::kShadowIntensity, P::kFloat),
    LightRow(shading::kShadowHeight, P::kFloat),
    LightRow(shading::kShadowRadius, P::kFloat),
    LightRow(shading::kLightColor, P::kColor),
    LightRow(shading::kShadowColor, P::kColor),
    CustomRow(shading_msg::kLightList.type, shading_msg::kLightList.id),  // the sphere's list itself
    CustomRow(shading::kAmbientAlpha.type, shading::kAmbientAlpha.id),    // the ambient alpha in percent
    SetRow(shading::kAmbient, P::kColor),
    SetRow(shading::kHideShadows, P::kNegated),
    SetRow(shading::kLinkShadows, P::kBool, R::kNo),
    CustomRow(shading::kAntiglare.type, shading::kAntiglare.id),  // shown as 100 x (1 - the member)
    LightRow(shading::kSpecular, P::kFloat),
    SetRow(shading::kBalanceShading, P::kBool),
    SetRow(shading::kShadePhoto, P::kBool),
    SetRow(shading::kDocumentShadows, P::kNegated),
};
constexpr VoPanelLinkTable kShadingLinks(kShadingRows);

static_assert(shading::kLinkShadows.id == shading_msg::kLinked.id &&
                  shading::kLinkShadows.type == shading_msg::kType,
              "the sphere asks the link-shadows box's pair");

template <class T>
T* As(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

}  // namespace

// The set as the host of its rows: list 0 is the first light, which has no shapes.
class VoShading::LinkHost final : public VoPanelLinkHost {
public:
    explicit LinkHost(VoShading& shading) : shading_(shading) {}

    VoSleekStreaming* LinkPanelRecord(uint8_t) override { return shading_.FirstLight(); }

    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override {
        if (row.id == shading_msg::kLightList.id)  // the payload refers to the list itself: nothing to copy
            return As<VoLightListActionData>(data) != nullptr;
        auto* number = As<VoFloatActionData>(data);
        if (!number) return false;
        if (row.id == shading::kAmbientAlpha.id) {
            shading_.Ambient.Value().a = AlphaFromPercent(number->GetValue());
        } else {
            const double shown = static_cast<double>(number->GetValue());
            shading_.Antiglare.Set(static_cast<float>(1.0 - shown * kWidePercent));
        }
        return true;
    }

    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override {
        if (row.id == shading_msg::kLightList.id)
            return VoSmartPtr<VoActionData>(new VoLightListActionData(&shading_.LightList.Get(), true));
        const float shown =
            row.id == shading::kAmbientAlpha.id
                ? static_cast<float>(static_cast<double>(shading_.Ambient.Get().a) * 100.0 * kFromAlpha)
                : AntiglareShown(shading_.Antiglare.Get());
        return VoSmartPtr<VoActionData>(new VoFloatActionData(shown, true));
    }

    // The light's direction takes its shadow along, linked or not.
    void LinkApplied(const VoPanelLink& row, VoActionData*) override {
        if (row.id != shading::kLightDir.id) return;
        VoShadingLight* light = shading_.FirstLight();
        light->ShadowDir.Set(light->LightDir.Get());
        VoActionHandler::Get().Refresh(nullptr, shading_msg::kShadowDirection);
    }

private:
    VoShading& shading_;
};

VoShading::VoShading(VoDirty* dirtyTarget, VoEffectLayer* effect, VoSleekStreaming* owner)
    : LightList(owner, "LightList"),
      Ambient(owner, shading::kAmbient.key, shading::kAmbient.value),
      HideShadows(owner, shading::kHideShadows.key, shading::kHideShadows.value),
      LinkShadows(owner, shading::kLinkShadows.key, shading::kLinkShadows.value),
      Antiglare(owner, shading::kAntiglare.key, shading::kAntiglare.value),
      BalanceShading(owner, shading::kBalanceShading.key, shading::kBalanceShading.value),
      ShadePhoto(owner, shading::kShadePhoto.key, shading::kShadePhoto.value),
      Caustic(owner, "Caustic", false),
      EdgeIllumination(owner, "EdgeIllumination", true),
      DocumentShadows(owner, shading::kDocumentShadows.key, shading::kDocumentShadows.value),
      dirtyTarget_(dirtyTarget),
      effect_(effect) {
    using namespace shading;
    LightList.Get().push_back(VoShadingLight(VoShadingLight::kDefaultDirection, kLightIntensity.value,
                                             kLightColor.value, kShadowIntensity.value, kShadowColor.value,
                                             kShadowHeight.value, kShadowRadius.value, 1));
    LightList.SetAlwaysWrite(true);
}

const VoPanelLinkTable& VoShading::LightingLinks() {
    return kShadingLinks;
}

VoShading& VoShading::Assign(const VoShading& other) {
    if (this == &other) return *this;
    LightList.Assign(other.LightList);
    Ambient = other.Ambient;
    HideShadows.Set(other.HideShadows.Get());
    LinkShadows.Set(other.LinkShadows.Get());
    Antiglare.Set(other.Antiglare.Get());
    BalanceShading.Set(other.BalanceShading.Get());
    ShadePhoto.Set(other.ShadePhoto.Get());
    Caustic.Set(other.Caustic.Get());
    EdgeIllumination.Set(other.EdgeIllumination.Get());
    DocumentShadows.Set(other.DocumentShadows.Get());
    return *this;
}

VoShadingLight* VoShading::FirstLight() {
    VoLightList& lights = LightList.Get();
    return lights.empty() ? nullptr : &lights.front();
}

void VoShading::BuildControls(VoStreamable*, VoEffectLayer* effect) {
    effect_ = effect;
    if (!effect) return;
    kShadingLinks.Build(*effect);
    VoSmartPtr<VoAction> moving(
        new VoPassAction(effect, shading_msg::kLightMoving.type, shading_msg::kLightMoving.id));
    VoActionHandler::Get().AddRecipient(moving, effect->LinkOwner(), shading_msg::kLightMoving);
}

void VoShading::DisconnectControls(VoEffectLayer* effect) {
    effect_ = effect;
    if (!effect) return;
    kShadingLinks.Disconnect(*effect);
    VoActionHandler::Get().RemoveRecipient(effect->LinkOwner(), shading_msg::kLightMoving);
}

void VoShading::RefreshControls() {
    kShadingLinks.Refresh();
}

bool VoShading::ReceiveAction(VoID, int32_t id, VoActionData* data) {
    if (id == shading_msg::kLightMoving.id) {
        // The sphere moves a light of the shared list while it is dragged: the effect renders again
        // after the view's delay; the list sent at the release records the undo step.
        if (dirtyTarget_) dirtyTarget_->SetDirty(true, true);
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        return true;
    }
    if (!effect_) return false;
    LinkHost host(*this);
    return kShadingLinks.Receive(*effect_, host, id, data);
}

VoSmartPtr<VoActionData> VoShading::MakeActionData(void*, VoID, int32_t id) {
    if (!effect_) return nullptr;
    LinkHost host(*this);
    return kShadingLinks.Answer(*effect_, host, id);
}
