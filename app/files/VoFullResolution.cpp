/*
 * Moves a document between its full picture size and the reduced working size used with the image
 * proxy. ReduceReadDocument clones the pictures, scales layers and geometry down and leaves the
 * clones with the proxy; MakeFullSizeDocument goes the other way on a copy of the document, using
 * those originals. ChangeFullSize chains the two and puts the result into the live document. They
 * rely on the proxy's record of which document is reduced, so that record has to be renewed along
 * with the document.
 */
#include "app/files/VoFullResolution.h"

#include <vector>

#include "app/files/VoFileWriting.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoLayerScaling.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"

namespace {

float ScaledValue(float value, int32_t from, int32_t to) {
    if (from <= 0) return value;
    // A value that equals the old size becomes exactly the new one, with no rounding; others go by
    // ratio, so 300 in a width of 4000 becomes 75 in 1000.
    if (value == static_cast<float>(from)) return static_cast<float>(to);
    return static_cast<float>(static_cast<double>(value) * to / from);
}

// Every picture a layer at any depth holds, but the one already kept.
void CollectPictures(const VoLayer& layer, const VoLayer* kept, std::vector<VoImagePtr>& out) {
    for (const VoLayerPtr& sub : layer.SubLayers()) {
        if (!sub) continue;
        // The kept layer's own picture is skipped, yet its sublayers are still searched. Pictures
        // are cloned because the scaling that follows works on the layers themselves.
        if (VoImage* source = sub->GetSourceImage(); source && sub.Get() != kept)
            out.emplace_back(source->Clone(true));
        CollectPictures(*sub, kept, out);
    }
}

}  // namespace

// Finds a layer's counterpart in a copied tree by position, so both trees need the same order of
// children. The second child of the root's first child records 1, 0 and is reached by reading that
// backwards. The root itself, a null layer or one outside the root gives null.
VoLayer* CopiedLayer(const VoLayer& root, const VoLayer* layer, VoLayer& copyRoot) {
    // The child indices from the root down to the layer, then the same walk in the copy.
    std::vector<size_t> path;
    bool reached = false;
    for (const VoLayer* at = layer; at && !reached; at = at->GetParent()) {
        const VoLayer* parent = at->GetParent();
        if (!parent) return nullptr;
        const VoLayerList& siblings = parent->SubLayers();
        size_t index = 0;
        while (index < siblings.size() && siblings[index].Get() != at)
            ++index;
        if (index == siblings.size()) return nullptr;
        path.push_back(index);
        reached = parent == &root;
    }
    if (!reached) return nullptr;
    VoLayer* at = &copyRoot;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it >= at->SubLayers().size()) return nullptr;
        at = at->SubLayers()[*it].Get();
    }
    return at;
}

void ScaleDocumentGeometry(VoDocument& document, const VoLayerScaling& scaling, const VoPoint& to) {
    // Read before the new width and height are set, since the print sizes below scale from the old
    // ones.
    const VoPoint from = document.GetPixelSize();
    document.SetWidth(to.x);
    document.SetHeight(to.y);
    VoRect rect;
    document.GetDocumentRect(rect);
    rect = scaling.ScaleRect(rect);
    document.SetDocumentRect(rect.left, rect.top, rect.right, rect.bottom);
    document.SetPrintWidth(ScaledValue(document.GetPrintWidth(), from.x, to.x));
    document.SetPrintHeight(ScaledValue(document.GetPrintHeight(), from.y, to.y));
    VoRect crop;
    // The flag is handed back as it was read, so scaling does not alter it.
    const bool changed = document.GetCropping(crop);
    document.SetCropping(scaling.ScaleRect(crop), changed);
    std::vector<VoRect> splices = document.SplicesRef();
    for (VoRect& splice : splices)
        splice = scaling.ScaleRect(splice);
    document.SetSplices(splices);
}

bool FullSizePictures(VoDocument& document, std::vector<VoImagePtr>& originals, VoPoint& full) {
    VoProxy* proxy = VoProxy::GetCurrent();
    if (!proxy || !proxy->HoldsReducedCopy(&document)) return false;
    originals = proxy->DocumentOriginals();
    full = proxy->DocumentFullSize();
    // Originals recorded by ReduceReadDocument are enough, and the proxy's own picture is not
    // asked for.
    if (!originals.empty()) return true;
    // Made from a picture: the proxy reads it again, with its mask.
    VoImagePtr picture = proxy->GetFullImage();
    if (!picture) return false;
    full = VoPoint(picture->GetWidth(), picture->GetHeight());
    originals.push_back(picture);
    if (VoImagePtr mask = proxy->GetFullMask()) originals.push_back(mask);
    return true;
}

