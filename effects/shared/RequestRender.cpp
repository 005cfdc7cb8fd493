/*
 * Asks for a new render of an effect, either through LinkChanged or by marking the effect dirty
 * and then sending kRenderAgain from its link owner, with or without a rectangle.
 */
#include "effects/shared/RequestRender.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoEffectLayer.h"

void RequestRender(VoEffectLayer& effect) {
    effect.LinkChanged(true);
}

void RequestRenderWithoutStep(VoEffectLayer& effect) {
    effect.SetDirty(true, true);
    VoActionHandler::Get().SendActionFrom(effect.LinkOwner(), docview_msg::kRenderAgain, nullptr);
}

void RequestRenderOfRect(VoEffectLayer& effect, const VoRect& changed, bool edit) {
    // The area and the dirty state are set before the send, so that whoever handles the action
    // finds them in place.
    effect.AddDirtyRect(changed);
    effect.SetDirty(true, false);
    VoSmartPtr<VoActionData> area(new VoActionDataRect());
    auto* rect = static_cast<VoActionDataRect*>(area.Get());
    rect->SetRect(changed);
    rect->SetColor(PxRgba64(32896, 32896, 32896, 0));
    VoActionHandler::Get().SendActionFrom(effect.LinkOwner(), docview_msg::kRenderAgain, area.Get());
    if (edit) VoActionHandler::Get().SendFrom(effect.LinkOwner(), edit_msg::kRecordStep);
}
