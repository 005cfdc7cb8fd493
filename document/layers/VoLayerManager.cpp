/*
 * Renders a tree of layers into one picture, and edits, searches and marks that tree, of which the
 * manager is itself the root layer. Tree messages reach VoLayerManagerAction, which hands their
 * pair of layers to the edit methods. Render passes one request through the root's direct
 * sub-layers from bottom to top and then shares the last image as the composite, so
 * DetachComposite has to run before anything paints into that image. Many queries and marks work
 * on the list made by Walk, whose order decides what counts as above, below or first.
 */
#include "document/layers/VoLayerManager.h"

#include "core/progress/RenderProgress.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/progress/VoAbort.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerIterator.h"
#include "document/layers/VoMaskLayer.h"
#include "document/layers/VoSubLayerPass.h"
#include "document/messages/DocumentMessages.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskArithmetic.h"

namespace {

// The constructor and the destructor both loop over this list, so a message added here is
// registered and removed alike; it also needs a case in VoLayerManagerAction::Take, whose default
// does nothing.
constexpr VoMessage kTreeEdits[] = {layermanager_msg::kMoveBelow,  layermanager_msg::kInsertAbove,
                                    layermanager_msg::kAddToGroup, layermanager_msg::kAppend,
                                    layermanager_msg::kRemove,     layermanager_msg::kDelete};
// A pass removes at most one entry and then starts over, so this also bounds how many entries one
// call can drop from a list.
constexpr int kMaxKeepPasses = 1000;
// One layer goes per pass, so this is also the largest number of layers one call removes.
constexpr int kMaxRemovePasses = 999;

bool IsGroupWithSubLayers(const VoLayer* layer) {
    return layer->GetKind() == kLayerKindGroup && layer->HasSubLayers();
}

void Send(void* sender, VoMessage message, VoActionData* data = nullptr) {
    // A message without a payload still carries a plain VoActionData, so receivers get an object
    // rather than null. This reference keeps it alive until the send returns.
    VoSmartPtr<VoActionData> empty;
    if (!data) {
        empty = VoSmartPtr<VoActionData>(new VoActionData());
        data = empty.Get();
    }
    VoActionHandler::Get().SendActionFrom(sender, message, data);
}

// A counted reference that adds to the layer's count.
VoLayerPtr Ref(VoLayer* layer) {
    VoLayerPtr p;
    p = layer;
    return p;
}

void DirtyWhole(VoLayer* layer) {
    layer->SetDirty(true, true);
    VoRect bounds;
    layer->AddDirtyRect(layer->GetBounds(bounds));
}

}  // namespace

void VoLayerManagerAction::Take(void*, VoLayerPairActionData& pair) {
    // Without a manager to act on, the message is ignored.
    if (!group_) return;
    VoLayer* first = pair.First();
    VoLayer* second = pair.Second();
    switch (Pair().id) {
        case layermanager_msg::kMoveBelow.id:
            // A move: a layer already in the tree leaves its place first rather than appear twice.
            if (first && first != second) {
                // Holds the layer between the removal and the insertion, when the tree may have
                // dropped the last reference to it.
                const VoLayerPtr keep = Ref(first);
                group_->RemoveSubLayer(first);
                group_->InsertSubLayerBelow(first, second);
            }
            break;
        case layermanager_msg::kInsertAbove.id:
            group_->InsertLayerAbove(first, second);
            break;
        case layermanager_msg::kAppend.id:
            group_->AppendSubLayer(first);
            break;
        case layermanager_msg::kAddToGroup.id:
            group_->AddLayerToGroup(first, second);
            break;
        case layermanager_msg::kRemove.id:
            group_->RemoveSubLayer(first);
            break;
        case layermanager_msg::kDelete.id:
            group_->DeleteLayer(first);
            break;
        default:
            break;
    }
}

VoLayerManager::VoLayerManager() {
    // One action serves all the tree messages; Take tells them apart by the id of the message it
    // was called for.
    VoSmartPtr<VoAction> action(new VoLayerManagerAction(this));
    for (VoMessage edit : kTreeEdits)
        VoActionHandler::Get().AddRecipient(action, this, edit);
}

VoLayerManager::~VoLayerManager() {
    // The action keeps a pointer to this manager, so it must be off the handler's lists before the
    // object goes.
    for (VoMessage edit : kTreeEdits)
        VoActionHandler::Get().RemoveRecipient(this, edit);
    savedComposite_ = nullptr;
    maskLayer_ = nullptr;
    lastRequest_ = VoRenderRequest();
}

