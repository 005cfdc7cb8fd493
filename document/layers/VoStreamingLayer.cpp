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

// The root group's sub-layer at the place (mask layers not counted), else the bottom sub-layer.
VoLayer* AtPlace(VoLayerManager* group, int32_t at) {
    if (!group || !group->HasSubLayers()) return nullptr;
    int32_t place = 0;
    for (const VoLayerPtr& sub : group->SubLayers()) {
        if (sub->GetKind() == kLayerKindMask) continue;
        if (place == at) return sub.Get();
        ++place;
    }
    return group->SubLayers().front().Get();
}

// The layer that layer takes its picture from, as designated now, with no cycle check.
VoLayer* DesignatedSource(VoLayer* layer) {
    auto* member = dynamic_cast<VoStreamingLayer*>(layer->FindMember("SourceLayer"));
    if (!member) return nullptr;
    VoLayerManager* group = RootGroupOf(layer);
    VoLayer* held = member->GetLayer();
    VoLayer* source = held && group && group->ContainsSubLayer(held) ? held : AtPlace(group, member->Get());
    return source == layer ? nullptr : source;
}

}  // namespace

bool VoStreamingLayer::LeadsBackTo(VoLayer* layer, const VoLayer* owner) {
    VoLayerManager* group = RootGroupOf(layer);
    // A chain longer than the group has layers holds a cycle of its own, which owner is not on.
    size_t steps = group ? group->SubLayers().size() + 1 : 1;
    for (VoLayer* at = layer; at && steps > 0; at = DesignatedSource(at), --steps)
        if (at == owner) return true;
    return false;
}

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
    if (!(layer_ && group && group->ContainsSubLayer(layer_.Get()))) {
        Resolve(owner);
        if (layer_ && !(group && group->ContainsSubLayer(layer_.Get()))) {
            Set(0);
            Resolve(owner);
        }
    }
    // The stored place stays, so the file keeps what it named.
    if (layer_ && LeadsBackTo(layer_.Get(), owner)) layer_ = nullptr;
    return layer_;
}
