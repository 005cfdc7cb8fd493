// The palette's history of the layer set and its memory buttons. A step is a snapshot of the set (see
// document/undo/VoLayerSetStream.h) with the active layer's index among the stored layers and the tool
// that was current. Restoring takes out exactly the set a snapshot holds and puts the stored layers back
// on top in their order, so that layers a snapshot leaves out are neither doubled nor moved, and the rows
// are rebuilt once at the end.
#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/layers/VoMemoryDot.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/undo/VoLayerSetStream.h"
#include "tools/VoTool.h"

namespace {

void SendBoolFrom(void* sender, VoMessage message, bool value) {
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(value, true));
    VoActionHandler::Get().SendActionFrom(sender, message, data.Get());
}

}  // namespace

void VoLayerView::WriteLayerSetStream(VoSmartPtr<VoStream>& out) {
    VoLayerManager* root = ActiveRoot();
    if (!root) {
        out = nullptr;
        return;
    }
    VoSmartPtr<VoMemoryStream> stream = ::WriteLayerSetStream(*root);
    out = stream.Get();
}

bool VoLayerView::MakeLayerSetStep(VoUndoStep& step) {
    step = VoUndoStep();
    VoDocumentView* view = VoDocumentView::GetActive();
    VoLayerManager* root = ActiveRoot();
    if (!view || !root) return false;
    WriteLayerSetStream(step.Snapshot);
    if (VoTool* tool = view->GetCurrentTool()) {
        step.ToolActionType = tool->GetActionType();
        step.ToolActionID = tool->GetActionID();
    }
    if (!selection_.empty() && selection_.front())
        step.ActiveLayerIndex = LayerSetIndexOf(*root, selection_.front()->LayerRef().Get());
    return true;
}

bool VoLayerView::FollowActiveDocument() {
    const VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    if (document == historyDocument_) return false;
    undo_.ClearAll();
    historyDocument_ = document;
    VoUndoStep step;
    if (!document || !MakeLayerSetStep(step)) return false;
    undo_.Push(step);
    return true;
}

// Layers that come with an opened document may arrive after the view shows it (each then asks for a
// rebuild): while its first step is the only one, that step follows the state shown.
void VoLayerView::RefreshFromDocument() {
    if (!FollowActiveDocument() && undo_.UndoStack().size() == 1 && undo_.RedoStack().empty()) {
        VoUndoStep step;
        if (MakeLayerSetStep(step)) {
            undo_.ClearAll();
            undo_.Push(step);
        }
    }
    RebuildRows();
}

void VoLayerView::RecordUndoStep() {
    if (FollowActiveDocument()) return;
    VoUndoStep step;
    if (!MakeLayerSetStep(step)) return;
    undo_.Push(step);
    undo_.ClearRedo();
}

bool VoLayerView::UndoLayerSet() {
    FollowActiveDocument();
    // The step below the top is read before the stacks move: one that does not read leaves them as
    // they were.
    const std::vector<VoUndoStep>& stack = undo_.UndoStack();
    if (stack.size() < 2 || !ActiveRoot()) return false;
    VoLayerList layers;
    if (!stack[stack.size() - 2].Snapshot || !ReadLayerSetStream(*stack[stack.size() - 2].Snapshot, layers))
        return false;
    VoUndoStep step;
    if (!undo_.Undo(step)) return false;
    RestoreLayerSet(step, layers, false);
    return true;
}

bool VoLayerView::RedoLayerSet() {
    FollowActiveDocument();
    const std::vector<VoUndoStep>& stack = undo_.RedoStack();
    if (stack.empty() || !ActiveRoot()) return false;
    VoLayerList layers;
    if (!stack.back().Snapshot || !ReadLayerSetStream(*stack.back().Snapshot, layers)) return false;
    VoUndoStep step;
    if (!undo_.Redo(step)) return false;
    RestoreLayerSet(step, layers, false);
    return true;
}

// The history stays with the active document: the next step recorded is its first.
void VoLayerView::ForgetUndoHistory() {
    undo_.ClearAll();
    historyDocument_ = VoDocumentView::GetActiveDocumentOfView();
}

void VoLayerView::RestoreLayerSet(const VoUndoStep& step, const VoLayerList& layers, bool fromMemory) {
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    // Another layer set is what a save would write now.
    if (VoDocument* document = VoDocumentView::GetActiveDocumentOfView()) document->SetModified(true);
    ClearCurrentTool();
    VoView::BeginDeferredInvalidation(GetRootView());
    ReplaceLayerSet(*root, layers);
    VoLayer* active = nullptr;
    for (size_t i = 0; i < layers.size(); ++i)
        if (static_cast<int32_t>(i) == step.ActiveLayerIndex) active = layers[i].Get();
    root->SelectLayer(active, true);
    // With no stored layer at the index the document has no active layer, and says so.
    AnnounceActive(active, !active || fromMemory);
    const bool sendTool = step.ToolActionType != 0 && step.ToolActionID != 0;
    if (!fromMemory && sendTool)
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(step.ToolActionType, step.ToolActionID),
                                              nullptr);
    VoView::EndDeferredInvalidation();
    if (fromMemory) SendBoolFrom(this, layers_msg::kMemoryRestored, true);
    RebuildRows();
    if (fromMemory) {
        Redraw();
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
        if (sendTool)
            VoActionHandler::Get().SendActionFrom(this, VoFilePair(step.ToolActionType, step.ToolActionID),
                                                  nullptr);
    } else {
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        SendBoolFrom(this, docview_msg::kNeedsRender, false);
    }
}

void VoLayerView::SwitchMemory(int32_t n) {
    if (n < 0 || n >= VoMemoryDot::kEntryCount || !VoDocumentView::GetActive() || !ActiveRoot()) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoMemoryDot& store = VoMemoryDot::Shared();
    VoUndoStep current;
    if (!MakeLayerSetStep(current)) return;
    if (store.Store(n, current)) return;
    const VoUndoStep stored = store.Get(n);
    VoLayerList layers;
    if (stored.Snapshot && ReadLayerSetStream(*stored.Snapshot, layers))
        RestoreLayerSet(stored, layers, true);
    store.ClearEntry(n);
    SendBoolFrom(nullptr, layers_msg::Memory(n), false);
}