// The result is a snapshot of plain pointers without references: marks may be changed while
// looping over it, but a layer removed from the tree may leave a dangling entry. Empty slots are
// left out, and so is the manager itself unless includeGroup is set.
std::vector<VoLayer*> VoLayerManager::Walk(bool topDown, bool includeGroup) {
    std::vector<VoLayer*> out;
    for (VoLayerIterator it(this, topDown); !it.IsDone();) {
        VoLayer* layer = it.CurrentLayer();
        if (layer && (includeGroup || layer != this)) out.push_back(layer);
        if (topDown)
            it.NextTopDown();
        else
            it.NextBottomUp();
    }
    return out;
}

VoLayer* VoLayerManager::CandidateLayer() {
    // Top-down order visits a group before its sub-layers, so a selected group wins over a
    // selected layer inside it. With nothing selected the topmost layer stands in, and the result
    // is null only when the tree has no layers.
    const std::vector<VoLayer*> walk = Walk(true, false);
    for (VoLayer* layer : walk)
        if (layer->IsSelected()) return layer;
    return walk.empty() ? nullptr : walk.front();
}

VoLayer* VoLayerManager::FollowingLayer(VoLayer* layer) {
    // In bottom-up order the next layer may be a parent: in a group G holding P below E, E follows
    // P and G follows E. The manager comes last and has no follower, and an unknown layer gives
    // null too.
    const std::vector<VoLayer*> walk = Walk(false, true);
    auto it = std::find(walk.begin(), walk.end(), layer);
    return it == walk.end() || it + 1 == walk.end() ? nullptr : *(it + 1);
}

// ---- composition -------------------------------------------------------------------------------

