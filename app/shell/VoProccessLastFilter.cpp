/*
 * Composites a picture, an optional mask and a list of layers through a temporary document.
 * ApplyStoredEffects takes picture and mask from the current host, feeds them to an applier and
 * returns the composite to that host. Apply builds the document, lends it the caller's layers,
 * counts the steps for the progress display and renders. Its cleanup rests on local objects, so
 * their order of declaration is part of the logic.
 */
#include "app/shell/VoProccessLastFilter.h"

#include "app/shell/VoHostResultSink.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoMaskLayer.h"
#include "document/model/VoDocument.h"

namespace {

constexpr VoID kMaskLayerName = FourCC("9267");

VoString MaskLayerName() {
    VoString name;
    // Without settings, or with an empty string in them, the built-in name is used.
    if (VoGlobals* g = VoGlobals::Get()) name = g->GetString(kMaskLayerName);
    return name.empty() ? VoString("Background Selection") : name;
}

// The list's layers belong to their callers: while they sit in the off-screen document their parent is
// its root, and they get their own parents back before the document goes.
class BorrowedParents {
public:
    // Must run before the layers are appended, while each still has its own parent. A layer listed
    // twice is saved twice with the same parent, so restoring it twice does no harm.
    explicit BorrowedParents(const VoLayerList& layers) {
        for (const VoLayerPtr& layer : layers)
            saved_.emplace_back(layer.Get(), layer ? layer->GetParent() : nullptr);
    }
    ~BorrowedParents() {
        for (auto& [layer, parent] : saved_)
            if (layer) layer->SetParent(parent);
    }

private:
    // Plain pointers: the list this was built from must keep the layers alive until the destructor
    // has run.
    std::vector<std::pair<VoLayer*, VoLayer*>> saved_;
};

}  // namespace

VoSmartPtr<VoDocument> NewPictureDocument(int32_t w, int32_t h, const VoRect& cropping, bool cropChanged) {
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetName("Image");
    document->SetResolution(72.0f);
    document->SetWidth(w);
    document->SetHeight(h);
    document->SetDocumentRect(0, 0, w, h);
    document->SetPixelWidthValue(static_cast<float>(w));
    document->SetPixelHeightValue(static_cast<float>(h));
    document->SetPrintWidth(static_cast<float>(w));
    document->SetPrintHeight(static_cast<float>(h));
    document->SetCropping(cropping, cropChanged);
    document->SetSizeUnit("Pixels");
    document->SetMemoryUnit(" MB");
    document->SetMemoryValue(0.0f);
    return document;
}

void VoProccessLastFilter::SetLayers(const VoLayerList& layers) {
    if (&layers == &layers_) return;
    layers_ = layers;
}

void VoProccessLastFilter::Apply(VoImagePtr& result) {
    // Cleared first, so each early return below leaves the caller with no image instead of an old
    // one.
    result = nullptr;
    if (!picture_ || picture_->GetWidth() <= 0 || picture_->GetHeight() <= 0) return;

    VoSmartPtr<VoImageLayer> imageLayer(new VoImageLayer());
    imageLayer->SetName("ImageLayer");
    imageLayer->SetSourceImage(picture_.Get());
    VoPoint size;
    imageLayer->GetSize(size);
    const int32_t w = size.x, h = size.y;

    VoRect cropping;
    bool cropChanged = imageLayer->GetCropping(cropping);
    if (!cropChanged) {
        // The sides themselves, one more than the last pixel, as a fresh document of the picture has.
        imageLayer->SetCropping(VoRect(0, 0, w, h), false);
        cropChanged = imageLayer->GetCropping(cropping);
    }

    VoSmartPtr<VoDocument> document = NewPictureDocument(w, h, cropping, cropChanged);

    VoLayerManager* root = document->Layers();
    imageLayer->SetDirty(true, true);
    root->AppendSubLayer(imageLayer.Get());

    auto* mask =
        dynamic_cast<VoMaskLayer*>(root->FindOrAddLayerOfClass("VoMaskLayer", MaskLayerName(), false, 0));
    // No layer has been borrowed yet, so leaving here needs no restoring.
    if (!mask) return;
    mask->ClearImages();
    mask->SetSourceImage(mask_.Get());
    mask->SetCropping(cropping, true);

    // Locals are destroyed in reverse order: progress ends, the root lets go of its layers, the
    // parents are restored, and only then can the document go. Declaring this after the detach
    // guard would restore parents while the layers still sat in the root's list.
    const BorrowedParents restore(layers_);
    const VoDPoint2d pictureSize(w, h);
    for (const VoLayerPtr& layer : layers_) {
        if (!layer) continue;
        if (auto* effect = dynamic_cast<VoEffectLayer*>(layer.Get())) effect->FollowDocumentSize(pictureSize);
        root->AppendSubLayer(layer.Get());
        layer->SetCropping(cropping, true);
    }
    root->DirtyAllLayers();

    VoRenderRequest request;
    VoRect documentRect;
    document->GetDocumentRect(documentRect);
    const int32_t rw = document->GetVisibleWidth(), rh = document->GetVisibleHeight();
    request.areaToRender = VoRect(0, 0, rw, rh);
    request.documentSize = VoPoint(rw, rh);
    // The bounds name the last pixel, the area its far sides: a visible size of 640 x 480 gives
    // bounds 0, 0, 639, 479 and an area of 0, 0, 640, 480.
    request.documentBounds = VoRect(0, 0, rw - 1, rh - 1);
    request.documentRect = documentRect;

    // The list's layers leave the tree before it goes (their own sub-layers stay theirs).
    struct Detach {
        VoLayerManager* root;
        ~Detach() { root->SubLayers().clear(); }
    } detach{root};
    struct Progress {
        ~Progress() { EndProgress(); }
    };
    // The count gets its own copy, so the render starts from the request as built above.
    VoRenderRequest counting = request;
    const int32_t steps = document->CountRenderSteps(counting);
    if (steps > 0) BeginProgress(static_cast<float>(steps));
    const Progress endsRun;
    result = document->RenderComposite(request);
}

void ApplyStoredEffects(const VoLayerList& layers) {
    struct ClickAbortOff {
        // Tied to scope, so aborting is enabled again on the early returns too.
        ClickAbortOff() { SetRenderAbortEnabled(false); }
        ~ClickAbortOff() { SetRenderAbortEnabled(true); }
    } off;
    VoHostResultSink* host = VoHostResultSink::Current();
    if (!host) return;
    VoImagePtr picture, mask;
    uint8_t mode = 0;
    if (!host->GetHostPicture(picture, mask, mode)) return;
    VoImagePtr composite;
    {
        VoProccessLastFilter applier;
        applier.SetImage(picture);
        applier.SetMask(mask);
        applier.SetLayers(VoLayerList(layers));
        applier.Apply(composite);
    }
    // When nothing was rendered, the host is not called and keeps the result it has.
    if (composite) host->SetHostResult(composite, nullptr);
}
