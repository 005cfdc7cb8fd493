// Walks a layer and all its descendants, bottom-up (post-order: sub-layers bottom to top, each with its
// descendants first, then the layer; the root last) or top-down (pre-order: a layer, then its sub-layers
// top to bottom, each followed by its descendants).
#pragma once

#include <cstdint>
#include <vector>

#include "document/layers/VoLayer.h"

class VoLayerIterator {
public:
    // One slot of some layer's sub-layer list; the bottom entry (no owner) designates the root.
    struct Position {
        VoLayer* owner = nullptr;
        int32_t index = 0;
    };

    VoLayerIterator(VoLayer* root, bool topDown);
    void Reset(VoLayer* root, bool topDown);

    const Position& Current() const { return stack_.back(); }
    VoLayer* CurrentLayer() const { return LayerAt(stack_.back()); }
    // The layer holding the current position's list; none at depth 1.
    VoLayer* ParentLayer() const { return stack_.size() > 1 ? stack_.back().owner : nullptr; }
    bool IsDone() const { return done_; }
    // The position that was current before the last step.
    Position& LastVisitedRef() { return lastVisited_; }
    VoLayer* LastVisitedLayer() const { return LayerAt(lastVisited_); }

    void NextBottomUp();
    void NextTopDown();
    // Resets, then steps in the chosen order; true on the first position whose layer is the target.
    bool Find(VoLayer* root, bool topDown, const VoLayer* target);

private:
    VoLayer* LayerAt(const Position& p) const;
    void DescendToBottom();

    VoLayerPtr root_;
    std::vector<Position> stack_;
    bool done_ = false;
    Position lastVisited_;
};
