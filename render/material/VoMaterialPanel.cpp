// The material's panel links: one pass action per pair, registered under the host effect. The handler's
// entry is the link's only holder, and a link refers to the host, never to the material, so materials
// may be cloned or replaced while linked; the host disconnects before it goes.
#include "render/material/VoMaterialPanel.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoEffectLayer.h"
#include "render/material/VoMaterial.h"

void VoMaterial::BuildControls(VoEffectLayer* owner) {
    controlOwner_ = owner;
    VoPassActionRecipient* recipient = owner;
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs) {
        VoSmartPtr<VoAction> link(new VoPassAction(recipient, pair.type, pair.id));
        handler.AddRecipient(link, owner, pair.type, pair.id);
    }
}

void VoMaterial::DisconnectControls(VoEffectLayer* owner) {
    controlOwner_ = owner;
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
        handler.RemoveRecipient(owner, pair.type, pair.id);
}

void VoMaterial::RefreshControls() {
    VoActionHandler& handler = VoActionHandler::Get();
    for (const VoMaterialPanelPair& pair : kMaterialPanelPairs)
        handler.Refresh(nullptr, pair.type, pair.id);
}
