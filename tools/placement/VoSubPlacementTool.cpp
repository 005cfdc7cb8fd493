/*
 * Makes the placement tool edit a transform nested inside each placement instead of the
 * placement's own. The overridden getters and search hand the sub-transform to the base tool,
 * whose hover, drag and outline code then works on it unchanged. Indices and the selection still
 * refer to the outer list.
 */
#include "tools/placement/VoSubPlacementTool.h"

#include "core/registry/ClassRegistry.h"
#include "render/placements/VoSubplacement.h"

VO_REGISTER_CLASS(VoSubPlacementTool)

VoSimpleTransform* VoSubPlacementTool::SubPlacementOf(VoPlacement* placement) {
    if (!placement) return nullptr;
    // Null when the placement carries no auxData or data of another kind; the callers treat such
    // an entry as having nothing to edit.
    auto* sub = dynamic_cast<VoSubplacement*>(placement->auxData.Get());
    return sub ? &sub->GetSubTransform() : nullptr;
}

VoView* VoSubPlacementTool::Clone() {
    auto* copy = new VoSubPlacementTool();
    copy->CopyFrom(*this);
    return copy;
}

VoSimpleTransform* VoSubPlacementTool::GetLastPlacement() {
    VoPlacements* list = GetPlacementList();
    return list && !list->empty() ? SubPlacementOf(&list->back()) : nullptr;
}

VoSimpleTransform* VoSubPlacementTool::GetSelectedPlacement() {
    VoPlacements* list = GetPlacementList();
    return list ? SubPlacementOf(list->SelectedPlacement()) : nullptr;
}

VoSimpleTransform* VoSubPlacementTool::GetPlacementAt(int32_t index) {
    VoPlacements* list = GetPlacementList();
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return SubPlacementOf(&(*list)[static_cast<size_t>(index)]);
}

// The last argument is ignored: the selected entry is tried first in each case, and Control does
// not reverse the walk as it does in the base search.
VoSimpleTransform* VoSubPlacementTool::FindPlacementAt(VoDocumentView* view, const CP_Point& where,
                                                       int32_t& index, bool) {
    VoPlacements* list = GetPlacementList();
    if (!list || list->empty()) return nullptr;
    if (list->size() == 1) {
        // No hit test for a list of one, and index becomes 0 even if the entry has no
        // sub-transform and null is returned.
        index = 0;
        return SubPlacementOf(&(*list)[0]);
    }
    const VoPoint w(where.h, where.v);
    const int32_t s = list->SelectedIndex();
    if (VoSimpleTransform* sub = SubPlacementOf(&(*list)[static_cast<size_t>(s)]))
        if (HitTestPlacement(view, *sub, w, kTolerance) != kHitNone) {
            index = s;
            return sub;
        }
    for (int32_t i = static_cast<int32_t>(list->size()) - 1; i >= 0; --i) {
        VoSimpleTransform* sub = SubPlacementOf(&(*list)[static_cast<size_t>(i)]);
        if (sub && HitTestPlacement(view, *sub, w, kTolerance) != kHitNone) {
            index = i;
            return sub;
        }
    }
    return nullptr;
}
