#include "app/files/VoFullResolution.h"

#include "app/docview/VoPictureDocument.h"
#include "app/files/VoFileWriting.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"

namespace {

// An effect layer's copy for a document of size (w, h): no images, its shapes following the size.
VoLayerPtr EffectCopy(VoEffectLayer& effect, const VoDPoint2d& size, const VoRect& crop) {
    VoLayerPtr copy(effect.Clone());
    auto* clone = dynamic_cast<VoEffectLayer*>(copy.Get());
    if (!clone) return nullptr;
    clone->ClearImages();
    if (clone->IsRescaleOn()) {
        VoDPoint2d resolution;
        clone->GetResolution(resolution);
        if (resolution.x != size.x || resolution.y != size.y) {
            clone->ApplyResolutionChange(size);
            clone->SetResolution(size);
        }
    }
    clone->SetCropping(crop, true);
    return copy;
}

// Appends to target the copies of the effect layers among children, groups copied with the effect
// layers inside them; nothing else.
void CopyEffects(const VoLayerList& children, VoLayer& target, const VoDPoint2d& size, const VoRect& crop) {
    for (const VoLayerPtr& child : children) {
        const VoID kind = child->GetKind();
        if (kind == kLayerKindBase || kind == kLayerKindMask) continue;
        if (auto* effect = dynamic_cast<VoEffectLayer*>(child.Get())) {
            if (VoLayerPtr copy = EffectCopy(*effect, size, crop)) target.AppendSubLayer(copy.Get());
            continue;
        }
        if (kind != kLayerKindGroup || !child->HasSubLayers()) continue;
        // The group keeps its own settings; its children are the effect copies alone.
        VoLayerPtr group(child->Clone());
        group->RemoveAllSubLayers();
        group->ClearImages();
        CopyEffects(child->SubLayers(), *group, size, crop);
        if (group->HasSubLayers()) {
            group->SetCropping(crop, true);
            target.AppendSubLayer(group.Get());
        }
    }
}

}  // namespace

void RenderFullResolutionComposite(VoImagePtr& out) {
    out = nullptr;
    VoDocument* active = GetActiveDocument();
    VoProxy* proxy = VoProxy::GetCurrent();
    VoImagePtr full = proxy ? proxy->GetFullImage() : nullptr;
    VoImagePtr mask = proxy ? proxy->GetFullMask() : nullptr;
    // The document is edited on the working picture, so its size is the working size.
    const VoPoint working = active ? active->GetPixelSize() : VoPoint(0, 0);
    if (!full || (full->GetWidth() == working.x && full->GetHeight() == working.y)) {
        if (active) out = RenderWholeDocument(*active);
        return;
    }

    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    picture->SetName("ImageLayer");
    picture->SetSourceImage(full.Get());
    VoPoint size;
    picture->GetSize(size);
    VoRect crop;
    bool cropChanged = picture->GetCropping(crop);
    if (!cropChanged) crop = VoRect(0, 0, size.x, size.y);
    picture->SetCropping(crop, cropChanged);

    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetName("Image");
    SetPictureGeometry(*document, size, crop, cropChanged, "Pixels");
    picture->SetDirty(true, true);
    VoLayerManager* root = document->Layers();
    root->AddBaseLayer(picture.Get(), nullptr);

    if (mask) {
        VoGlobals* g = VoGlobals::Get();
        const VoString name = g ? g->GetString(FourCC("9267")) : VoString();
        VoSmartPtr<VoMaskLayer> maskLayer(new VoMaskLayer());
        maskLayer->SetName(name);
        maskLayer->SetSourceImage(mask.Get());
        maskLayer->SetCropping(crop, true);
        root->AppendSubLayer(maskLayer.Get());
    }
    if (VoLayerManager* shown = active ? active->Layers() : nullptr)
        CopyEffects(shown->SubLayers(), *root, VoDPoint2d(size.x, size.y), crop);
    root->DirtyAllLayers();
    out = RenderWholeDocument(*document);
}
