/*
 * Settles at construction which layers a render may pass over and which outputs must stay, then
 * releases outputs as the caller reports finished layers. The request is read only in the
 * constructor, while the list is held by reference and must outlive the pass. Without releasing,
 * first_ and keepFrom_ have no effect: no layer is skipped and none loses its output.
 */
#include "document/layers/VoSubLayerPass.h"

#include <algorithm>

namespace {
bool HoldsSelected(const VoLayer& layer) {
    if (layer.IsSelected()) return true;
    for (const VoLayerPtr& sub : layer.SubLayers())
        if (sub && HoldsSelected(*sub)) return true;
    return false;
}
}  // namespace

VoSubLayerPass::VoSubLayerPass(const VoLayerList& list, size_t end, const VoRenderRequest& request,
                               bool excludedTakePart)
    : list_(list),
      end_(std::min(end, list.size())),
      excludedTakePart_(excludedTakePart),
      release_(!request.keepOutputs && !AnyReadsOtherLayers(list)) {
    // Past clean layers only: a layer that needs a render changes what every layer above composes.
    if (!request.dirtyPending && release_) {
        for (size_t i = 0; i < end_; ++i) {
            const VoLayer& layer = *list_[i];
            if (!TakesPart(layer)) continue;
            if (layer.IsDirty() || layer.AnySubLayerDirty()) break;
            if (layer.GetRenderedImage()) first_ = i;
        }
    }
    // With five layers taking part and layer 3 selected, edited is 3 and keepFrom_ becomes 2, so
    // layers 0 and 1 may lose their outputs.
    size_t edited = end_, top = end_;
    for (size_t i = 0; i < end_; ++i) {
        if (!TakesPart(*list_[i])) continue;
        top = i;
        if (edited == end_ && HoldsSelected(*list_[i])) edited = i;
    }
    if (edited == end_) edited = top;
    // The input of the edited layer is the nearest layer under it that takes part.
    keepFrom_ = 0;
    // With no such layer underneath, keepFrom_ stays 0 and nothing is released.
    for (size_t i = edited; i-- > 0;)
        if (TakesPart(*list_[i])) {
            keepFrom_ = i;
            break;
        }
}

bool VoSubLayerPass::TakesPart(const VoLayer& layer) const {
    return layer.IsVisible() && (excludedTakePart_ || !layer.IsExcluded());
}

void VoSubLayerPass::Rendered(size_t rendered) {
    // A layer without a rendered image holds nothing composed, so the outputs under it must stay.
    if (!release_ || rendered >= end_ || !list_[rendered]->GetRenderedImage()) return;
    for (size_t i = 0; i < std::min(rendered, keepFrom_); ++i)
        if (TakesPart(*list_[i])) list_[i]->ReleaseOutput();
}

bool VoSubLayerPass::AnyReadsOtherLayers(const VoLayerList& list) {
    for (const VoLayerPtr& layer : list)
        if (layer && (layer->ReadsOtherLayers() || AnyReadsOtherLayers(layer->SubLayers()))) return true;
    return false;
}
