// The root layer of a document: composes the stack with a cache and a view of the unprocessed
// picture, answers questions about the whole tree and edits it, and receives the 'LMAN' actions.
#pragma once

#include <cstdint>
#include <vector>

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"
#include "document/layers/VoLayer.h"
#include "document/messages/DocumentMessages.h"

class VoLayerManager;

// The payload of the 'LMAN' actions: the layer acted on and the reference layer.
class VoLayerPairActionData : public VoActionData {
public:
    VoLayerPairActionData(VoLayer* first, VoLayer* second) {
        first_ = first;
        second_ = second;
    }
    VoLayer* First() const { return first_.Get(); }
    VoLayer* Second() const { return second_.Get(); }

private:
    VoLayerPtr first_;
    VoLayerPtr second_;
};

class VoLayerManagerAction : public VoTypedAction<VoLayerPairActionData, VoAction> {
public:
    VO_CLASS_NAME("VoLayerManagerAction")
    explicit VoLayerManagerAction(VoLayerManager* group) : group_(group) {}
    void Take(void* sender, VoLayerPairActionData& payload) override;

private:
    VoLayerManager* group_;
};

inline constexpr VoID kActionLayerManager = layermanager_msg::kType;

class VoLayerManager : public VoLayer {
public:
    VoLayerManager();
    ~VoLayerManager() override;

    void WriteTo(VoStream& stream) override { VoLayer::WriteTo(stream); }
    void ReadFrom(VoStream& stream) override { VoLayer::ReadFrom(stream); }
    VoImagePtr Render(VoRenderRequest& request) override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;

    virtual void AddLayer(VoLayer* layer, bool intoGroup, bool select, bool notifyDocument);
    virtual void InsertLayerAbove(VoLayer* layer, VoLayer* reference);
    virtual void AddLayerToGroup(VoLayer* layer, VoLayer* groupLayer);
    // Takes the layer out of the tree; the tree's reference goes, the layer lives on while others hold it.
    virtual bool DeleteLayer(VoLayer* layer);
    virtual void AnnounceLayer(VoLayer* layer, bool notifyDocument);
    virtual VoLayer* GetTopLayer() const;
    virtual VoLayer* GetBottomLayer() const;
    virtual VoLayer* GetBaseLayer() const;
    virtual VoLayer* GetActiveLayer(char mode);
    virtual void CollectNameWords(std::vector<VoString>& words);
    virtual void GetSelectedLayers(VoLayerList& out, char mode);
    virtual void GetVisibleLayers(VoLayerList& out);
    virtual VoLayer* FindLayerWithActiveFlag();
    virtual bool KeepImageLayers(VoLayerList& list);
    virtual bool KeepEffectLayers(VoLayerList& list);
    virtual VoLayer* FindPreviousLayer(VoLayer* layer);
    virtual VoImage* GetLastRenderMask() const { return lastRequest_.maskImage.Get(); }
    virtual VoImage* GetMaskImageUpTo(VoLayer* layer);
    virtual VoLayer* GetMaskLayerUpToActive();
    virtual VoImage* GetMaskImageUpToActive();
    virtual VoLayer* GetParentOf(VoLayer* layer);
    virtual VoLayer* GetLayerBelow(VoLayer* layer) { return FindPreviousLayer(layer); }
    virtual VoLayer* GetLayerAbove(VoLayer* layer);
    virtual VoImage* GetRenderedImageBelow(VoLayer* layer);
    virtual VoLayer* GetActiveEffectLayer();
    virtual void SelectLayer(VoLayer* layer, bool exclusive);
    virtual void SetActiveFlag(VoLayer* layer, bool exclusive);
    virtual void DirtyAllLayers();
    virtual void DirtyLayersAbove(VoLayer* layer);
    virtual void KeepFlagsEverywhere(uint32_t bits);
    virtual void CollectLayersWithFlags(VoLayerList& out, uint32_t bits);
    virtual void RemoveAllEffectLayers();
    virtual void RemoveAllMaskLayers();
    virtual void SetShowUnprocessed(bool on) { showUnprocessed_ = on; }
    virtual bool ShowsUnprocessed() const { return showUnprocessed_; }

    // Mode 1 always creates, mode 2 never creates; otherwise finds near the active layer, else creates.
    VoLayer* FindOrAddLayerOfClass(const VoString& className, const VoString& name, bool notifyDocument,
                                   char mode);

    void SetMaskLayer(VoLayer* layer) { maskLayer_ = layer; }
    VoLayer* GetMaskLayer() const { return maskLayer_.Get(); }
    const VoRenderRequest& LastRequest() const { return lastRequest_; }
    // What a layer shows in full, for a caller that takes it as a picture of its own. A layer whose
    // output was given up gets it made again first: the document renders once, with the settings of
    // its last render, keeping every output. Null when that cannot be (no document above the layer,
    // the render cancelled): the caller takes nothing rather than the small copy the layer keeps.
    static VoImagePtr WholeOutputOf(VoLayer* layer);

private:
    std::vector<VoLayer*> Walk(bool topDown, bool includeGroup);
    VoLayer* CandidateLayer();
    VoLayer* FollowingLayer(VoLayer* layer);
    void KeepComposite(VoRenderRequest& request);
    // Makes the picture shown a copy of its own when it is the output the layer's render writes into, or
    // (layer null, before the root writes into it) any image a layer of the tree holds.
    void DetachComposite(const VoLayer* layer = nullptr);
    template <class Pred>
    bool RemoveFirstWhere(Pred pred);

    VoRenderRequest lastRequest_;
    VoLayerPtr maskLayer_;
    bool showUnprocessed_ = false;
    // A layer changed while the unprocessed picture was shown: the mode's end composes every layer again.
    bool changedWhileUnprocessed_ = false;
    bool unprocessedShown_ = false;
    VoImagePtr savedComposite_;
};

bool IsNameWordSeparator(char c);
char ToLowerAscii(char c);
// Adds the lower-cased words of the text that end at a separator, once each, except "layer" and words
// not starting with a letter.
void SplitNameWords(std::vector<VoString>& words, const VoString& text);
