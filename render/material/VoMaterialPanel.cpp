// The material's panel links: one pass action per pair, registered under the host effect. The handler's
// entry is the link's only holder, and a link refers to the host, never to the material, so materials
// may be cloned or replaced while linked. The host records the links as its own, so they go with it
// at the latest when it is destroyed.
#include "render/material/VoMaterialPanel.h"

#include "core/actions/IsDeselection.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoEffectLayer.h"
#include "render/material/VoMaterial.h"

void VoMaterial::BuildControls(VoEffectLayer* owner) {
    controlOwner_ = owner;
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs) {
        if (owner) {
            owner->AddControlLink(pair.type, pair.id);
            continue;
        }
        // Without an owner the links have no recipient: they pass nothing on.
        VoSmartPtr<VoAction> link(new VoPassAction(nullptr, pair.type, pair.id));
        VoActionHandler::Get().AddRecipient(link, nullptr, pair.Pair());
    }
}

void VoMaterial::DisconnectControls(VoEffectLayer* owner) {
    controlOwner_ = owner;
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
        handler.RemoveRecipient(owner, pair.Pair());
}

void VoMaterial::RefreshControls() {
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
        handler.Refresh(nullptr, pair.Pair());
}

namespace {

// A map's choice group and the ids that change the map's kind: its choice buttons (a run of ids and one
// more), its picked file and its load button.
struct MapKind {
    VoMessage group;
    int32_t first, last, single, file, load;
};

constexpr MapKind kKinds[] = {
    {material_msg::kReflectionGroup, material_msg::kReflectionC.id, material_msg::kReflectionPresetLast.id,
     material_msg::kReflectionNone.id, material_msg::kReflectionFile.id, material_msg::kReflectionLoad.id},
    {material_msg::kBumpGroup, material_msg::kBumpNone.id, material_msg::kBumpPresetLast.id,
     material_msg::kBumpNone.id, material_msg::kBumpFile.id, material_msg::kBumpLoad.id},
    {material_msg::kEnvironmentGroup, material_msg::kEnvironmentPresetFirst.id,
     material_msg::kEnvironmentPresetLast.id, material_msg::kEnvironmentNone.id,
     material_msg::kEnvironmentFile.id, material_msg::kEnvironmentLoad.id},
    {material_msg::kTextureGroup, material_msg::kTexturePresetFirst.id, material_msg::kTexturePresetLast.id,
     material_msg::kTextureNone.id, material_msg::kTextureFile.id, material_msg::kTextureLoad.id},
};

const VoMessage* KindGroupOf(VoID type, int32_t id) {
    for (const MapKind& k : kKinds)
        if (type == k.group.type &&
            ((id >= k.first && id <= k.last) || id == k.single || id == k.file || id == k.load))
            return &k.group;
    return nullptr;
}

}  // namespace

bool ReceiveMaterialPanelAction(VoMaterial& material, VoID type, int32_t id, VoActionData* data) {
    if (IsDeselection(data)) return true;
    const bool handled = material.ReceiveAction(type, id, data);
    if (const VoMessage* group = KindGroupOf(type, id); group && handled)
        VoActionHandler::Get().Refresh(nullptr, *group);
    return handled;
}
