/*
 * Closes a tool bar by passing the bound view to the application window's floating window release;
 * the other actions have empty bodies.
 */
#include "ui/actions/VoToolActions.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoSetDoubleClickAction)
VO_REGISTER_CLASS(VoSetAutoActiveAction)
VO_REGISTER_CLASS(VoSetSwapActiveAction)
VO_REGISTER_CLASS(VoCloseToolBarAction)

void VoCloseToolBarAction::Act(VoView& target, VoActionData*, bool) {
    VoGlobals* globals = VoGlobals::Get();
    VOAppWindow* app = globals ? globals->GetAppWindow() : nullptr;
    // Without globals or an application window the view is left as it is.
    if (!app) return;
    VoSmartPtr<VoView> window;
    // The smart pointer refers to the view during the release call.
    window = &target;
    app->ReleaseFloatingWindow(window);
}

void VoSetDoubleClickAction::Act(VoView&, VoActionData*, bool) {}
void VoSetAutoActiveAction::Act(VoView&, VoActionData*, bool) {}
void VoSetSwapActiveAction::Act(VoView&, VoActionData*, bool) {}
