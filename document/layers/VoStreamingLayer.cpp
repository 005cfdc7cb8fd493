#include "document/layers/VoStreamingLayer.h"

#include "document/layers/VoLayerManager.h"

namespace {

VoLayerManager* RootGroupOf(VoLayer* layer) {
    return layer ? dynamic_cast<VoLayerManager*>(layer->GetRootLayer()) : nullptr;
}

// The place of the layer among the group's sub-layers that are not masks, or -1.
int32_t PlaceIn(const VoLayerManager* group, const VoLayer* layer) {
    if (!group) return -1;
    int32_t place = 0;
    for (const VoLayerPtr& sub : group->SubLayers()) {
        if (sub.Get() == layer) return place;
        if (sub->GetKind() != kLayerKindMask) ++place;
    }
    return -1;
}

}  // namespace

void VoStreamingLayer::Write(VoStream& stream) {
    if (layer_) UpdateIndex();
    VoMemberTemplate<int32_t>::Write(stream);
}

void VoStreamingLayer::Resolve(VoLayer* owner) {
    VoLayerManager* group = RootGroupOf(owner);
    layer_ = nullptr;
    if (!group || !group->HasSubLayers()) return;
    VoLayer* found = group->SubLayers().front().Get();
    int32_t place = 0;
    for (const VoLayerPtr& sub : group->SubLayers()) {
        if (sub->GetKind() == kLayerKindMask) continue;
        if (place == Get()) {
            found = sub.Get();
            break;
        }
        ++place;
    }
    // A layer is never its own source: holding itself would be a counted cycle that keeps the layer and
    // its pictures alive after its document has gone.
    if (found != owner) layer_ = found;
}

int32_t VoStreamingLayer::GetIndex() const {
    const int32_t place = PlaceIn(RootGroupOf(layer_.Get()), layer_.Get());
    return place < 0 ? 0 : place;
}

void VoStreamingLayer::UpdateIndex() {
    const int32_t place = PlaceIn(RootGroupOf(layer_.Get()), layer_.Get());
    if (place >= 0) Set(place);
}

// The chosen layer stays while it is in the group; a reference read from a file, or one to a layer that
// has left the group, is found again by its number.
VoLayerPtr VoStreamingLayer::ResolveLayer(VoLayer* owner) {
    VoLayerManager* group = RootGroupOf(owner);
    if (layer_ && group && group->ContainsSubLayer(layer_.Get())) return layer_;
    Resolve(owner);
    if (layer_ && !(group && group->ContainsSubLayer(layer_.Get()))) {
        Set(0);
        Resolve(owner);
    }
    return layer_;
}
