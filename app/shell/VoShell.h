// The application shell's start: the settings beside the program, the application window that the
// 'APPS' preference names, and the answer to that window's closing.
#pragma once

#include "core/actions/VoAction.h"
#include "platform/CP_Application.h"
#include "ui/windows/VOAppWindow.h"

// The folder of the program, internal form, ending in '\'.
VoString ProgramFolder();
// Reads the preferences under the base folder as the primary settings and loads the skin, the strings
// and the text links they name. False when the preferences cannot be read.
bool LoadProgramSettings(const VoString& baseFolder);

class VoShellApplication : public CP_Application {
public:
    VoShellApplication();
    ~VoShellApplication() override;

    // Reads the 'APPS' window and shows it; without one the program quits at once.
    void StartUp() override;
    // Drops the application window; the program's last step before the platform stops.
    void CloseDown();
    VOAppWindow* GetAppWindow() const;
    // A picture file (native path) opened as a document once the window is up.
    void SetStartPicture(const VoString& nativePath) { startPicture_ = nativePath; }

private:
    void OpenStartPicture();

    VoSmartPtr<VoView> window_;
    VoSmartPtr<VoAction> quitAction_;
    VoString startPicture_;
};