VoImagePtr VoLayerManager::Render(VoRenderRequest& request) {
    // Runs ahead of the test for a clean tree, which asks about the state of the sub-layers.
    AdoptSubLayers();
    // A change of view mode is not clean even when no layer changed.
    const bool modeChanged = showUnprocessed_ != unprocessedShown_;
    // Nothing to do: the caller's request is replaced whole by the last one, settings included,
    // not just its image.
    if (!NeedsRender() && !request.dirtyPending && !modeChanged) {
        request = lastRequest_;
        return request.image;
    }
    if (showUnprocessed_) {
        // What changes meanwhile is not composed, and the render that asked for it counts as done: it is
        // composed when the mode ends.
        if (unprocessedShown_ && (NeedsRender() || request.dirtyPending)) changedWhileUnprocessed_ = true;
        if (!GetRenderedImage()) {
            // Nothing composed yet to set aside: compose once so that turning the view off has it.
            showUnprocessed_ = false;
            Render(request);
            showUnprocessed_ = true;
        }
        VoImage* rendered = GetRenderedImage();
        if (!rendered) return request.image;
        // Set the composite aside only once: later renders in this mode hold the unprocessed picture.
        DetachComposite();
        rendered = GetRenderedImage();
        // Only the first render in this mode saves the composite. On a later one renderedImage_
        // already holds the unprocessed picture, and saving it would lose the composite.
        if (!unprocessedShown_) {
            savedComposite_ =
                VoImagePtr(new VoTypedImageRgbaBytes(rendered->GetWidth(), rendered->GetHeight()));
            savedComposite_->Clear();
            savedComposite_->CopyFrom(rendered);
        }
        GrowImageToCover(request.maskImage.Get(), request.image.Get());
        VoImage* picture = nullptr;
        // The unprocessed picture is the bottom layer's source image. In host mode, when that
        // layer has sub-layers, it is the output of the lowest of them instead. Without a picture
        // the composite stays as it is.
        if (VoLayer* bottom = GetBottomLayer()) {
            picture = bottom->GetSourceImage();
            if (IsHostMode() && bottom->HasSubLayers())
                picture = bottom->SubLayers().front()->GetRenderedImage();
        }
        if (picture) rendered->CopyFrom(picture);
        request.image = renderedImage_;
        unprocessedShown_ = true;
        return request.image;
    }
    if (unprocessedShown_) {
        // Leaving the mode: the saved composite is copied back into an image no layer shares, then
        // released. If nothing changed meanwhile, that is the whole render and no layer runs.
        unprocessedShown_ = false;
        DetachComposite();
        if (savedComposite_) renderedImage_->CopyFrom(savedComposite_.Get());
        request.image = renderedImage_;
        savedComposite_ = nullptr;
        // The composite set aside holds the layers as they were when the mode began: after a layer
        // changed or came meanwhile, every layer is composed again.
        const bool changed = changedWhileUnprocessed_ || NeedsRender() || request.dirtyPending;
        changedWhileUnprocessed_ = false;
        if (!changed) return request.image;
        // NeedsRender alone would not do here, as changes made during the mode were already
        // counted as rendered; marking each direct sub-layer makes the ordinary path below compose
        // them all.
        for (const VoLayerPtr& sub : SubLayers())
            sub->SetDirty(true, true);
    }
    VoLayer* baseLayer = GetBaseLayer();
    // Taken once, before any layer renders, so each layer that is not a composite gets the same
    // base picture, whatever the layers below it have made.
    const VoImagePtr baseImage = baseLayer ? VoImagePtr(baseLayer->SourceImageRef()) : VoImagePtr();
    // A copy of the list, so the indexes used by the pass and by the loop below keep meaning the
    // same layers until the end.
    const VoLayerList subLayers = SubLayers();
    // The layers above a selected one that hides them take no part.
    size_t end = 0;
    // The hiding layer itself still takes part, since end is raised before the test. With three
    // layers and the middle one selected and hiding, end stops at 2, so layers 0 and 1 render and
    // layer 2 does not.
    while (end < subLayers.size())
        if (const VoLayerPtr& sub = subLayers[end++]; sub->IsSelected() && !sub->ShowsLayersAbove()) break;
    VoSubLayerPass pass(subLayers, end, request, true);
    // A reader in a group may read a layer outside it.
    request.keepOutputs = !pass.Releases();
    for (size_t i = 0; i < end; ++i) {
        if (pass.Skips(i)) continue;
        const VoLayerPtr& sub = subLayers[i];
        GrowImageToCover(request.maskImage.Get(), request.image.Get());
        // A composite layer works on what the layers below it have made so far, the others on the
        // picture of the base layer.
        request.baseImage = sub->IsComposite() ? request.image : baseImage;
        // A layer renders over its own output in place: the picture shown, when it is that output, is
        // copied first, so a cancelled render leaves it as the last finished one made it.
        if (request.dirtyPending || sub->NeedsRender() || sub->IsDirty() || sub->AnySubLayerDirty())
            DetachComposite(sub.Get());
        sub->Render(request);
        // The image under the layer is held no longer than its render, so an output given up goes.
        request.baseImage = nullptr;
        pass.Rendered(i);
        // Stored after baseImage is cleared, so the remembered request does not hold that image
        // between renders either.
        lastRequest_ = request;
    }
    // The separate mask layer is not in the list of sub-layers; it renders last, over the finished
    // stack, and only while visible.
    if (maskLayer_ && maskLayer_->IsVisible()) {
        DetachComposite(maskLayer_.Get());
        maskLayer_->Render(request);
        lastRequest_ = request;
    }
    // A click or Escape that came after the layers' last looks (their closing passes, the composites
    // above them) still cancels: what is shown is untouched until the copy below.
    CheckRenderAbortNow();
    KeepComposite(request);
    return request.image;
}

// The picture shown is the image the last layer made, shared rather than copied: a whole image less
// between renders. The layers paint their images in place, over what they kept from their last render,
// so the shared image is copied (DetachComposite) before its layer renders again or the root writes into
// it.
void VoLayerManager::KeepComposite(VoRenderRequest& request) {
    // A request that ends without an image clears the composite. The same image as before is left
    // in place, and either way the request and lastRequest_ end up pointing to the composite.
    VoImage* made = request.image.Get();
    if (!made)
        SetRenderedImage(nullptr);
    else if (GetRenderedImage() != made)
        SetRenderedImage(made);
    request.image = renderedImage_;
    lastRequest_.image = renderedImage_;
}

