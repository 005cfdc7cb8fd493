// The palette's commands on the selected layers and on the whole tree, and the drop of a row drag. Each
// changes the active document's tree and then brings the rows back in step, rebuilding them once.
#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"

namespace {

constexpr VoID kCopySuffix = FourCC("9323");

// The payload is the integer 0 with its flag set, held by a smart pointer so it lasts through the
// whole send.
void SendEdit(VoMessage message) {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(message, data.Get());
}

// Marks the layer dirty and also adds its full bounds as a dirty rectangle. GetBounds fills the
// local rectangle and its result goes straight into AddDirtyRect.
void DirtyWhole(VoLayer& layer) {
    layer.SetDirty(true, true);
    VoRect bounds;
    layer.AddDirtyRect(layer.GetBounds(bounds));
}

// A copy of the layer named with the copy suffix, its whole area dirty, selected; the source deselected.
VoLayerPtr CopyOf(VoLayer& source, bool selectCopy) {
    VoLayerPtr copy(source.Clone());
    VoString suffix;
    // Without globals the suffix stays empty and the copy simply bears the source's name.
    if (VoGlobals* g = VoGlobals::Get()) suffix = g->GetString(kCopySuffix);
    copy->SetName(source.GetName() + suffix);
    source.SetSelected(false);
    // DuplicateSelectedLayers selects every copy, while DropRows passes true only for the last
    // one.
    copy->SetSelected(selectCopy);
    return copy;
}

}  // namespace

// --- selection

void VoLayerView::SelectAllRows() {
    // Emptied first because SelectRowTree only appends and checks for no duplicates. The change is
    // sent once, after the whole tree is selected.
    selection_.clear();
    for (const auto& row : VoLayerViewItemList(rows_))
        SelectRowTree(row);
    SendEdit(edit_msg::kSelectionChanged);
}

// Keeps three records in step for a row and everything below it: the row's own flag, the layer's
// flag and selection_. A parent is pushed before its children, so a group with two plain layers
// adds three entries, the group first.
void VoLayerView::SelectRowTree(const VoLayerViewItemPtr& row) {
    if (!row) return;
    row->SetLayerSelected(true);
    if (VoLayerPtr layer = row->LayerRef()) layer->SetSelected(true);
    selection_.push_back(row);
    for (const auto& child : VoLayerViewItemList(row->ChildItemsRef()))
        SelectRowTree(child);
}

// --- layer commands

void VoLayerView::SetSelectedLayersOpacity(float percent) {
    // Fixed layers keep their opacity. Nothing is redrawn and no step is recorded here, so a
    // caller that needs either must do it after the loop.
    for (const auto& row : selection_) {
        VoLayerPtr layer = row ? row->LayerRef() : nullptr;
        if (!layer || IsFixedLayer(*layer)) continue;
        // The percentage becomes a fraction: 50 gives 0.5. The value is not clamped before it is
        // passed on.
        layer->SetOpacity(percent * 0.01f);
        DirtyWhole(*layer);
    }
}

void VoLayerView::DuplicateSelectedLayers() {
    VoSmartPtr<VoLayerView> self;
    self = this;
    ClearCurrentTool();
    VoLayerManager* root = ActiveRoot();
    // Each copy goes next to its own source: above it at the top level, below it inside a group.
    for (const auto& row : VoLayerViewItemList(selection_)) {
        VoLayerPtr source = row ? row->LayerRef() : nullptr;
        if (!root || !source || IsFixedLayer(*source)) continue;
        VoLayerPtr copy = CopyOf(*source, true);
        DirtyWhole(*copy);
        // A row without a parent row stands at the top level, which decides between the two
        // insertions below.
        VoLayerViewItem* parentRow = row->GetParentItem();
        VoLayerPtr parent = parentRow ? parentRow->LayerRef() : nullptr;
        if (parent)
            parent->InsertSubLayerBelow(copy.Get(), source.Get());
        else
            root->InsertLayerAbove(copy.Get(), source.Get());
    }
    RebuildRows();
    // Tested again because the rebuild can change the selection, and front() on an empty list is
    // undefined.
    if (!selection_.empty()) AnnounceActive(selection_.front()->LayerRef().Get(), true);
    VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
    VoActionHandler::Get().Send(edit_msg::kRecordStep);
}

