/*
 * Keeps the rows of the layers palette in step with the layers of the active document. SelectRow
 * changes the layer's selected flag first, SyncSelection then rebuilds the selection list from the
 * layers, and only after that is the active row settled and the change announced. BeginRowDrag
 * arms a drag, and from then on mouse moves go to OnDragOver. The constructor registers the
 * palette's actions and the destructor removes them, since they point back to the palette. The
 * document side is looked up anew for each operation and may be null.
 */
#include "app/layers/VoLayerView.h"

#include <algorithm>
#include <cstdlib>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoAddLayerAction.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoLayerView)

namespace {

// The 'ALYV' entry: the settings hold this small record, not the palette, so that a palette whose window
// goes is destroyed and takes its entry with it.
class VoLayerViewEntry : public VoStreamable {
public:
    VO_CLASS_NAME("VoLayerViewEntry")
    explicit VoLayerViewEntry(VoLayerView* view) : view(view) {}
    // Not owned; null once the palette has been destroyed.
    VoLayerView* view;
};

void SendInt32(void* sender, VoMessage message) {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, message, data.Get());
}

bool InList(const VoLayerViewItemList& list, const VoLayerViewItem* row) {
    return row && std::any_of(list.begin(), list.end(), [row](const auto& r) { return r.Get() == row; });
}

}  // namespace

// Only a palette built while no other is registered takes the settings entry. A second one, such
// as a clone of a living palette, still registers its actions but leaves registration_ empty, so
// its destructor does not touch the entry of the first.
VoLayerView::VoLayerView() {
    RegisterOwnActions();
    VoGlobals* g = VoGlobals::Get();
    if (g && !GetRegistered()) {
        // The entry a destroyed palette left empty is taken over.
        if (auto* left = dynamic_cast<VoLayerViewEntry*>(g->FindPreference(kLayerViewRegistration))) {
            left->view = this;
            registration_ = left;
        } else {
            registration_ = VoSmartPtr<CP_M_ReferenceCounted>(new VoLayerViewEntry(this));
            g->SetPreference(kLayerViewRegistration, static_cast<VoLayerViewEntry*>(registration_.Get()));
        }
    }
}

VoLayerView::~VoLayerView() {
    // The address of registeredPairs_ is the owner key given at registration, so the same key must
    // be used here, and before the member is destroyed.
    for (const VoMessage& message : registeredPairs_)
        VoActionHandler::Get().RemoveRecipient(&registeredPairs_, message);
    if (registration_) {
        // The settings keep the emptied entry: a null entry would hide a later one under the same code.
        static_cast<VoLayerViewEntry*>(registration_.Get())->view = nullptr;
    }
    selection_.clear();
    ReleaseRows();
    activeRow_ = nullptr;
    undo_.ClearAll();
}

// Accepts both forms of the preference: the small entry, whose palette may be null, or a palette
// stored directly.
VoLayerView* VoLayerView::GetRegistered() {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return nullptr;
    VoStreamable* entry = g->FindPreference(kLayerViewRegistration);
    if (auto* e = dynamic_cast<VoLayerViewEntry*>(entry)) return e->view;
    return dynamic_cast<VoLayerView*>(entry);
}

// Registered under an owner of their own: the interface file's actions of the same pairs (the revert
// action hears ('EFFE', 1) too) are registered and unregistered under the palette itself.
void VoLayerView::RegisterOwnActions() {
    VoSmartPtr<VoAction> commands(new VoLayerViewAction(this));
    const VoMessage pairs[] = {layers_msg::kAddNew,         effects_msg::kAddEffect,
                               layers_msg::kAddFilter,      activelayer_msg::kChanged,
                               layers_msg::kDeleteSelected, layers_msg::kClearSelected,
                               layers_msg::kUnrun5,         layers_msg::kUnrun6,
                               layers_msg::kSaveSelected,   activelayer_msg::kActiveEffect,
                               effects_msg::kAddEffectAlso, effects_msg::kUnrun21,
                               layers_msg::kClipboardUnrun, layerview_msg::kLayout,
                               layerview_msg::kRefresh,     layerview_msg::kLayersRendered};
    // Each pair is noted as it is registered, because the destructor removes exactly what this
    // list holds. A recipient added without its push_back would outlive the palette.
    for (VoMessage pair : pairs) {
        VoActionHandler::Get().AddRecipient(commands, &registeredPairs_, pair);
        registeredPairs_.push_back(pair);
    }
    // The eight memory buttons.
    for (int32_t k = 0; k < layers_msg::kMemoryCount; ++k) {
        const VoMessage memory = layers_msg::Memory(k);
        VoActionHandler::Get().AddRecipient(commands, &registeredPairs_, memory);
        registeredPairs_.push_back(memory);
    }
    VoSmartPtr<VoAction> images(new VoAddImageAction(this));
    VoActionHandler::Get().AddRecipient(images, &registeredPairs_, layers_msg::kAddImage);
    registeredPairs_.push_back(layers_msg::kAddImage);
    // toolbar_msg::kShow with a tool bar's name opens it: the effect panel asks for its effect's tools so.
    VoSmartPtr<VoAction> toolBars(new VoCreateToolBarAction(this));
    VoActionHandler::Get().AddRecipient(toolBars, &registeredPairs_, toolbar_msg::kShow);
    registeredPairs_.push_back(toolbar_msg::kShow);
}

