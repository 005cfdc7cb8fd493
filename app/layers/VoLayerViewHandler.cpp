// The palette's second stream of actions: what the view actions of its interface file forward to it.
// Type 'EDIT' carries the history of the layer set; for every other type the id alone picks the step, so
// the interface files decide which types reach these steps.
#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/messages/AppMessages.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

namespace {

constexpr VoID kSelectionEffectName = FourCC("SelL");
constexpr VoID kFlippedPreference = FourCC("LngA");
constexpr VoID kLayerNameDialog = FourCC("layN");

}  // namespace

bool VoLayerView::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoSmartPtr<VoActionData> payload;
    payload = data;
    if (type == edit_msg::kType) {
        switch (id) {
            case edit_msg::kUndo.id:
                UndoLayerSet();
                return true;
            case edit_msg::kRedo.id:
                RedoLayerSet();
                return true;
            case edit_msg::kRecordStep.id:
                RecordUndoStep();
                return true;
            case edit_msg::kForgetHistory.id:
                ForgetUndoHistory();
                return true;
            default:
                return false;
        }
    }
    switch (id) {
        case layerview_msg::kToggleVisibility.id:
            TakePayload<VoLayerActionData>(type, id, data,
                                           [&](VoLayerActionData& named) { ToggleLayerVisibility(named); });
            return true;
        case layerview_msg::kDeleteSelected.id:
            DeleteSelectedRows();
            return true;
        case layerview_msg::kAddSelectionLayer.id:
            if (VoGlobals* g = VoGlobals::Get()) AddEffectLayer(g->GetString(kSelectionEffectName), true, {});
            return true;
        case layerview_msg::kAddEffectFromPreset.id:
            TakeLink(layerview_msg::kAddEffectFromPreset, data, [&](VoStringPairActionData& pair) {
                AddEffectLayer(VoString(pair.GetString1()), true, VoString(pair.GetString2()));
            });
            return true;
        case layerview_msg::kFlipLanguageFlag.id:
            if (VoGlobals* g = VoGlobals::Get())
                if (auto* flag = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(kFlippedPreference)))
                    flag->SetValue(!flag->GetValue());
            return true;
        case layerview_msg::kCommand492.id: {
            VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, false));
            VoActionHandler::Get().SendAction(layerview_app_msg::kCommand492Notice, zero.Get());
            return true;
        }
        case layerview_app_msg::kDoubleClicked.id:
            OpenLayerNameDialog();
            return true;
        case layerview_msg::kApplyLayerName.id:
            ApplyPendingLayerName();
            return true;
        case layerview_msg::kLayerName.id:
            TakePayload<VoStringActionData>(
                type, id, data, [&](VoStringActionData& text) { pendingLayerName_ = text.GetString(); });
            return true;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoLayerView::MakeActionData(void*, VoID type, int32_t id) {
    VoLayerManager* root = ActiveRoot();
    if (type == edit_msg::kType || id != layerview_msg::kLayerName.id || !root) return nullptr;
    VoLayer* layer = root->GetActiveLayer('G');
    return layer ? VoSmartPtr<VoActionData>(new VoStringActionData(layer->GetName())) : nullptr;
}

void VoLayerView::ToggleLayerVisibility(const VoLayerActionData& named) {
    if (!named.GetLayer()) return;
    VoLayerViewItemPtr row = FindRowForLayer(named.GetLayer());
    if (!row || !row->LayerRef()) return;
    row->SetLayerVisible(!row->LayerRef()->IsVisible(), true);
}

// Unlike the 'LAYE' delete, a selected child row stays with its layer: only top-level rows go. The top
// layer then becomes the selected, announced one and a history step is asked for.
void VoLayerView::DeleteSelectedRows() {
    VoDocumentView* view = VoDocumentView::GetActive();
    VoLayerManager* root = ActiveRoot();
    if (!view || !root) return;
    AnnounceActive(nullptr, true);
    ClearCurrentTool();
    for (const auto& row : VoLayerViewItemList(selection_)) {
        VoLayerPtr layer = row ? row->LayerRef() : nullptr;
        if (layer && !IsFixedLayer(*layer)) RemoveRow(row.Get());
    }
    selection_.clear();
    // The top layer alone is selected: fixed layers that were selected and stayed are not.
    if (VoLayer* top = root->GetTopLayer()) {
        root->SelectLayer(top, true);
        AnnounceActive(top, true);
    }
    RebuildRows();
    VoSmartPtr<VoBoolActionData> later(new VoBoolActionData(false, true));
    VoActionHandler::Get().SendFrom(this, docview_msg::kNeedsRender, *later);
    VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
    VoActionHandler::Get().Send(edit_msg::kRecordStep);
}

void VoLayerView::OpenLayerNameDialog() {
    pendingLayerName_.clear();
    VoGlobals* g = VoGlobals::Get();
    auto* path = FindPathPreference(g, kLayerNameDialog);
    if (!path || path->path.empty()) return;
    VoSmartPtr<VoView> window(
        dynamic_cast<VoView*>(LoadInterfaceRoot(path->path.c_str(), [](const VoStreamable& o) {
            return dynamic_cast<const VoModalWin*>(&o) != nullptr;
        })));
    if (!window) return;
    if (VOAppWindow* app = g->GetAppWindow()) app->AddModalWindow(window, true);
    window->Show(true);
}

// Nothing typed leaves the name: an OK pressed at once would otherwise erase it.
void VoLayerView::ApplyPendingLayerName() {
    VoLayerManager* root = ActiveRoot();
    if (!root || !VoDocumentView::GetActive() || pendingLayerName_.empty()) return;
    VoLayer* layer = root->GetActiveLayer('G');
    if (!layer) return;
    const bool renamed = layer->NameRef() != pendingLayerName_;
    layer->SetName(pendingLayerName_);
    if (VoDocument* document = VoDocumentView::GetActiveDocumentOfView()) document->SetModified(true);
    RebuildRows();
    // A step of its own: otherwise the next change's undo takes the name back with it.
    if (renamed) VoActionHandler::Get().Send(edit_msg::kRecordStep);
}