void VoLayerView::DeleteSelectedLayers() {
    if (selection_.empty()) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoLayerManager* root = ActiveRoot();
    VoDocumentView* view = VoDocumentView::GetActive();
    // Works on a copy of the list, which also keeps the rows alive during removal. When a group
    // and its child are both selected, as SelectAllRows leaves them, the group row still exists
    // when the child asks for its parent.
    for (const auto& row : VoLayerViewItemList(selection_)) {
        if (!row) continue;
        if (VoLayerViewItem* parentRow = row->GetParentItem()) {
            VoLayerViewItemPtr heldParent;
            heldParent = parentRow;
            parentRow->RemoveChildItem(row.Get());
        } else {
            RemoveRow(row.Get());
            if (root) root->SetDirty(true, true);
        }
        if (view) view->Redraw();
    }
    // The rows were taken out one by one above, so the remaining ones only need a new layout, not
    // a rebuild.
    LayoutRows(0);
    // The rows of removed layers leave the selection, so that a following add never goes into a
    // deleted group.
    SyncSelection(false);
    VoActionHandler::Get().Send(edit_msg::kRecordStep);
}

void VoLayerView::ClearSelectedLayerImages() {
    if (selection_.empty()) return;
    for (const auto& row : selection_)
        if (VoLayerPtr layer = row ? row->LayerRef() : nullptr) layer->ClearImages();
    if (VoDocumentView* view = VoDocumentView::GetActive()) view->Redraw();
}

void VoLayerView::RemoveEffectLayers(bool announce) {
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    ClearCurrentTool();
    root->RemoveAllEffectLayers();
    // The selection is cleared before the announcement, so whoever hears that no layer is active
    // finds the tree in the same state.
    root->SelectLayer(nullptr, true);
    if (announce) AnnounceActive(nullptr, true);
    RebuildRows();
}

void VoLayerView::RemoveMaskLayers() {
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    root->RemoveAllMaskLayers();
    root->DirtyAllLayers();
    if (VoDocumentView* view = VoDocumentView::GetActive()) {
        view->SetNeedsRender(false);
        view->Refresh(true);
    }
    RebuildRows();
}

void VoLayerView::InvertActiveMask() {
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    // The mask's pixels are inverted in place. With no mask up to the active layer, the layers are
    // still dirtied and the rows rebuilt.
    if (VoImage* mask = root->GetMaskImageUpToActive()) mask->Invert();
    root->DirtyAllLayers();
    if (VoDocumentView* view = VoDocumentView::GetActive()) {
        view->SetNeedsRender(false);
        view->Refresh(true);
    }
    RebuildRows();
}

// --- the drop

void VoLayerView::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(layerview_app_msg::kDoubleClicked, data.Get());
}

bool VoLayerView::OnKeyDown(uint16_t code, const VoString& name) {
    // Only the key named "Delete" is taken, and true reports it as handled. Deletion is requested
    // by message instead of calling DeleteSelectedLayers directly.
    if (name != "Delete") return VoView::OnKeyDown(code, name);
    VoActionHandler::Get().Send(layerview_msg::kDeleteSelected);
    return true;
}

// Index of the first row that accepts a drop. Row 0 never does, nor does row 1 when it holds a
// mask: with five rows and a mask at 1, rows 2 to 4 remain. With fewer than two rows the result is
// 1, past the end, and the search loop does not run.
size_t VoLayerView::FirstDropRow() const {
    if (rows_.size() >= 2 && rows_[1] && rows_[1]->LayerRef() &&
        rows_[1]->LayerRef()->GetKind() == kLayerKindMask)
        return 2;
    return 1;
}

// Sets group only when it returns a target, and group may then be null for a target without a
// parent. On a null result group is left untouched.
VoLayerViewItemPtr VoLayerView::FindDropTarget(const CP_Point& p, VoLayerViewItemPtr& group) const {
    for (size_t i = FirstDropRow(); i < rows_.size(); ++i) {
        const VoLayerViewItemPtr& row = rows_[i];
        if (!row) continue;
        const VoPoint local = row->ParentToLocal(VoPoint(p.h, p.v));
        const CP_Point inRow(int16_t(local.x), int16_t(local.y));
        if (!row->ContainsPoint(inRow, true)) continue;
        VoLayerViewItemPtr target;
        VoLayerViewItemPtr parent;
        VoLayerViewItemPtr spare;
        bool flag = false;
        row->FindItemAt(target, parent, flag, p, spare);
        // A hit on the row that resolves to no inner item counts as a hit on the row itself.
        if (!target) target = row;
        // A parent that is not outside a dragged row is refused, since a group cannot be moved
        // into itself. A target without a parent is never refused.
        const bool refused =
            parent && std::any_of(selection_.begin(), selection_.end(),
                                  [&](const auto& dragged) { return !parent->IsOutsideItem(dragged.Get()); });
        if (refused) continue;
        group = parent;
        return target;
    }
    return nullptr;
}

