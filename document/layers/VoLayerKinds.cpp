/*
 * Gives kinds back only to layers whose kind is still 0 and whose class name matches exactly, so a
 * kind already set and other classes stay as they are.
 */
#include "document/layers/VoLayerKinds.h"

#include "document/layers/VoLayer.h"

void RestoreGroupKinds(VoLayer& layer) {
    if (layer.GetKind() == 0 && layer.ClassName() == "VoLayer" && layer.HasSubLayers())
        layer.SetKind(kLayerKindGroup);
    for (const VoLayerPtr& sub : layer.SubLayers())
        if (sub) RestoreGroupKinds(*sub);
}

void RestoreDocumentKinds(VoLayer& root) {
    RestoreGroupKinds(root);
    for (const VoLayerPtr& sub : root.SubLayers())
        if (sub && sub->GetKind() == 0 && sub->ClassName() == "VoImageLayer") sub->SetKind(kLayerKindBase);
}
