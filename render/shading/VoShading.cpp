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

// The rows that edit the first light.
bool IsLightID(int32_t id) {
    using namespace shading;
    for (int32_t light : {kLightDir.id, kLightIntensity.id, kShadowIntensity.id, kShadowHeight.id,
                          kShadowRadius.id, kLightColor.id, kShadowColor.id, kSpecular.id})
        if (id == light) return true;
    return false;
}

static_assert(shading::kLinkShadows.id == shading_msg::kLinked.id &&
                  shading::kLinkShadows.type == shading_msg::kType,
              "the sphere asks the link-shadows box's pair");

}  // namespace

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
        case shading::kLightDir.id:
            if (auto* polar = As<VoActionDataPolar>(data)) {
                kindFits = true;
                polar->GetPolar(direction);
                light->LightDir.Set(direction);
            }
            break;
        case shading::kLightIntensity.id:
            if ((kindFits = asFloat != nullptr)) light->LightIntensity.Set(asFloat->GetValue());
            break;
        case shading::kShadowIntensity.id:
            if ((kindFits = asFloat != nullptr)) light->ShadowIntensity.Set(asFloat->GetValue());
            break;
        case shading::kShadowHeight.id:
            if ((kindFits = asFloat != nullptr)) light->ShadowHeight.Set(asFloat->GetValue());
            break;
        case shading::kShadowRadius.id:
            if ((kindFits = asFloat != nullptr)) light->ShadowRadius.Set(asFloat->GetValue());
            break;
        case shading::kLightColor.id:
            if ((kindFits = asColor != nullptr)) light->LightColor.Set(asColor->GetColor());
            break;
        case shading::kShadowColor.id:
            if ((kindFits = asColor != nullptr)) light->ShadowColor.Set(asColor->GetColor());
            break;
        case shading::kAmbientAlpha.id:
            if ((kindFits = asFloat != nullptr)) Ambient.Value().a = AlphaFromPercent(asFloat->GetValue());
            break;
        case shading::kAntiglare.id:
            if ((kindFits = asFloat != nullptr))
                Antiglare.Set(static_cast<float>(1.0 - static_cast<double>(asFloat->GetValue()) * kPercent));
            break;
        case shading::kSpecular.id:
            if ((kindFits = asFloat != nullptr)) light->Specular.Set(asFloat->GetValue());
            break;
        case shading::kAmbient.id:
            if ((kindFits = asColor != nullptr)) Ambient.Set(asColor->GetColor());
            break;
        case shading::kHideShadows.id:
            if ((kindFits = asBool != nullptr)) HideShadows.Set(!asBool->GetBool());
            break;
        case shading::kBalanceShading.id:
            if ((kindFits = asBool != nullptr)) BalanceShading.Set(asBool->GetBool());
            break;
        case shading::kLinkShadows.id:
            if ((kindFits = asBool != nullptr)) LinkShadows.Set(asBool->GetBool());
            break;
        case shading::kShadePhoto.id:
            if ((kindFits = asBool != nullptr)) ShadePhoto.Set(asBool->GetBool());
            break;
        case shading_msg::kLightList.id:
            // The payload refers to the list itself: nothing to copy.
            kindFits = As<VoLightListActionData>(data) != nullptr;
            break;
        case shading::kDocumentShadows.id:
            if ((kindFits = asBool != nullptr)) DocumentShadows.Set(!asBool->GetBool());
            break;
        default:
            known = false;
    }
    if (!known || !kindFits) return false;

    bool update = false;
    if (id != shading::kLinkShadows.id) {
        if (dirtyTarget_) dirtyTarget_->SetDirty(true, true);
        update = data->GetUpdate();
    }
    if (id == shading::kLightDir.id) {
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
        case shading::kLightDir.id:
            return VoSmartPtr<VoActionData>(new VoActionDataPolar(light->LightDir.Get(), true));
        case shading::kLightIntensity.id:
            return number(light->LightIntensity.Get());
        case shading::kShadowIntensity.id:
            return number(light->ShadowIntensity.Get());
        case shading::kShadowHeight.id:
            return number(light->ShadowHeight.Get());
        case shading::kShadowRadius.id:
            return number(light->ShadowRadius.Get());
        case shading::kLightColor.id:
            return color(light->LightColor.Get());
        case shading::kShadowColor.id:
            return color(light->ShadowColor.Get());
        case shading::kAmbientAlpha.id:
            return number(static_cast<float>(static_cast<double>(Ambient.Get().a) * 100.0 * kFromAlpha));
        case shading::kAntiglare.id:
            return number(AntiglareShown(Antiglare.Get()));
        case shading::kSpecular.id:
            return number(light->Specular.Get());
        case shading::kAmbient.id:
            return color(Ambient.Get());
        case shading::kHideShadows.id:
            return flag(!HideShadows.Get());
        case shading::kBalanceShading.id:
            return flag(BalanceShading.Get());
        case shading::kLinkShadows.id:
            return flag(LinkShadows.Get());
        case shading::kShadePhoto.id:
            return flag(ShadePhoto.Get());
        case shading_msg::kLightList.id:
            return VoSmartPtr<VoActionData>(new VoLightListActionData(&LightList.Get(), true));
        case shading::kDocumentShadows.id:
            return flag(!DocumentShadows.Get());
        default:
            return nullptr;
    }
}
