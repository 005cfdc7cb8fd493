// The floating window that holds the effect panel area: hidden while no effect's panel is up, and, when
// a panel comes, sized to it (within the size it was read with) and shown. It keeps its right edge where it
// is, so the panel grows toward the document rather than off the application window, and stays inside that
// window.
#pragma once

#include "core/actions/VoAction.h"
#include "ui/windows/VoWin.h"

class VoEffectPanelWin;
class VoEffectTabView;

class VoEffectPanelWinAction : public VoAction {
public:
    VO_CLASS_NAME("VoEffectPanelWinAction")
    explicit VoEffectPanelWinAction(VoEffectPanelWin* window) : window_(window) {}
    // ('EFFC', 3): fits and shows; ('LAYA', 1) naming no effect layer: hides.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoEffectPanelWin* window_;  // the owner, not counted
};

class VoEffectPanelWin : public VoWin {
public:
    VO_CLASS_NAME("VoEffectPanelWin")

    VoEffectPanelWin();
    ~VoEffectPanelWin() override;
    VoView* Clone() override;

    // The first effect panel area among the window's views, or null.
    VoEffectTabView* FindTab() const;
    // The window and its area take the size of the area's panel (the area's offset kept as the margin
    // on every side), at most the size the window was read with, and the window is shown; without a
    // panel it is hidden.
    void FitToPanel();

private:
    VoSmartPtr<VoEffectPanelWinAction> action_;
    VoPoint largest_{0, 0};
};
