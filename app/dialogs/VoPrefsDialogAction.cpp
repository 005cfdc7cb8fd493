/*
 * Opens dialogs read from interface files, with one fixed course in Execute: read the window, run
 * the hook, push and show. The subclasses change which file is read and, for the information
 * window, what is sent before it shows. SendAboutWindowOpened is a free function, so code that
 * opens that window by another route can send the same messages.
 */
#include "app/dialogs/VoPrefsDialogAction.h"

#include "app/dialogs/VoDialogWindows.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoPrefsDialogAction)
VO_REGISTER_CLASS(VoAboutDialogAction)
VO_REGISTER_CLASS(VoThankEggAction)

void VoPrefsDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoModalWin> window = ReadWindow();
    if (!window) return;
    // The hook runs only once a window is there, so a failed read sends no messages.
    BeforeShowing();
    PushAndShowDialog(*window);
}

VoSmartPtr<VoModalWin> VoPrefsDialogAction::ReadWindow() const {
    // An empty name gives a file of the extension alone, which is not there.
    return ReadNamedDialog(path_.Get());
}

VoSmartPtr<VoModalWin> VoAboutDialogAction::ReadWindow() const {
    return ReadPreferenceDialog(FourCC("Abox"));
}

void VoAboutDialogAction::BeforeShowing() {
    SendAboutWindowOpened();
}

VoSmartPtr<VoModalWin> VoThankEggAction::ReadWindow() const {
    return ReadPreferenceDialog(FourCC("tnKb"));
}

void SendAboutWindowOpened() {
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    handler.SendAction(about_msg::kOpened, zero.Get());
    VoGlobals* g = VoGlobals::Get();
    // No settings, no 'LngA' or one of another type all count as false.
    auto* language = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("LngA"))) : nullptr;
    if (language && language->GetValue()) {
        VoSmartPtr<VoActionData> again(new VoInt32ActionData(0, true));
        handler.SendAction(about_msg::kOpenedFlipped, again.Get());
    }
}
