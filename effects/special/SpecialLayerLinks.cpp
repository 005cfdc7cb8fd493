/*
 * Turns runs of ids into one action handler call per id, and closes an edit by marking the layer
 * before asking for a render and an undo step. Registering and removing must be given the same
 * runs, or links stay behind under the layer's owner.
 */
#include "effects/special/SpecialLayerLinks.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"

namespace {
constexpr VoID kDocumentView = FourCC("DOCV");
constexpr int32_t kRenderAgain = 102;
constexpr VoID kEdit = FourCC("EDIT");
constexpr int32_t kRecordStep = 30;
}  // namespace

void RegisterPassLinks(VoEffectLayer& layer, std::span<const VoLinkRun> runs) {
    // Both ends belong to the run: first 10 and last 12 give three links.
    for (const VoLinkRun& run : runs)
        for (int32_t id = run.first; id <= run.last; ++id) {
            VoSmartPtr<VoAction> link(new VoPassAction(&layer, run.type, id));
            VoActionHandler::Get().AddRecipient(link, layer.LinkOwner(), run.type, id);
        }
}

void RemovePassLinks(VoEffectLayer& layer, std::span<const VoLinkRun> runs) {
    for (const VoLinkRun& run : runs)
        for (int32_t id = run.first; id <= run.last; ++id)
            VoActionHandler::Get().RemoveRecipient(layer.LinkOwner(), run.type, id);
}

void RefreshPassLinks(std::span<const VoLinkRun> runs) {
    for (const VoLinkRun& run : runs)
        for (int32_t id = run.first; id <= run.last; ++id)
            VoActionHandler::Get().Refresh(nullptr, run.type, id);
}

void CloseHandledEdit(VoEffectLayer& layer, VoActionData* data, bool dirtyAbove) {
    if (data && !data->GetUpdate()) return;
    // The marks come before the render request, so that the render finds them.
    layer.SetDirty(true, true);
    // Without an active document or layer manager only this marking is skipped; both messages
    // still go out.
    if (dirtyAbove)
        if (VoDocument* document = GetActiveDocument())
            if (VoLayerManager* root = document->Layers()) root->DirtyLayersAbove(&layer);
    VoActionHandler::Get().SendActionFrom(layer.LinkOwner(), kDocumentView, kRenderAgain, nullptr);
    VoActionHandler::Get().SendActionFrom(layer.LinkOwner(), kEdit, kRecordStep, nullptr);
}
