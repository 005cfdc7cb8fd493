/*
 * Reads dialog windows from interface files and stacks them on the application window. The name
 * and preference readers both end in ReadModalWindow, which returns the window in a pointer the
 * caller must keep; PushDialog then passes the host a reference of its own.
 */
#include "app/dialogs/VoDialogWindows.h"

#include "core/catalog/VoCat.h"
#include "core/init/ModuleInit.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

VoSmartPtr<VoModalWin> ReadModalWindow(const VoString& path) {
    if (path.empty()) return nullptr;
    VoStreamable* root = LoadInterfaceRoot(
        path.c_str(), [](const VoStreamable& o) { return dynamic_cast<const VoModalWin*>(&o) != nullptr; });
    // The reader hands over the one reference of what it made.
    return VoSmartPtr<VoModalWin>(dynamic_cast<VoModalWin*>(root));
}

VoSmartPtr<VoModalWin> ReadNamedDialog(const VoString& name) {
    return ReadModalWindow(kDialogStylesPath + name + kInterfaceFileExtension);
}

VoSmartPtr<VoModalWin> ReadPreferenceDialog(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    auto* path = FindPathPreference(g, code);
    return path ? ReadModalWindow(path->path) : nullptr;
}

VOAppWindow* DialogHost() {
    // The window in the settings goes first; the module's own serves when there are no settings or
    // they hold no window.
    if (VoGlobals* g = VoGlobals::Get(); g && g->GetAppWindow()) return g->GetAppWindow();
    return VOMainWindow::GetAppWindowOfModule();
}

void PushDialog(VoModalWin& window) {
    VOAppWindow* app = DialogHost();
    if (!app) return;
    VoSmartPtr<VoView> held;
    held = &window;
    app->AddModalWindow(held, true);
}

void PushAndShowDialog(VoModalWin& window) {
    PushDialog(window);
    window.Show(true);
}
