// The lighting set carried by most effects: a list of lights, an ambient colour, flags and an
// anti-glare amount, and the links through which the lighting panel ("SHAD" actions) edits them. It is a
// mix-in of the effect: its members join the effect's member list, so they stream with the effect. No
// render reads it.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "render/messages/RenderMessages.h"
#include "render/shading/ShadingParameters.h"
#include "render/shading/VoShadingLight.h"

class VoDirty;
class VoEffectLayer;
class VoPanelLinkTable;
class VoStreamable;

class VoShading {
public:
    static constexpr VoID kActionType = shading_msg::kType;
    static constexpr PxRgba64 kDefaultAmbient = shading::kAmbient.value;

    // owner's member list takes the ten members (none when owner is null); the list starts with one
    // default light. The panel's rows find the set's members in the effect's record: owner is the
    // effect.
    VoShading(VoDirty* dirtyTarget, VoEffectLayer* effect, VoSleekStreaming* owner);
    virtual ~VoShading() = default;
    VoShading(const VoShading&) = delete;
    VoShading& operator=(const VoShading&) = delete;

    // The lighting panel's link rows: the first light's values, the set's own and the light list.
    static const VoPanelLinkTable& LightingLinks();

    // Registers one pass action per row, and one for the sphere's drag notice, with the effect as
    // recipient and owner.
    virtual void BuildControls(VoStreamable* context, VoEffectLayer* effect);
    virtual void DisconnectControls(VoEffectLayer* effect);
    virtual void RefreshControls();
    // Applies a panel control's payload; false for an id outside the panel or a payload of another
    // kind, and for the light ids while the list is empty.
    virtual bool ReceiveAction(VoID type, int32_t id, VoActionData* data);
    // The value the control of id shows, or null.
    virtual VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id);

    // Copies the lights (each record copied) and every other value; the dirty target, the owning
    // effect and the list's own count stay.
    VoShading& Assign(const VoShading& other);

    VoLightListMember LightList;
    VoStreamingRgba64 Ambient;
    VoMemberTemplate<bool> HideShadows;
    VoMemberTemplate<bool> LinkShadows;
    VoMemberTemplate<float> Antiglare;
    VoMemberTemplate<bool> BalanceShading;
    VoMemberTemplate<bool> ShadePhoto;
    VoMemberTemplate<bool> Caustic;
    VoMemberTemplate<bool> EdgeIllumination;
    VoMemberTemplate<bool> DocumentShadows;

    VoEffectLayer* OwningEffect() const { return effect_; }

private:
    class LinkHost;

    VoShadingLight* FirstLight();

    VoDirty* dirtyTarget_;
    VoEffectLayer* effect_;
};
