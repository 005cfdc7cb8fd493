#include "app/layers/VoLayerViewAction.h"

#include "app/layers/VoActiveLayersActionData.h"
#include "app/layers/VoLayerView.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayerActionData.h"

VO_REGISTER_CLASS(VoLayerViewAction)

VoLayerView* VoLayerViewAction::GetPalette() const {
    if (palette_) return palette_;
    return dynamic_cast<VoLayerView*>(GetTarget());
}

void VoLayerViewAction::Execute(void*, VoID type, int32_t id, VoActionData*) {
    VoLayerView* palette = GetPalette();
    if (!palette || type != kLayerViewCommands) return;
    VoSmartPtr<VoLayerView> held;
    held = palette;
    switch (id) {
        case 1:
            palette->LayoutRows(0);
            break;
        case 4:
            palette->RebuildRows();
            break;
        case 9:
            palette->ToggleShowPreviews();
            break;
        case 10:
            palette->ExpandAllRows();
            break;
        case 11:
            palette->CollapseUnselectedRows();
            break;
        case 20:
        case 21:
        case 22:
        case 23:
            palette->SetSortOrder(static_cast<uint8_t>(id - 19));
            break;
        default:
            break;
    }
}

VoSmartPtr<VoActionData> VoLayerViewAction::GetData(void*, VoID type, int32_t id) {
    VoLayerView* palette = GetPalette();
    if (!palette) return nullptr;
    if (type == kActiveLayerAction && id == 1)
        return VoSmartPtr<VoActionData>(new VoActiveLayersActionData(palette->GetSelectedRows()));
    if (type == kActiveEffectRequest && id == 1)
        return VoSmartPtr<VoActionData>(new VoLayerActionData(palette->GetActiveEffectLayer()));
    if (id == 30) {
        const VoLayerViewItemList& selection = palette->GetSelectedRows();
        const float opacity =
            selection.empty() || !selection.front() ? 100.0f : selection.front()->GetLayerOpacity() * 100.0f;
        return VoSmartPtr<VoActionData>(new VoFloatActionData(opacity, true));
    }
    return nullptr;
}
