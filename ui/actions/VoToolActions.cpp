#include "ui/actions/VoToolActions.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoSetDoubleClickAction)
VO_REGISTER_CLASS(VoSetAutoActiveAction)
VO_REGISTER_CLASS(VoSetSwapActiveAction)
VO_REGISTER_CLASS(VoCloseToolBarAction)
VO_REGISTER_CLASS(VoCloseAllToolBarAction)

void VoCloseToolBarAction::Act(VoView& target, VoActionData*, bool) {
    VoGlobals* globals = VoGlobals::Get();
    VOAppWindow* app = globals ? globals->GetAppWindow() : nullptr;
    if (!app) return;
    VoSmartPtr<VoView> window;
    window = &target;
    app->ReleaseFloatingWindow(window);
}

void VoCloseAllToolBarAction::Act(VoView& target, VoActionData*, bool) {
    if (auto* tool = dynamic_cast<VoToolBarOwner*>(&target)) tool->HideToolBar();
}

void VoSetDoubleClickAction::Act(VoView&, VoActionData*, bool) {}
void VoSetAutoActiveAction::Act(VoView&, VoActionData*, bool) {}
void VoSetSwapActiveAction::Act(VoView&, VoActionData*, bool) {}

void VoToolResetCreateAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (tool_) tool_->SetToolBarShown(false);
}

void VoToolActivationAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (sender && sender == ignoredSender_) return;
    auto* activation = dynamic_cast<VoToolActivationActionData*>(data);
    if (!activation || !documentView_) return;
    documentView_->SetCurrentTool(activation->GetTool(), activation->GetActive());
}

VoSmartPtr<VoActionData> VoToolActivationAction::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoToolActivationActionData(nullptr, true, true));
}
