// The application shell's start: the settings beside the program, the application window that the
// 'APPS' preference names, and the answer to that window's closing.
#pragma once

#include <memory>
#include <vector>

#include "core/actions/VoAction.h"
#include "core/idle/VoIdleItem.h"
#include "core/paths/VoPathFunctions.h"
#include "platform/CP_Application.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoToolTipWin.h"

// Reads the preferences under the base folder as the primary settings and loads the skin, the strings
// and the text links they name. A preference file that is missing or does not read whole is replaced by
// the shipped one (the next save writes it); a damaged one is first kept beside it under a new name, and
// notice (when given) gets the message that names both. A read-only start (one that never saves) leaves
// every file as it is. False when no preferences can be read.
bool LoadProgramSettings(const VoString& baseFolder, VoString* notice = nullptr, bool readOnly = false);

// Takes the settings the update check needs and starts its thread, once.
void StartUpdater();

// Holds the splash window until its time is up, then lets it go.
class VoSplashIdleItem : public VoIdleItem {
public:
    // About one and a half seconds of ticks.
    static constexpr uint32_t kSplashTicks = 90;
    explicit VoSplashIdleItem(VoView* splash);
    void Fire() override;
    VoView* GetSplash() const { return splash_.Get(); }

private:
    VoSmartPtr<VoView> splash_;
};

class MaskVO;
class VOHost;
class VoProxy;

class VoShellApplication : public CP_Application {
public:
    VoShellApplication();
    ~VoShellApplication() override;

    // Shows the splash, reads the 'APPS' window and shows it, then loads the tool-tip window; without an
    // application window the program quits at once. The splash goes once its time is up.
    void StartUp() override;
    // Every quit (the menu, its key, the window's close box) first closes the open documents, each
    // asking about unsaved changes; a cancel keeps the program and its documents as they were. In host
    // mode the hand-back question decides instead (return / discard / stay); a "stay" holds for every
    // further quit attempt of the same event.
    bool AttemptQuit() override;
    // Serves the update thread's requests before each event.
    bool GetNextEvent(CP_Event& event) override;
    // Drops the application window; the program's last step before the platform stops.
    void CloseDown();
    VOAppWindow* GetAppWindow() const;
    VoToolTipWin* GetToolTipWindow() const { return toolTip_.Get(); }
    // The main window's column of the active effect's panel ('EFPW'); null when the window has none.
    VoView* GetEffectPanel() const { return effectPanel_.Get(); }
    VoSplashIdleItem* GetSplashItem() const { return splashItem_.Get(); }
    // A picture file (native path) opened as a document at the first idle pass of the event loop, after
    // the splash has gone (its time cut short).
    void SetStartPicture(const VoString& nativePath) { startPictures_.assign(1, nativePath); }
    const VoString& GetStartPicture() const;
    // Interface files (native paths) whose root is a layer, each added on top of the start picture's
    // document, in the order given.
    void AddStartLayerFile(const VoString& nativePath) { startLayers_.push_back(nativePath); }
    // A file named on the command line: an interface file (".iqu") is a layer file, anything else a
    // picture or document that opens as a document of its own, in the order given.
    void AddStartFile(const VoString& nativePath);
    // A dropped picture or document opens as a document; a dropped layer file joins the shown one.
    bool OpenDroppedFile(const CP_FileSpec& spec) override;
    // The host application object of the run (not owned); none in tests that start the shell alone.
    void SetHost(VOHost* host) { host_ = host; }
    VOHost* GetHost() const { return host_; }

    // Whether the start ended without windows: the program quits at once and fails.
    bool StartFailed() const { return startFailed_; }

    MaskVO* GetMaskVO() const { return maskVO_.get(); }
    // Every main window the 'APPS' file opened, in its order.
    const std::vector<VoSmartPtr<VoView>>& GetStartWindows() const { return windows_; }

private:
    // Opens the main windows of the 'APPS' file, each with its start actions; false without any.
    bool OpenStartWindows();
    // The start picture and its layer files, once; the splash goes first.
    void OpenStartFiles();
    // Hides the splash now if it is still up, whatever is left of its time.
    void EndSplash();
    void OpenStartPicture();
    void AddStartLayers();
    // Adds the layer of an interface file (internal path) to the shown document; false when none.
    bool AddLayerFile(const VoString& path);

    VoSmartPtr<VoView> window_;
    std::vector<VoSmartPtr<VoView>> windows_;
    std::unique_ptr<MaskVO> maskVO_;
    VoSmartPtr<VoProxy> proxy_;
    VoSmartPtr<VoToolTipWin> toolTip_;
    VoSmartPtr<VoView> effectPanel_;
    VoSmartPtr<VoSplashIdleItem> splashItem_;
    bool startFailed_ = false;
    VoSmartPtr<VoIdleItem> startItem_;
    VoSmartPtr<VoAction> quitAction_;
    VOHost* host_ = nullptr;
    bool stayed_ = false;
    std::vector<VoString> startPictures_;
    std::vector<VoString> startLayers_;
};