// The row lists are lists of pointers, so the copy shares its row objects with this palette. The
// settings entry and the registered pairs are not copied, as the constructor has already made the
// copy's own.
VoView* VoLayerView::Clone() {
    auto* copy = new VoLayerView();
    copy->CopyViewPart(*this);
    copy->addMode_ = addMode_;
    copy->undo_.CopyStacksFrom(undo_);
    copy->selectionColour_ = selectionColour_;
    copy->dragArmed_ = dragArmed_;
    copy->dragMoved_ = dragMoved_;
    copy->rows_ = rows_;
    copy->selection_ = selection_;
    copy->activeRow_ = activeRow_;
    copy->insertion_ = insertion_;
    copy->keywords_ = keywords_;
    copy->sortOrder_ = sortOrder_;
    copy->showPreviews_ = showPreviews_;
    copy->colourGroups_ = colourGroups_;
    copy->colourShown_ = colourShown_;
    copy->rememberedMaskLayer_ = rememberedMaskLayer_;
    copy->historyDocument_ = historyDocument_;
    copy->zeroType_ = zeroType_.Get();
    copy->zeroId_ = zeroId_.Get();
    copy->pendingLayerName_ = pendingLayerName_;
    return copy;
}

void VoLayerView::AnnounceActive(VoLayer* layer, bool flag) {
    VoSmartPtr<VoLayerActiveActionData> data(
        new VoLayerActiveActionData(VoDocumentView::GetActive(), layer, flag));
    VoActionHandler::Get().SendActionFrom(this, activelayer_msg::kChanged, data.Get());
}

void VoLayerView::ClearCurrentTool() {
    if (VoDocumentView* view = VoDocumentView::GetActive())
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
}

VoLayerManager* VoLayerView::ActiveRoot() {
    VoDocument* d = VoDocumentView::GetActiveDocumentOfView();
    return d ? d->Layers() : nullptr;
}

void VoLayerView::SendResetAction() {
    SendInt32(this, VoFilePair(zeroType_.Get(), zeroId_.Get()));
}

// --- rows and selection

VoLayerViewItemPtr VoLayerView::MakeRow(VoLayer* layer, bool fixed) {
    return VoLayerViewItemPtr(new VoLayerViewItem(this, layer, selectionColour_, fixed));
}

VoLayerViewItemPtr VoLayerView::AddRow(VoLayer* layer, bool layoutNow, bool select, bool withSubLayers,
                                       bool redrawDocumentView) {
    // The row is stored before it is laid out and selected, because SelectRow rebuilds the
    // selection from rows_ and would miss a row not yet there. Child rows are made here for the
    // direct sublayers only.
    if (!layer) return nullptr;
    VoLayerViewItemPtr row = MakeRow(layer, false);
    rows_.push_back(row);
    if (redrawDocumentView)
        if (VoDocumentView* view = VoDocumentView::GetActive()) view->Redraw();
    if (withSubLayers)
        for (const VoLayerPtr& sub : VoLayerList(layer->SubLayers()))
            if (sub) row->AddChildItem(MakeRow(sub.Get(), false));
    if (layoutNow) LayoutRows(1);
    if (select) SelectRow(row, false, true);
    return row;
}

// Takes the layer out of the active document as well as the row out of the palette. Only top-level
// rows are searched, so a child row is left alone.
void VoLayerView::RemoveRow(VoLayerViewItem* row) {
    auto it = std::find_if(rows_.begin(), rows_.end(), [row](const auto& r) { return r.Get() == row; });
    if (!row || it == rows_.end()) return;
    // The caller's pointer may be backed by the list alone, so this reference keeps the row alive
    // past the erase.
    VoLayerViewItemPtr held = *it;
    if (VoLayerManager* root = ActiveRoot())
        if (VoLayerPtr layer = row->LayerRef()) root->RemoveSubLayer(layer.Get());
    rows_.erase(it);
    std::erase_if(selection_, [row](const auto& r) { return r.Get() == row; });
}

