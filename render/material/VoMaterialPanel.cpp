// The material's panel links: one pass action per pair, registered under the host effect. The handler's
// entry is the link's only holder, and a link refers to the host, never to the material, so materials
// may be cloned or replaced while linked. The host records the links as its own, so they go with it
// at the latest when it is destroyed.
#include "render/material/VoMaterialPanel.h"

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
        VoActionHandler::Get().AddRecipient(link, nullptr, pair.type, pair.id);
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
