/*
 * Steps through a layer tree without recursion: stack_ holds the path from the root to the current
 * layer, one Position per level. Reset picks the starting point for one direction, the root or the
 * lowest layer, so the steps that follow must keep to that direction.
 */
#include "document/layers/VoLayerIterator.h"

VoLayerIterator::VoLayerIterator(VoLayer* root, bool topDown) {
    Reset(root, topDown);
}

void VoLayerIterator::Reset(VoLayer* root, bool topDown) {
    root_ = root;
    stack_.clear();
    done_ = root == nullptr;
    lastVisited_ = Position{};
    stack_.push_back(Position{});
    if (!topDown && root) DescendToBottom();
}

VoLayer* VoLayerIterator::LayerAt(const Position& p) const {
    if (!p.owner) return root_.Get();
    const VoLayerList& list = p.owner->SubLayers();
    return p.index >= 0 && static_cast<size_t>(p.index) < list.size() ? list[p.index].Get() : nullptr;
}

void VoLayerIterator::DescendToBottom() {
    for (VoLayer* layer = CurrentLayer(); layer && layer->HasSubLayers(); layer = CurrentLayer())
        stack_.push_back(Position{layer, 0});
}

void VoLayerIterator::NextBottomUp() {
    if (done_) return;
    lastVisited_ = stack_.back();
    if (stack_.size() == 1) {
        done_ = true;
        return;
    }
    Position& top = stack_.back();
    // In a list of two, index 0 becomes 1 and the walk descends there; index 1 becomes 2, the
    // entry is popped and the owner is current.
    ++top.index;
    if (static_cast<size_t>(top.index) >= top.owner->SubLayers().size())
        stack_.pop_back();
    else
        DescendToBottom();
}

void VoLayerIterator::NextTopDown() {
    if (done_) return;
    lastVisited_ = stack_.back();
    VoLayer* current = CurrentLayer();
    if (current && current->HasSubLayers()) {
        stack_.push_back(Position{current, static_cast<int32_t>(current->SubLayers().size()) - 1});
        return;
    }
    // Index 0 is the bottom of a list, so that list is finished; its owner was visited before it
    // and is passed over too.
    while (stack_.size() > 1 && stack_.back().index == 0)
        stack_.pop_back();
    if (stack_.size() == 1) {
        done_ = true;
        return;
    }
    --stack_.back().index;
}

bool VoLayerIterator::Find(VoLayer* root, bool topDown, const VoLayer* target) {
    Reset(root, topDown);
    lastVisited_ = stack_.front();
    while (!done_) {
        if (CurrentLayer() == target) return true;
        if (topDown)
            NextTopDown();
        else
            NextBottomUp();
    }
    return false;
}
