/*
 * Opens a tool bar by name from its interface file, shows its view and lists it once among the
 * application window's floating windows.
 */
#include "ui/windows/VoToolBarWindow.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "os/Debug.h"
#include "ui/windows/VoInterfaceLoading.h"

VoSmartPtr<VoView> OpenToolBar(const VoString& name) {
    if (name.empty()) return nullptr;
    // A separator, a drive colon or ".." could lead the joined path elsewhere, so "..\Main" is
    // refused before any file is read.
    if (name.find_first_of("\\/:") != VoString::npos || name.find("..") != VoString::npos) {
        os::OutputDebugStringA(
            ("Orvelle: tool bar name \"" + name + "\" refused: it leaves the tool-bar folder").c_str());
        return nullptr;
    }
    const VoString path = kToolBarStylesPath + name + kInterfaceFileExtension;
    VoSmartPtr<VoView> bar(LoadInterfaceView(path.c_str()));
    if (bar) ShowAsFloatingWindow(bar);
    return bar;
}

void ShowAsFloatingWindow(const VoSmartPtr<VoView>& view) {
    if (!view) return;
    view->Show(true);
    VOAppWindow* app = VOMainWindow::GetAppWindowOfModule();
    if (!app) app = SettingsAppWindow();
    if (!app) return;
    const auto& floating = app->FloatingWindows();
    // A window root is already in the list by now, and adding it again would list it twice.
    const bool listed = std::any_of(floating.begin(), floating.end(),
                                    [&](const VoSmartPtr<VoView>& w) { return w.Get() == view.Get(); });
    if (!listed) app->AddFloatingWindow(view);
}
