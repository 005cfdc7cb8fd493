#include "render/shading/VoShading.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/messages/DocumentMessages.h"
#include "render/messages/RenderMessages.h"
#include "render/shading/VoLightListActionData.h"

namespace {

// The panel's constants are single precision; the arithmetic around them is not.
constexpr double kPercent = static_cast<double>(0.01f);
constexpr double kFromAlpha = static_cast<double>(1.0f / 65535.0f);

void* OwnerOf(VoEffectLayer* effect) {
    return effect ? effect->LinkOwner() : nullptr;
}

// Ambient amount in percent to 16-bit alpha, truncated toward zero; values past 0..100 clamp, and a
// value that is not a number counts as 0.
uint16_t AlphaFromPercent(float percent) {
    const double alpha = std::trunc(static_cast<double>(percent) * kPercent * 65535.0);
    if (!(alpha > 0.0)) return 0;
    return alpha >= 65535.0 ? 65535 : static_cast<uint16_t>(alpha);
}

float AntiglareShown(float antiglare) {
    const float shown = static_cast<float>(100.0 - static_cast<double>(antiglare) * 100.0);
    if (!(shown >= 0.0f)) return 0.0f;
    return shown > 100.0f ? 100.0f : shown;
}

template <class T>
T* As(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

bool IsLightID(int32_t id) {
    return (id >= 7700 && id <= 7706) || id == 7709;
}

}  // namespace

VoShading::VoShading(VoDirty* dirtyTarget, VoEffectLayer* effect, VoSleekStreaming* owner)
    : LightList(owner, "LightList"),
      Ambient(owner, "Ambient", kDefaultAmbient),
      HideShadows(owner, "HideShadows", false),
      LinkShadows(owner, "LinkShadows", true),
      Antiglare(owner, "Antiglare", 0.0f),
      BalanceShading(owner, "BalanceShading", false),
      ShadePhoto(owner, "ShadePhoto", false),
      Caustic(owner, "Caustic", false),
      EdgeIllumination(owner, "EdgeIllumination", true),
      DocumentShadows(owner, "DocumentShadows", false),
      dirtyTarget_(dirtyTarget),
      effect_(effect) {
    LightList.Get().push_back(VoShadingLight(VoShadingLight::kDefaultDirection, 75.0f,
                                             VoShadingLight::kOpaqueWhite, 50.0f,
                                             VoShadingLight::kOpaqueBlack, 10.0f, 20.0f, 1));
    LightList.SetAlwaysWrite(true);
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
    for (int32_t id : kControlIDs) {
        VoSmartPtr<VoAction> link(new VoPassAction(effect, kActionType, id));
        VoActionHandler::Get().AddRecipient(link, OwnerOf(effect), kActionType, id);
    }
    VoSmartPtr<VoAction> moving(
        new VoPassAction(effect, shading_msg::kLightMoving.type, shading_msg::kLightMoving.id));
    VoActionHandler::Get().AddRecipient(moving, OwnerOf(effect), shading_msg::kLightMoving);
}

void VoShading::DisconnectControls(VoEffectLayer* effect) {
    effect_ = effect;
    for (int32_t id : kControlIDs)
        VoActionHandler::Get().RemoveRecipient(OwnerOf(effect), kActionType, id);
    VoActionHandler::Get().RemoveRecipient(OwnerOf(effect), shading_msg::kLightMoving);
}

void VoShading::RefreshControls() {
    for (int32_t id : kControlIDs)
        VoActionHandler::Get().Refresh(nullptr, kActionType, id);
}

bool VoShading::ReceiveAction(VoID, int32_t id, VoActionData* data) {
    if (id == shading_msg::kLightMoving.id) {
        // The sphere moves a light of the shared list while it is dragged: the effect renders again
        // after the view's delay; the list sent at the release records the undo step.
        if (dirtyTarget_) dirtyTarget_->SetDirty(true, true);
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        return true;
    }
    VoShadingLight* light = FirstLight();
    if (IsLightID(id) && !light) return false;
    auto* asFloat = As<VoFloatActionData>(data);
    auto* asColor = As<VoColorActionData>(data);
    auto* asBool = As<VoBoolActionData>(data);
    bool known = true;
    bool kindFits = false;
    VoPolar direction;
    switch (id) {
        case 7700:
            if (auto* polar = As<VoActionDataPolar>(data)) {
                kindFits = true;
                polar->GetPolar(direction);
                light->LightDir.Set(direction);
            }
            break;
        case 7701:
            if ((kindFits = asFloat != nullptr)) light->LightIntensity.Set(asFloat->GetValue());
            break;
        case 7702:
            if ((kindFits = asFloat != nullptr)) light->ShadowIntensity.Set(asFloat->GetValue());
            break;
        case 7703:
            if ((kindFits = asFloat != nullptr)) light->ShadowHeight.Set(asFloat->GetValue());
            break;
        case 7704:
            if ((kindFits = asFloat != nullptr)) light->ShadowRadius.Set(asFloat->GetValue());
            break;
        case 7705:
            if ((kindFits = asColor != nullptr)) light->LightColor.Set(asColor->GetColor());
            break;
        case 7706:
            if ((kindFits = asColor != nullptr)) light->ShadowColor.Set(asColor->GetColor());
            break;
        case 7707:
            if ((kindFits = asFloat != nullptr)) Ambient.Value().a = AlphaFromPercent(asFloat->GetValue());
            break;
        case 7708:
            if ((kindFits = asFloat != nullptr))
                Antiglare.Set(static_cast<float>(1.0 - static_cast<double>(asFloat->GetValue()) * kPercent));
            break;
        case 7709:
            if ((kindFits = asFloat != nullptr)) light->Specular.Set(asFloat->GetValue());
            break;
        case 7717:
            if ((kindFits = asColor != nullptr)) Ambient.Set(asColor->GetColor());
            break;
        case 7720:
            if ((kindFits = asBool != nullptr)) HideShadows.Set(!asBool->GetBool());
            break;
        case 7721:
            if ((kindFits = asBool != nullptr)) BalanceShading.Set(asBool->GetBool());
            break;
        case shading_msg::kLinked.id:
            if ((kindFits = asBool != nullptr)) LinkShadows.Set(asBool->GetBool());
            break;
        case 7723:
            if ((kindFits = asBool != nullptr)) ShadePhoto.Set(asBool->GetBool());
            break;
        case shading_msg::kLightList.id:
            // The payload refers to the list itself: nothing to copy.
            kindFits = As<VoLightListActionData>(data) != nullptr;
            break;
        case 7901:
            if ((kindFits = asBool != nullptr)) DocumentShadows.Set(!asBool->GetBool());
            break;
        default:
            known = false;
    }
    if (!known || !kindFits) return false;

    bool update = false;
    if (id != shading_msg::kLinked.id) {
        if (dirtyTarget_) dirtyTarget_->SetDirty(true, true);
        update = data->GetUpdate();
    }
    if (id == 7700) {
        light->ShadowDir.Set(direction);
        VoActionHandler::Get().Refresh(nullptr, shading_msg::kShadowDirection);
    }
    if (update) {
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        VoActionHandler::Get().SendActionFrom(this, edit_msg::kRecordStep, nullptr);
    }
    return true;
}

VoSmartPtr<VoActionData> VoShading::MakeActionData(void*, VoID, int32_t id) {
    VoShadingLight* light = FirstLight();
    if (IsLightID(id) && !light) return nullptr;
    auto number = [](float v) { return VoSmartPtr<VoActionData>(new VoFloatActionData(v, true)); };
    auto color = [](const PxRgba64& c) { return VoSmartPtr<VoActionData>(new VoColorActionData(c)); };
    auto flag = [](bool v) { return VoSmartPtr<VoActionData>(new VoBoolActionData(v, true)); };
    switch (id) {
        case 7700:
            return VoSmartPtr<VoActionData>(new VoActionDataPolar(light->LightDir.Get(), true));
        case 7701:
            return number(light->LightIntensity.Get());
        case 7702:
            return number(light->ShadowIntensity.Get());
        case 7703:
            return number(light->ShadowHeight.Get());
        case 7704:
            return number(light->ShadowRadius.Get());
        case 7705:
            return color(light->LightColor.Get());
        case 7706:
            return color(light->ShadowColor.Get());
        case 7707:
            return number(static_cast<float>(static_cast<double>(Ambient.Get().a) * 100.0 * kFromAlpha));
        case 7708:
            return number(AntiglareShown(Antiglare.Get()));
        case 7709:
            return number(light->Specular.Get());
        case 7717:
            return color(Ambient.Get());
        case 7720:
            return flag(!HideShadows.Get());
        case 7721:
            return flag(BalanceShading.Get());
        case shading_msg::kLinked.id:
            return flag(LinkShadows.Get());
        case 7723:
            return flag(ShadePhoto.Get());
        case shading_msg::kLightList.id:
            return VoSmartPtr<VoActionData>(new VoLightListActionData(&LightList.Get(), true));
        case 7901:
            return flag(!DocumentShadows.Get());
        default:
            return nullptr;
    }
}