// A null row clears the selection, a plain choice selects the row, and an extending one toggles
// it. The result is true only for a plain choice of a row whose layer was already selected, and
// only while sortOrder_ is 1.
bool VoLayerView::SelectRow(const VoLayerViewItemPtr& row, bool extend, bool announce) {
    // The sends below can reach handlers that let go of the palette, so it holds itself until the
    // end.
    VoSmartPtr<VoLayerView> self;
    self = this;
    // Both this flag and the masked rows must be taken before anything changes, since
    // SyncSelection empties and refills selection_. The masked rows are needed at the end, where
    // losing a masked layer from the selection calls for a render just as gaining one does.
    const bool activeWasSelected = InList(selection_, activeRow_.Get());
    VoLayerViewItemList masked;
    for (const auto& r : selection_)
        if (r && r->LayerRef() && r->LayerRef()->IsSelected() && r->LayerRef()->GetMaskImage())
            masked.push_back(r);
    bool result = false;
    CancelMouseDown();
    dragArmed_ = false;
    dragMoved_ = false;
    windowDrag_ = false;
    VoDocumentView* view = VoDocumentView::GetActive();
    if (view) view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    VoLayerManager* root = ActiveRoot();
    VoLayerPtr layer = row ? row->LayerRef() : nullptr;
    if (row) {
        if (layer && layer->IsSelected()) {
            if (extend)
                layer->SetSelected(false);
            else
                result = true;
        } else {
            if (root)
                root->SelectLayer(layer.Get(), !extend);
            else if (layer)
                layer->SetSelected(true);
            if (announce) AnnounceActive(layer.Get(), true);
        }
    } else if (announce) {
        VoActionHandler::Get().SendActionFrom(this, activelayer_msg::kChanged, nullptr);
    }
    SyncSelection(!row);
    if (extend) {
        result = false;
        // After an extending choice the active row is the first selected one. With A and B
        // selected and A active, toggling A off leaves B, which becomes active; with only B
        // selected, adding A above it makes A active.
        if (!InList(selection_, activeRow_.Get()) && root) root->SetActiveFlag(nullptr, true);
        if (!selection_.empty()) {
            VoLayerViewItemPtr first = selection_.front();
            if (root) root->SetActiveFlag(first->LayerRef().Get(), true);
            if (activeRow_ && activeRow_ != first) activeRow_->SetActiveFlag(false);
            activeRow_ = first;
            first->SetActiveFlag(true);
        }
    } else if (activeWasSelected) {
        // A plain choice moves the active flag only when the old active row was part of the
        // selection. An active row outside it stays active, and without an active row none is set
        // here.
        if (activeRow_) activeRow_->SetActiveFlag(false);
        if (root) root->SetActiveFlag(layer.Get(), true);
        activeRow_ = row;
        if (activeRow_) activeRow_->SetActiveFlag(true);
    }
    if (sortOrder_ != 1) result = false;
    SendInt32(this, edit_msg::kSelectionChanged);
    if (selection_.empty()) AnnounceActive(nullptr, true);
    if (view) view->SetNeedsRender(false);
    RefreshActions();
    if ((layer && layer->GetMaskImage()) || !masked.empty())
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
    return result;
}

// Choosing the active row again leaves no row active. Otherwise the old row's flag is cleared
// before the new one is set, and the document's layer manager is told each time, so that row and
// layer agree.
void VoLayerView::ToggleActiveRow(const VoLayerViewItemPtr& row) {
    if (!row) return;
    VoLayerManager* root = ActiveRoot();
    if (row == activeRow_) {
        row->SetActiveFlag(false);
        if (root) root->SetActiveFlag(nullptr, true);
        activeRow_ = nullptr;
        return;
    }
    if (activeRow_) activeRow_->SetActiveFlag(false);
    if (root) root->SetActiveFlag(row->LayerRef().Get(), true);
    activeRow_ = row;
    row->SetActiveFlag(true);
}

// The list is rebuilt from the top, each row before its children, so it ends in row order and not
// in the order of the clicks. Deselecting leaves it empty and sends the deselect action.
void VoLayerView::SyncSelection(bool deselect) {
    selection_.clear();
    for (const auto& row : VoLayerViewItemList(rows_))
        SyncRowSelection(deselect, row.Get());
    if (deselect) SendInt32(this, edit_msg::kDeselected);
}

void VoLayerView::SyncRowSelection(bool deselect, VoLayerViewItem* row) {
    if (!row) return;
    VoLayerPtr layer = row->LayerRef();
    if (deselect) {
        row->SetLayerSelected(false);
    } else {
        const bool selected = layer && layer->IsSelected();
        row->SetLayerSelected(selected);
        if (selected) {
            VoLayerViewItemPtr held;
            held = row;
            selection_.push_back(held);
        }
    }
    for (const auto& child : VoLayerViewItemList(row->ChildItemsRef()))
        SyncRowSelection(deselect, child.Get());
}