namespace {
// Whether the layer or one below it holds the image as its output, or (with pictures) as its picture. No
// render writes into a layer's own picture, also where that is its output (a picture that covers all
// below it).
bool HoldsImage(const VoLayer& layer, const VoImage* image, bool pictures) {
    // The source image is tested first, so when a layer's picture is also its output, the answer
    // follows the pictures argument and the output test below is not reached.
    if (layer.GetSourceImage() == image) return pictures;
    if (layer.GetRenderedImage() == image) return true;
    for (const VoLayerPtr& sub : layer.SubLayers())
        if (sub && HoldsImage(*sub, image, pictures)) return true;
    return false;
}
}  // namespace

void VoLayerManager::DetachComposite(const VoLayer* layer) {
    // With a layer, only the outputs at or below that layer matter, because it is about to paint
    // over them. Without one, the root itself is about to write, so source pictures count as well
    // and the mask layer is asked too.
    if (!renderedImage_) return;
    bool shared = false;
    if (layer) {
        shared = HoldsImage(*layer, renderedImage_.Get(), false);
    } else {
        for (const VoLayerPtr& sub : SubLayers())
            shared = shared || (sub && HoldsImage(*sub, renderedImage_.Get(), true));
        shared = shared || (maskLayer_ && HoldsImage(*maskLayer_, renderedImage_.Get(), true));
    }
    // Only the composite moves to a new image; the layers go on holding the old one, and nobody's
    // pixels change.
    if (shared) renderedImage_ = VoImagePtr(renderedImage_->Clone(true));
}

int32_t VoLayerManager::CountRenderSteps(VoRenderRequest& request) {
    // Zero steps for a clean tree, matching the case where Render returns its last result without
    // running a layer.
    if (!NeedsRender() && !request.dirtyPending) return 0;
    int32_t steps = 0;
    for (const VoLayerPtr& sub : SubLayers()) {
        // Done before each layer as in Render, so a layer counts its steps with a mask of the size
        // it will meet there.
        GrowImageToCover(request.maskImage.Get(), request.image.Get());
        steps += sub->CountRenderSteps(request);
    }
    return steps;
}

// ---- edits ---------------------------------------------------------------------------------------

void VoLayerManager::AddLayer(VoLayer* layer, bool intoGroup, bool select, bool notifyDocument) {
    if (!layer) return;
    // The new layer's place depends on the active one. An empty tree gets a group named after the
    // layer to hold it. An active group takes it in when intoGroup is set. A mask layer goes below
    // an active effect layer, and otherwise the layer goes directly above the active one.
    VoLayer* active = GetActiveLayer('G');
    if (!active) {
        VoLayerPtr group(new VoLayer(kLayerKindGroup));
        group->SetName(layer->GetName());
        AppendSubLayer(group.Get());
        group->AppendSubLayer(layer);
    } else if (intoGroup && active->GetKind() == kLayerKindGroup) {
        active->AppendSubLayer(layer);
    } else if (dynamic_cast<VoMaskLayer*>(layer) && dynamic_cast<VoEffectLayer*>(active)) {
        InsertSubLayerBelow(layer, active);
    } else {
        InsertLayerAbove(layer, active);
    }
    // Selection comes after the insertion because the active layer, which decided the place, is
    // itself found by selection.
    if (select) SelectLayer(layer, true);
    if (notifyDocument) Send(this, docview_msg::kRenderAgain);
}

void VoLayerManager::InsertLayerAbove(VoLayer* layer, VoLayer* reference) {
    if (!layer || !reference || layer == reference) return;
    const VoLayerPtr keep = Ref(layer);
    // The layer leaves its old place before the reference is looked up, so the position found is
    // already right for the shortened list and the layer does not appear twice.
    RemoveSubLayer(layer);
    VoLayerIterator it(this, false);
    // A reference outside the tree, or the group itself: the layer goes on top of the stack.
    if (!it.Find(this, false, reference) || !it.ParentLayer()) {
        InsertSubLayerAfter(layer, nullptr);
        return;
    }
    VoLayer* owner = it.ParentLayer();
    VoLayerList& list = owner->SubLayers();
    // The search succeeds, since Find has just met the reference in this owner's list, so at + 1
    // is a valid place even when the reference is on top.
    auto at =
        std::find_if(list.begin(), list.end(), [&](const VoLayerPtr& p) { return p.Get() == reference; });
    list.insert(at + 1, keep);
    // The list was changed directly rather than through a method of the owner, so the parent has
    // to be set by hand.
    layer->SetParent(owner);
}

void VoLayerManager::AddLayerToGroup(VoLayer* layer, VoLayer* groupLayer) {
    if (layer && groupLayer) groupLayer->AppendSubLayer(layer);
}

