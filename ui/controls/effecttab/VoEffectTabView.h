// The area of the main window that shows the active effect's panel. On ('LAYA', 1) it takes down the
// previous panel and disconnects its effect, lets the new effect build its control links and load its
// panel, shows that panel as its one child and has the effect refresh the panel's controls.
#pragma once

#include "core/actions/VoAction.h"
#include "ui/views/VoView.h"

class VoEffectLayer;
class VoEffectTabView;

class VoEffectTabAction : public VoAction {
public:
    VO_CLASS_NAME("VoEffectTabAction")
    explicit VoEffectTabAction(VoEffectTabView* view) : view_(view) {}
    // Disconnects the effect whose panel is shown.
    ~VoEffectTabAction() override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

    VoEffectLayer* GetCurrentLayer() const { return current_.Get(); }

private:
    VoEffectTabView* view_;  // the owner, not counted
    VoSmartPtr<VoEffectLayer> current_;
};

class VoEffectTabView : public VoView {
public:
    VO_CLASS_NAME("VoEffectTabView")

    // The interface-file action id that re-runs the attach handling.
    static constexpr int32_t kReattachID = 100;

    VoEffectTabView();
    ~VoEffectTabView() override;

    // Its own tab action and registration, the view members and the same panel.
    VoView* Clone() override;
    // Id 100: attach handling again, a refresh when the payload is a true boolean, the post-attach call.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // Also noted for the tab action: a holder that draws itself whole on the panel notice draws the tab.
    void Refresh(bool invalidate) override;

    VoView* GetPanel() const { return panel_.Get(); }
    VoEffectTabAction* GetTabAction() const { return action_.Get(); }

private:
    friend class VoEffectTabAction;

    VoSmartPtr<VoView> panel_;
    VoSmartPtr<VoEffectTabAction> action_;
    bool refreshed_ = false;
};