VoSmartPtr<VoDocument> MakeFullSizeDocument(VoDocument& document) {
    std::vector<VoImagePtr> originals;
    VoPoint full;
    if (!document.Layers() || !FullSizePictures(document, originals, full)) return nullptr;
    const VoPoint working = document.GetPixelSize();
    // Null tells the callers that there is no separate full size, and they go on with the document
    // itself.
    if (full == working || full.x <= 0 || full.y <= 0) return nullptr;

    // The work is done on a clone, so the document on screen keeps its working size.
    VoSmartPtr<VoDocument> copy(document.CloneWithLayers());
    VoLayerScaling scaling(working, full);
    // The originals have to be in place before Apply runs on the layers.
    scaling.SetOriginals(std::move(originals));
    // The copy's effects rescale from the working size, as they read it when the document is active.
    scaling.Apply(*copy->Layers());
    ScaleDocumentGeometry(*copy, scaling, full);
    // Its pixels are the picture's own.
    copy->SetPictureScale(1.0f);
    copy->SetPixelWidthValue(static_cast<float>(full.x));
    copy->SetPixelHeightValue(static_cast<float>(full.y));
    copy->Layers()->DirtyAllLayers();
    return copy;
}

// Returns the same picture, not a copy, when the document is not reduced or the sizes already
// agree.
VoImagePtr ToWorkingSize(VoDocument& document, const VoImagePtr& picture) {
    VoProxy* proxy = VoProxy::GetCurrent();
    if (!picture || !proxy || !proxy->HoldsReducedCopy(&document)) return picture;
    const VoPoint full = proxy->DocumentFullSize(), working = document.GetPixelSize();
    if (full.x <= 0 || full.y <= 0 || full == working) return picture;
    return VoLayerScaling(full, working).ScaleImage(*picture);
}

// The result may be the live document itself, so a caller that changes it may be changing what is
// open.
VoSmartPtr<VoDocument> DocumentToStore(VoDocument& document) {
    if (VoSmartPtr<VoDocument> full = MakeFullSizeDocument(document)) return full;
    VoSmartPtr<VoDocument> same;
    same = &document;
    return same;
}

bool ReduceReadDocument(VoDocument& document) {
    VoProxy* proxy = VoProxy::GetCurrent();
    VoLayerManager* root = document.Layers();
    if (!proxy || !proxy->IsEnabled() || !root) return false;
    const VoPoint full = document.GetPixelSize();
    VoPoint working;
    if (!VoProxy::WorkingSizeFor(full, working) || working == full) return false;
    // The base picture first, as the one most likely shown unchanged.
    std::vector<VoImagePtr> originals;
    VoImageLayer* base = root->GetBaseImageLayer();
    // Cloned before Apply scales the layers, while the pictures still have their full size.
    if (base && base->GetSourceImage()) originals.emplace_back(base->GetSourceImage()->Clone(true));
    CollectPictures(*root, base, originals);
    VoLayerScaling scaling(full, working);
    scaling.Apply(*root);
    ScaleDocumentGeometry(document, scaling, working);
    // Sizes, rulers and zoom read-outs speak of the stored picture's pixels.
    document.SetPictureScale(static_cast<float>(working.x) / static_cast<float>(full.x));
    root->DirtyAllLayers();
    // Without any picture the document still carries its full size.
    if (originals.empty()) originals.emplace_back();
    // The list has at least one entry, if only a null one: FullSizePictures would take an empty
    // list to mean that the proxy must read the picture again.
    proxy->SetReducedDocument(&document, full, std::move(originals));
    return true;
}

bool ChangeFullSize(VoDocument& document, const std::function<bool(VoDocument&)>& change) {
    VoProxy* proxy = VoProxy::GetCurrent();
    if (!proxy || !proxy->HoldsReducedCopy(&document)) return false;
    VoSmartPtr<VoDocument> full = MakeFullSizeDocument(document);
    // The change works on the full-size copy, so if it returns false the open document and the
    // proxy's record stay as they were.
    if (!full || !change(*full)) return false;
    // The new full size may fit the view: the document then is its own full size.
    const bool reduced = ReduceReadDocument(*full);
    // After a reduction the proxy's record belongs to the temporary document, so its size and
    // originals are fetched here and then registered again under the live one.
    const VoPoint fullSize = proxy->DocumentFullSize();
    std::vector<VoImagePtr> originals = proxy->DocumentOriginals();
    document.TakeFrom(*full);
    if (reduced)
        proxy->SetReducedDocument(&document, fullSize, std::move(originals));
    else
        proxy->ForgetDocument(&document);
    return true;
}

// Leaves out null when no document is active; a document without a separate full size is rendered
// as it stands.
void RenderFullResolutionComposite(VoImagePtr& out) {
    out = nullptr;
    VoDocument* active = GetActiveDocument();
    if (!active) return;
    VoSmartPtr<VoDocument> full = MakeFullSizeDocument(*active);
    out = RenderWholeDocument(full ? *full : *active);
}