bool VoLayerManager::DeleteLayer(VoLayer* layer) {
    // The manager cannot delete itself. For other layers the result tells whether the layer was
    // found, and only then is its parent cleared; the reference below keeps it alive for that.
    if (!layer || layer == this) return false;
    const VoLayerPtr keep = Ref(layer);
    const bool found = RemoveSubLayer(layer);
    if (found) layer->SetParent(nullptr);
    return found;
}

void VoLayerManager::AnnounceLayer(VoLayer* layer, bool notifyDocument) {
    // Only tells the views; putting the layer into the tree is up to the caller. The insertion is
    // announced before the refresh, and the document renders again last, if asked.
    VoSmartPtr<VoActionData> added(new VoAddLayerActionData(layer, true, true, false, false));
    Send(this, layerview_msg::kInsertLayer, added.Get());
    Send(this, layerview_msg::kRefresh);
    if (notifyDocument) Send(this, docview_msg::kRenderAgain);
}

// ---- queries -------------------------------------------------------------------------------------

VoLayer* VoLayerManager::GetTopLayer() const {
    return SubLayers().empty() ? nullptr : SubLayers().back().Get();
}

VoLayer* VoLayerManager::GetBottomLayer() const {
    return SubLayers().empty() ? nullptr : SubLayers().front().Get();
}

VoLayer* VoLayerManager::GetBaseLayer() const {
    // Looks one level down only: with a bottom group holding a photo and an effect, this is the
    // photo; with a bottom layer that has no sub-layers, it is that layer itself.
    VoLayer* bottom = GetBottomLayer();
    if (bottom && bottom->HasSubLayers()) return bottom->SubLayers().front().Get();
    return bottom;
}

VoLayer* VoLayerManager::GetActiveLayer(char mode) {
    // Active here means selected, or topmost when nothing is selected. Modes 'B' and 'M' swap a
    // group for its lowest sub-layer; with any other mode, such as 'G', the group itself is
    // returned.
    VoLayer* layer = CandidateLayer();
    if (layer && IsGroupWithSubLayers(layer) && (mode == 'B' || mode == 'M'))
        return layer->SubLayers().front().Get();
    return layer;
}

void VoLayerManager::CollectNameWords(std::vector<VoString>& words) {
    words.clear();
    for (VoLayer* layer : Walk(false, true))
        SplitNameWords(words, layer->GetName());
}

void VoLayerManager::GetSelectedLayers(VoLayerList& out, char mode) {
    out.clear();
    for (VoLayer* layer : Walk(false, false))
        if (layer->IsSelected()) out.push_back(Ref(layer));
    // With no selection the topmost layer directly in the root stands in, so the list is empty
    // only when the tree is.
    if (out.empty() && HasSubLayers()) out.push_back(SubLayers().back());
    if (mode == 'B') {
        for (VoLayerPtr& entry : out)
            if (IsGroupWithSubLayers(entry.Get())) entry = entry->SubLayers().front();
        return;
    }
    // Modes 'M' and 'I' put a group's direct sub-layers in its place, 'I' only those with a source
    // image. Selected sub-layers are skipped because the walk has already listed them: with G and
    // its sub-layer E selected and P not, the list E, G becomes E, P.
    if (mode != 'M' && mode != 'I') return;
    VoLayerList replaced;
    bool anyGroup = false;
    for (const VoLayerPtr& entry : out) {
        if (!IsGroupWithSubLayers(entry.Get())) {
            replaced.push_back(entry);
            continue;
        }
        anyGroup = true;
        for (const VoLayerPtr& sub : entry->SubLayers())
            if (!sub->IsSelected() && (mode == 'M' || sub->GetSourceImage())) replaced.push_back(sub);
    }
    if (anyGroup) out = replaced;
}

void VoLayerManager::GetVisibleLayers(VoLayerList& out) {
    out.clear();
    for (VoLayer* layer : Walk(false, false))
        if (layer->IsVisible()) out.push_back(Ref(layer));
}

VoLayer* VoLayerManager::FindLayerWithActiveFlag() {
    // Goes by the active flag, a mark separate from the selection that GetActiveLayer uses. The
    // first flagged layer from the bottom wins, and the manager itself can be the result.
    for (VoLayer* layer : Walk(false, true))
        if (layer->IsActive()) return layer;
    return nullptr;
}