VoLayer* VoLayerView::GetActiveEffectLayer() const {
    VoLayerManager* root = ActiveRoot();
    return root ? root->GetActiveEffectLayer() : nullptr;
}

// A null layer is refused at once, as it would otherwise match a row that has no layer. Each row
// is compared first and its children next.
VoLayerViewItemPtr VoLayerView::FindRowForLayer(const VoLayer* layer) const {
    if (!layer) return nullptr;
    for (const auto& row : rows_) {
        if (!row) continue;
        if (row->LayerRef().Get() == layer) return row;
        if (VoLayerViewItemPtr* slot = row->FindChildItemSlot(layer)) return *slot;
    }
    return nullptr;
}

// Walks a copy of the list, so that removing child items can't disturb the loop.
void VoLayerView::ReleaseRows() {
    for (const auto& row : VoLayerViewItemList(rows_))
        if (row) row->RemoveAllChildItems();
    rows_.clear();
}

void VoLayerView::ClearRows() {
    ReleaseRows();
}

// --- dragging

void VoLayerView::BeginRowDrag() {
    // With nothing selected the mouse is still captured and the drag armed; only the marking of
    // layers is skipped.
    CaptureMouse();
    dragArmed_ = true;
    dragMoved_ = false;
    windowDrag_ = false;
    if (selection_.empty()) return;
    if (VoLayerManager* root = ActiveRoot()) {
        if (VoLayerPtr first = selection_.front()->LayerRef()) root->DirtyLayersAbove(first.Get());
        if (VoLayerPtr last = selection_.back()->LayerRef()) root->DirtyLayersAbove(last.Get());
    }
}

void VoLayerView::OnMouseMove(const CP_Point& p) {
    if (dragArmed_) {
        OnDragOver(p);
        return;
    }
    VoView::OnMouseMove(p);
}

bool VoLayerView::InsertionPointAt(const CP_Point& p, CP_Point& point) const {
    // The point (0, 0) stands both for the top of the palette and for no row found, so callers
    // need the result to tell them apart.
    point = CP_Point(0, 0);
    if (p.v <= 0) return true;
    for (size_t i = FirstDropRow(); i < rows_.size(); ++i) {
        const VoLayerViewItemPtr& row = rows_[i];
        if (!row) continue;
        // The hit test wants the point in the row's own coordinates, while the insertion point is
        // asked for with the palette's.
        const VoPoint local = row->ParentToLocal(VoPoint(p.h, p.v));
        if (!row->ContainsPoint(CP_Point(int16_t(local.x), int16_t(local.y)), true)) continue;
        row->GetInsertionPoint(point, p);
        return true;
    }
    return false;
}

void VoLayerView::OnDragOver(const CP_Point& p) {
    // A press at (50, 50) moved to (53, 47) is still a click; (54, 50) starts the drag. Once
    // dragMoved_ is set this test no longer applies, so coming back to the start doesn't end the
    // drag.
    if (!dragMoved_ && std::abs(p.h - dragOrigin_.h) <= 3 && std::abs(p.v - dragOrigin_.v) <= 3) return;
    // Once the window carries the drag, the insertion line is drawn by DragHook.
    if (!dragMoved_ && StartIconDrag()) {
        dragMoved_ = true;
        return;
    }
    CP_Point point(0, 0);
    const bool found = InsertionPointAt(p, point);
    // Draws only when the insertion point changes. Redraw comes first to wipe the old line, then
    // the new one goes straight into the buffer.
    if (point != insertion_) {
        Redraw();
        if (found)
            if (VoImage* buffer = GetOffscreen()) {
                const PxRgba64 black(0, 0, 0, 65535);
                const int32_t y = point.v;
                // At height 40 the line runs across the whole width, with a short mark at the left
                // edge from 40 up to 35.
                buffer->DrawLine(VoPoint(0, y), VoPoint(GetWidth(), y), black, 0, false, nullptr, 0);
                buffer->DrawLine(VoPoint(0, y), VoPoint(0, y - 5), black, 0, false, nullptr, 0);
            }
        // Invalidated above the palette: its own invalidation would rebuild the buffer without the line.
        FlushRectToParent(CP_Rect(0, 0, GetWidth() - 1, GetHeight() - 1));
        insertion_ = point;
    }
    dragMoved_ = true;
}

void VoLayerView::RefreshActions() {
    VoView::RefreshActions();
    // The opacity action is refreshed separately, and only while this view's action refresh is on.
    if (GetActionRefresh()) VoActionHandler::Get().Refresh(nullptr, effects_msg::kOpacity);
}

void VoLayerView::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    VoView::ParentResized(oldBounds, newBounds, redraw);
    // Sends the pair held in zeroType_ and zeroId_ after the base has applied the new bounds, so
    // its receivers see the palette already resized.
    SendResetAction();
}
