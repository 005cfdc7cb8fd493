#include "ui/controls/effecttab/VoEffectTabView.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/effecttab/VoEffectToolBars.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/SmartCastToView.h"
#include "ui/views/VoDeferredRebuilds.h"

VO_REGISTER_CLASS(VoEffectTabView)

namespace {

// The effect layers take only views as panels once the toolkit is there.
void InstallPanelCheck(bool start) {
    if (start)
        VoEffectLayer::SetPanelCheck([](const VoStreamable& s) { return dynamic_cast<const VoView*>(&s); });
}
const ModuleInit::AddToMain kPanelCheck(&InstallPanelCheck);

// Drawing resumes and action refreshes come back on, also when a panel's code throws.
struct DrawingSuspension {
    DrawingSuspension() { VoView::SuspendDrawing(); }
    ~DrawingSuspension() {
        if (VoView::IsDrawingSuspended()) VoView::ClearDrawingSuspension();
    }
};
struct NoActionRefresh {
    NoActionRefresh() { VoView::SetActionRefresh(false); }
    ~NoActionRefresh() { VoView::SetActionRefresh(true); }
};

}  // namespace

// ---- the action

VoEffectTabAction::~VoEffectTabAction() {
    if (current_) current_->DisconnectControls();
}

void VoEffectTabAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoEffectTabView& view = *view_;
    const VoSmartPtr<VoEffectLayer> previous = current_;
    if (current_) current_->DisconnectControls();
    if (VoSmartPtr<VoView> panel = view.panel_) {
        panel->OnDetached();
        view.RemoveSubView(panel.Get());
        view.panel_ = nullptr;
    }
    current_ = nullptr;
    // No active layer (none, or a payload of another kind, reported) leaves the tab empty.
    VoLayerActiveActionData* active = nullptr;
    TakeOptional<VoLayerActiveActionData>(type, id, data, [&](VoLayerActiveActionData& a) { active = &a; });
    if (!active) {
        if (previous) ShowEffectToolBar(nullptr);
        return;
    }

    VoSmartPtr<VoEffectLayer> effect;
    {
        DrawingSuspension suspended;
        // Resuming refreshes a shown tab whole: what the panel's controls redraw before then is left to
        // that refresh.
        if (view.IsVisible()) VoDeferRebuildsUnder(&view);
        effect = dynamic_cast<VoEffectLayer*>(active->GetLayer().Get());
        if (effect) {
            effect->BuildControls(active->GetDocumentView(), effect.Get());
            VoSmartPtr<VoStreamable> loaded;
            effect->LoadPanelSkin(loaded);
            view.panel_ = SmartCastToView(loaded);
            if (VoSmartPtr<VoView> panel = view.panel_) {
                {
                    NoActionRefresh quiet;
                    view.AddSubView(panel, false);
                }
                if (!panel->IsVisible()) panel->Show(false);
                current_ = effect;
                effect->PanelShown();
                effect->RefreshControls();
            } else {
                // Links built for a panel that never came would keep the effect listening.
                effect->DisconnectControls();
            }
        }
        // A hidden tab is rebuilt here; a shown one once drawing runs again.
        if (!view.IsVisible()) view.Refresh(true);
        VoView::ResumeDrawing(nullptr);
    }
    // Told once drawing runs again: the window around the panel fits itself to it and draws whole, its
    // preset strip too, where a window shown while drawing was held kept the pixels of what lay under it.
    // Drawing whole, it draws the tab: the tab refreshes itself only when nothing did.
    view.refreshed_ = false;
    if (current_) VoActionHandler::Get().SendAction(effecttab_msg::kPanelShown, nullptr);
    if (!view.refreshed_ && view.IsVisible()) view.Refresh(true);
    // The tools come with the panel, and go with it.
    if (current_ != previous) ShowEffectToolBar(current_.Get());
    if (effect && active->GetRerender()) effect->ScheduleRerender();
}

// ---- the view

VoEffectTabView::VoEffectTabView() : action_(new VoEffectTabAction(this)) {
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(action_), this, activelayer_msg::kChanged);
}

VoEffectTabView::~VoEffectTabView() {
    VoActionHandler::Get().RemoveRecipient(this, activelayer_msg::kChanged);
    action_ = nullptr;
    panel_ = nullptr;
}

VoView* VoEffectTabView::Clone() {
    auto* copy = new VoEffectTabView();
    copy->CopyViewPart(*this);
    copy->panel_ = panel_;
    return copy;
}

void VoEffectTabView::Refresh(bool invalidate) {
    refreshed_ = true;
    VoView::Refresh(invalidate);
}

bool VoEffectTabView::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (id != kReattachID) return false;
    OnAttached();
    // A true boolean also refreshes the tab whole; none reattaches only.
    TakeOptional<VoBoolActionData>(type, id, data, [&](VoBoolActionData& flag) {
        if (flag.GetBool()) Refresh(true);
    });
    RunPostBehaviors();
    return true;
}