bool VoLayerManager::KeepImageLayers(VoLayerList& list) {
    bool removedOther = false;
    bool removed = true;
    // Each erase ends the inner loop and starts a new pass, so no index is used after the list has
    // shifted. A pass that removes nothing ends the search.
    for (int pass = 0; removed && !list.empty() && pass < kMaxKeepPasses; ++pass) {
        removed = false;
        for (size_t i = 0; i < list.size(); ++i) {
            VoLayer* layer = list[i].Get();
            if (dynamic_cast<VoImageLayer*>(layer)) continue;
            if (layer->GetKind() == kLayerKindGroup) {
                VoImageLayer* base = layer->GetBaseImageLayer();
                // A group is replaced in place by its base image layer. If that layer is selected,
                // or there is none, the group is dropped instead, which does not count towards the
                // result: only a layer that is neither image nor group does.
                if (base && !base->IsSelected()) {
                    list[i] = Ref(base);
                    continue;
                }
            } else {
                removedOther = true;
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            break;
        }
    }
    return removedOther;
}

bool VoLayerManager::KeepEffectLayers(VoLayerList& list) {
    bool removedOther = false;
    bool removed = true;
    for (int pass = 0; removed && !list.empty() && pass < kMaxKeepPasses; ++pass) {
        removed = false;
        for (size_t i = 0; i < list.size(); ++i) {
            // A counted copy, because the entry is erased before the group's sub-layers are read.
            const VoLayerPtr layer = list[i];
            if (dynamic_cast<VoEffectLayer*>(layer.Get())) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (layer->GetKind() == kLayerKindGroup) {
                // Unselected effect layers directly in the group go to the end of the list. From
                // G, P, where G holds effect E and P is an image, the passes give P, E and then E,
                // and the result is true because of P.
                for (const VoLayerPtr& sub : layer->SubLayers())
                    if (dynamic_cast<VoEffectLayer*>(sub.Get()) && !sub->IsSelected()) list.push_back(sub);
            } else {
                removedOther = true;
            }
            removed = true;
            break;
        }
    }
    return removedOther;
}

VoLayer* VoLayerManager::FindPreviousLayer(VoLayer* layer) {
    const std::vector<VoLayer*> walk = Walk(false, true);
    // The mirror of FollowingLayer: the layer before a group is its topmost sub-layer, and the
    // first layer of the walk has none before it.
    auto it = std::find(walk.begin(), walk.end(), layer);
    return it == walk.end() || it == walk.begin() ? nullptr : *(it - 1);
}

VoImage* VoLayerManager::GetMaskImageUpTo(VoLayer* layer) {
    // A base layer stands for its parent. Bottom-up order reaches the parent after all its
    // sub-layers, so masks on the layers above the base in the same group count as well.
    if (layer && layer->GetKind() == kLayerKindBase) layer = GetParentOf(layer);
    VoImage* mask = nullptr;
    for (VoLayer* each : Walk(false, true)) {
        // Later layers overwrite earlier ones, so the highest visible mask up to and including the
        // layer wins. A layer that is null or not in the tree never stops the loop, and the whole
        // tree is searched.
        if (each->IsVisible() && each->GetMaskImage()) mask = each->GetMaskImage();
        if (each == layer) break;
    }
    return mask;
}

VoLayer* VoLayerManager::GetMaskLayerUpToActive() {
    VoLayer* active = GetActiveLayer('G');
    // Same rule as in GetMaskImageUpTo, but the result is the layer that carries the mask.
    if (active && active->GetKind() == kLayerKindBase) active = GetParentOf(active);
    VoLayer* found = nullptr;
    for (VoLayer* each : Walk(false, true)) {
        if (each->IsVisible() && each->GetMaskImage()) found = each;
        if (each == active) break;
    }
    return found;
}

VoImage* VoLayerManager::GetMaskImageUpToActive() {
    return GetMaskImageUpTo(GetActiveLayer('G'));
}

VoLayer* VoLayerManager::GetParentOf(VoLayer* layer) {
    VoLayerIterator it(this, false);
    // Found by searching the tree, not by asking the layer, so a layer outside this tree gives
    // null, and so does the manager itself.
    return layer && it.Find(this, false, layer) ? it.ParentLayer() : nullptr;
}

VoLayer* VoLayerManager::GetLayerAbove(VoLayer* layer) {
    // Top-down order puts a parent before its topmost sub-layer, so the layer above that one is
    // the group, and above the topmost layer of the root it is the manager itself.
    const std::vector<VoLayer*> walk = Walk(true, true);
    auto it = std::find(walk.begin(), walk.end(), layer);
    return it == walk.end() || it == walk.begin() ? nullptr : *(it - 1);
}

VoImagePtr VoLayerManager::WholeOutputOf(VoLayer* layer) {
    VoImagePtr out;
    if (!layer) return out;
    // Assigned, not adopted: the layer keeps its own reference.
    if (!layer->OutputReleased()) return out = layer->GetDisplayImage();
    // The output was given up during a render, so it has to be made again, and only a root that is
    // a VoLayerManager can do that.
    auto* root = dynamic_cast<VoLayerManager*>(layer->GetRootLayer());
    if (!root) return nullptr;
    VoRenderRequest request;
    // The render must repeat the settings of the last one, or the output would not match the
    // picture shown.
    request.CopySettingsFrom(root->lastRequest_);
    request.keepOutputs = true;
    // Nothing else need have changed: the layer's own change carries the render down to it.
    layer->SetDirty(true, true);
    try {
        root->Render(request);
    } catch (const VoAbort&) {
        // A cancelled render leaves some layers new and others old, so all are marked to be
        // composed again next time.
        root->DirtyAllLayers();
        return nullptr;
    }
    // Render stored this request as the last one; cleared so that later requests copied from it do
    // not go on keeping outputs.
    root->lastRequest_.keepOutputs = false;
    if (!layer->OutputReleased()) out = layer->GetDisplayImage();
    return out;
}

VoImage* VoLayerManager::GetRenderedImageBelow(VoLayer* layer) {
    VoImage* image = nullptr;
    // Everything before the layer in bottom-up order counts as below it, its own sub-layers
    // included. The last visible output wins.
    for (VoLayer* each : Walk(false, true)) {
        if (each == layer) break;
        if (each->IsVisible() && each->GetRenderedImage()) image = each->GetRenderedImage();
    }
    return image;
}

VoLayer* VoLayerManager::GetActiveEffectLayer() {
    VoLayer* layer = CandidateLayer();
    if (!layer) return nullptr;
    if (dynamic_cast<VoEffectLayer*>(layer)) return layer;
    // When the candidate is no effect layer, its neighbour is tried: the topmost sub-layer of a
    // group, or the layer that follows any other kind. Just one neighbour is tried, and null is
    // returned if that is no effect layer.
    VoLayer* next = layer->GetKind() == kLayerKindGroup
                        ? (layer->HasSubLayers() ? layer->SubLayers().back().Get() : nullptr)
                        : FollowingLayer(layer);
    return dynamic_cast<VoEffectLayer*>(next) ? next : nullptr;
}

// ---- marks ---------------------------------------------------------------------------------------

void VoLayerManager::SelectLayer(VoLayer* layer, bool exclusive) {
    // Marks are cleared across the whole tree first, so the layer may itself be selected already.
    // A null layer with exclusive set simply deselects everything.
    if (exclusive)
        for (VoLayer* each : Walk(false, true))
            if (each->IsSelected()) each->SetSelected(false);
    if (layer) layer->SetSelected(true);
}

void VoLayerManager::SetActiveFlag(VoLayer* layer, bool exclusive) {
    if (exclusive)
        for (VoLayer* each : Walk(false, true))
            if (each->IsActive()) each->SetActive(false);
    if (layer) layer->SetActive(true);
}

void VoLayerManager::DirtyAllLayers() {
    for (VoLayer* each : Walk(false, true))
        DirtyWhole(each);
}

void VoLayerManager::DirtyLayersAbove(VoLayer* layer) {
    const std::vector<VoLayer*> walk = Walk(false, true);
    // Above means later in the bottom-up walk, so the groups around the layer and the manager
    // itself are marked too. The layer is not, and an unknown layer marks nothing.
    auto it = std::find(walk.begin(), walk.end(), layer);
    if (it == walk.end()) return;
    for (++it; it != walk.end(); ++it)
        DirtyWhole(*it);
}

void VoLayerManager::KeepFlagsEverywhere(uint32_t bits) {
    // Clears the complement: with bits 0x3 the mask is 0xFFFFFFFC, so only the lowest two bits can
    // stay set on a layer.
    for (VoLayer* each : Walk(false, true))
        each->ClearFlags(~bits);
}

void VoLayerManager::CollectLayersWithFlags(VoLayerList& out, uint32_t bits) {
    out.clear();
    for (VoLayer* each : Walk(false, false))
        if (each->TestFlags(bits)) out.push_back(Ref(each));
}

template <class Pred>
bool VoLayerManager::RemoveFirstWhere(Pred pred) {
    // Returns straight after one removal, because the iterator's stored indexes no longer fit the
    // changed list. The callers begin a new walk for each layer they remove, until this gives
    // false.
    for (VoLayerIterator it(this, false); !it.IsDone(); it.NextBottomUp()) {
        VoLayer* layer = it.CurrentLayer();
        if (!layer || layer == this || !pred(layer)) continue;
        VoLayer* parent = it.ParentLayer();
        return parent && parent->RemoveSubLayer(layer);
    }
    return false;
}

void VoLayerManager::RemoveAllEffectLayers() {
    for (int pass = 0; pass < kMaxRemovePasses; ++pass)
        if (!RemoveFirstWhere([](VoLayer* l) { return dynamic_cast<VoEffectLayer*>(l) != nullptr; })) break;
}

void VoLayerManager::RemoveAllMaskLayers() {
    for (int pass = 0; pass < kMaxRemovePasses; ++pass)
        if (!RemoveFirstWhere([](VoLayer* l) { return dynamic_cast<VoMaskLayer*>(l) != nullptr; })) break;
}

VoLayer* VoLayerManager::FindOrAddLayerOfClass(const VoString& className, const VoString& name,
                                               bool notifyDocument, char mode) {
    auto isWanted = [&](VoLayer* layer) { return layer && className == layer->ClassName(); };
    // Mode 1 skips the search and makes a new layer at once, mode 2 only searches, and other modes
    // make one when the search fails.
    if (mode != 1) {
        VoLayer* found = nullptr;
        // The candidate is tried first, then one neighbour: the topmost sub-layer of a group, or
        // the layer that follows any other kind. The class name must match exactly.
        if (VoLayer* candidate = CandidateLayer()) {
            if (isWanted(candidate))
                found = candidate;
            else if (candidate->GetKind() == kLayerKindGroup)
                found = candidate->HasSubLayers() ? candidate->SubLayers().back().Get() : nullptr;
            else
                found = FollowingLayer(candidate);
        }
        if (isWanted(found)) return found;
        if (mode == 2) return nullptr;
    }
    VoStreamable* made = ClassRegistry::Instance().Create(className);
    auto* layer = dynamic_cast<VoLayer*>(made);
    if (!layer) {
        // The registry made something that is not a layer: not ours to add.
        if (made) made->Release();
        return nullptr;
    }
    // Takes over the reference that came with the new object, where an assignment would add one.
    // After this function it is the tree's own reference that keeps the returned layer alive.
    const VoLayerPtr adopt(layer);
    layer->SetName(name);
    DirtyWhole(layer);
    // Added without a notice to the document, so that the views are refreshed before it is asked
    // to render.
    AddLayer(layer, true, false, false);
    Send(this, layerview_msg::kRefresh);
    if (notifyDocument) Send(this, docview_msg::kRenderAgain);
    return layer;
}

// ---- name words ----------------------------------------------------------------------------------

bool IsNameWordSeparator(char c) {
    switch (c) {
        case 9:
        case 10:
        case 13:
        case ' ':
        case ',':
        case '.':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

char ToLowerAscii(char c) {
    // Only A to Z change, whatever the locale: 'C' becomes 'c', and the bytes of accented or other
    // letters pass through as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void SplitNameWords(std::vector<VoString>& words, const VoString& text) {
    VoString word;
    for (char raw : text) {
        const char c = ToLowerAscii(raw);
        if (!IsNameWordSeparator(c)) {
            word += c;
            continue;
        }
        // A word is kept once, only if it starts with a letter from a to z and is not the word
        // "layer". From "Layer Sky, sky 2," just "sky" is added: "layer" is excluded, the second
        // "sky" is a duplicate and "2" starts with a digit.
        if (!word.empty() && word != "layer" && word[0] >= 'a' && word[0] <= 'z' &&
            std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
        word.clear();
    }
}
