/*
 * Two broadcast messages drive this column, both registered in the constructor under the column's
 * own address and removed under it in the destructor. The panel notice leads to FitToPanel, which
 * sizes the tab and, if the column was hidden, narrows the neighbouring views before showing it.
 * An active layer that is not an effect leads to Close, which hides the column and undoes the
 * narrowing. narrowed_ links the two halves: Narrow records what it took from each view and Widen
 * gives back exactly that.
 */
#include "ui/controls/effecttab/VoEffectPanelColumn.h"

#include <algorithm>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/messages/UiMessages.h"
#include "ui/scroll/VoScrollerView.h"

VO_REGISTER_CLASS(VoEffectPanelColumn)

namespace {

CP_Size Size(int32_t w, int32_t h) {
    return CP_Size{static_cast<int16_t>(w), static_cast<int16_t>(h)};
}

// Depth-first search: a child is tested before its own descendants, so a tab nested inside a
// scroller is found too.
VoEffectTabView* FindTabBelow(const VoView& view) {
    for (const auto& child : view.SubViews()) {
        if (!child) continue;
        if (auto* tab = dynamic_cast<VoEffectTabView*>(child.Get())) return tab;
        if (VoEffectTabView* tab = FindTabBelow(*child)) return tab;
    }
    return nullptr;
}

}  // namespace

void VoEffectPanelColumnAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    if (type == effecttab_msg::kPanelShown.type) {
        column_->FitToPanel();
        return;
    }
    // An effect layer brings its panel (and the notice above) itself.
    // No active layer closes the column too.
    VoSmartPtr<VoLayer> layer;
    // With no usable payload the layer stays null, the cast below gives null as well, and the
    // column closes.
    TakeOptional<VoLayerActiveActionData>(
        type, id, data, [&](VoLayerActiveActionData& active) { layer = active.GetLayer(); });
    if (!dynamic_cast<VoEffectLayer*>(layer.Get())) column_->Close();
}

VoEffectPanelColumn::VoEffectPanelColumn() : action_(new VoEffectPanelColumnAction(this)) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, effecttab_msg::kPanelShown);
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, activelayer_msg::kChanged);
}

VoEffectPanelColumn::~VoEffectPanelColumn() {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(this, effecttab_msg::kPanelShown);
    handler.RemoveRecipient(this, activelayer_msg::kChanged);
    action_ = nullptr;
}

// The constructor gives the copy its own action and registrations. narrowed_ is left empty, since
// its entries belong to the original's showing.
VoView* VoEffectPanelColumn::Clone() {
    auto* copy = new VoEffectPanelColumn();
    copy->CopyViewPart(*this);
    copy->gap_ = gap_;
    return copy;
}

VoEffectTabView* VoEffectPanelColumn::FindTab() const {
    return FindTabBelow(*this);
}

VoScrollerView* VoEffectPanelColumn::FindScroller() const {
    VoEffectTabView* tab = FindTab();
    // Only the tab's direct parent counts; a scroller further up gives null, and FitToPanel then
    // skips the rewind.
    return tab ? dynamic_cast<VoScrollerView*>(tab->GetParent()) : nullptr;
}

void VoEffectPanelColumn::FitToPanel() {
    VoEffectTabView* tab = FindTab();
    VoView* panel = tab ? tab->GetPanel() : nullptr;
    if (!panel) {
        Close();
        return;
    }
    // The area is as large as the panel; the scroller shows what of it the column's height allows.
    tab->SetSize(Size(panel->GetWidth(), panel->GetHeight()), false, false);
    tab->SetPosition(VoPoint(0, 0), false);
    if (VoScrollerView* scroller = FindScroller()) scroller->Rewind();
    // Narrowing happens only on the change from hidden to shown. A second panel arriving while the
    // column is up would otherwise take the room from the neighbours again.
    if (!IsShownFlag()) {
        Narrow();
        Show(false);
    }
    Refresh(true);
}

void VoEffectPanelColumn::Close() {
    if (!IsShownFlag()) return;
    Hide(true);
    Widen();
}

void VoEffectPanelColumn::Narrow() {
    VoView* parent = GetParent();
    if (!parent) return;
    // Left edges and the first column and row past each view.
    const VoPoint at = GetPosition();
    // With the column at x 600 and a gap of 8, limit is 592. A view at x 100 and 550 wide ends at
    // 650, so it loses 58 and becomes 492 wide, ending at 592.
    const int32_t top = at.y, bottom = at.y + GetHeight(), limit = at.x - gap_.Get();
    // The loop walks a copy of the list, so resizing and redrawing cannot disturb the iteration.
    for (const auto& child : VoViewList(parent->SubViews())) {
        if (!child || child.Get() == this) continue;
        const VoPoint p = child->GetPosition();
        const int32_t right = p.x + child->GetWidth();
        // Views standing left of the column in its rows whose right part it would cover.
        if (p.y >= bottom || p.y + child->GetHeight() <= top || p.x >= at.x || right <= limit) continue;
        const int32_t by = std::min<int32_t>(right - limit, child->GetWidth());
        child->SetSize(Size(child->GetWidth() - by, child->GetHeight()), true, true);
        // What it showed in the room it gave up (the gap too) goes.
        parent->RedrawRect(VoRect(right - by, p.y, right, p.y + child->GetHeight()), true);
        // The amount is stored, not the old width, so a resize made while the column is up
        // survives Widen.
        narrowed_.push_back({child, by});
    }
}

void VoEffectPanelColumn::Widen() {
    // The list is emptied before any view is resized, so a nested call finds nothing to widen
    // twice.
    std::vector<Narrowed> narrowed;
    narrowed.swap(narrowed_);
    for (const Narrowed& n : narrowed)
        n.view->SetSize(Size(n.view->GetWidth() + n.by, n.view->GetHeight()), true, true);
}