void VoLayerView::DropRows(const CP_Point& p, bool copy) {
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    // Strong references: a moved layer is out of the tree between its removal and its insertion,
    // and this list keeps it alive meanwhile.
    VoLayerList dragged;
    for (const auto& row : selection_)
        if (row && row->LayerRef()) dragged.push_back(row->LayerRef());
    // A release at or above the palette's top edge needs no target row: the layers are appended to
    // the root.
    if (p.v <= 0) {
        for (size_t i = 0; i < dragged.size(); ++i) {
            VoLayerPtr layer = dragged[i];
            // With three dragged layers, i + 1 equals 3 only for the last, so that copy alone is
            // selected. CopyOf deselects each source.
            if (copy)
                layer = CopyOf(*layer, i + 1 == dragged.size());
            else
                root->RemoveSubLayer(layer.Get());
            root->AppendSubLayer(layer.Get());
            VoRect bounds;
            layer->AddDirtyRect(layer->GetBounds(bounds));
        }
        return;
    }
    VoLayerViewItemPtr group;
    VoLayerViewItemPtr target = FindDropTarget(p, group);
    VoLayerPtr targetLayer = target ? target->LayerRef() : nullptr;
    if (!targetLayer) return;
    // The target must stay in the tree as the reference for the insertions. If it was the only
    // layer dragged, the list is now empty and nothing moves.
    std::erase_if(dragged, [&](const VoLayerPtr& l) { return l.Get() == targetLayer.Get(); });
    if (!copy)
        for (const VoLayerPtr& layer : dragged)
            root->RemoveSubLayer(layer.Get());
    for (size_t i = 0; i < dragged.size(); ++i) {
        VoLayerPtr layer = dragged[i];
        if (copy) layer = CopyOf(*layer, i + 1 == dragged.size());
        root->InsertSubLayerBelow(layer.Get(), targetLayer.Get());
        VoRect bounds;
        layer->AddDirtyRect(layer->GetBounds(bounds));
    }
}

// Compares the mask layer now in effect with the one remembered and asks for a render only when
// they differ. The remembered pointer is compared, never dereferenced, here; no document and no
// mask both count as null.
void VoLayerView::CheckMaskInEffect() {
    VoLayerManager* root = ActiveRoot();
    const VoLayer* mask = root ? root->GetMaskLayerUpToActive() : nullptr;
    if (mask == rememberedMaskLayer_) return;
    if (VoDocumentView* view = VoDocumentView::GetActive()) view->SetNeedsRender(true);
    rememberedMaskLayer_ = mask;
}

void VoLayerView::OnMouseUp(const CP_Point& p) {
    if (!dragArmed_) {
        VoView::OnMouseUp(p);
        return;
    }
    // Keeps the palette alive through the messages sent below, as its fields are still written at
    // the end.
    VoSmartPtr<VoLayerView> self;
    self = this;
    CancelMouseDown();
    // The point (-1, -1) means no insertion line is drawn. It is read before the reset, so a
    // redraw happens only if a line has to vanish.
    const bool lineShown = insertion_ != CP_Point(-1, -1);
    if (!selection_.empty() && dragMoved_) {
        insertion_ = CP_Point(-1, -1);
        if (lineShown) Redraw();
        VoGlobals* globals = VoGlobals::Get();
        // The Control key counts at release, not at the press. Without globals the drop is a move.
        const bool copy = globals && globals->IsControlDown();
        if (copy) ClearCurrentTool();
        DropRows(p, copy);
        RebuildRows();
        VoLayerManager* root = ActiveRoot();
        if (copy && !selection_.empty()) AnnounceActive(selection_.front()->LayerRef().Get(), true);
        if (!selection_.empty() && root) {
            // Both ends of the selection are used, because the layers above either one may
            // composite differently after the drop.
            if (VoLayerPtr first = selection_.front()->LayerRef()) root->DirtyLayersAbove(first.Get());
            if (VoLayerPtr last = selection_.back()->LayerRef()) root->DirtyLayersAbove(last.Get());
        }
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        VoActionHandler::Get().Send(edit_msg::kRecordStep);
    } else {
        insertion_ = CP_Point(-1, -1);
        if (lineShown) Redraw();
    }
    // Runs after a plain click too, because the mask in effect depends on the active layer and not
    // only on the order of layers.
    CheckMaskInEffect();
    dragArmed_ = false;
    dragMoved_ = false;
    windowDrag_ = false;
    ReleaseMouse();
}
