#include "app/shell/VoShell.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoPreExitActions.h"
#include "app/messages/AppMessages.h"
#include "app/shell/MaskVO.h"
#include "app/shell/VOHost.h"
#include "app/update/VoHTTPUpdater.h"
#include "app/update/VoUpdateProgressWindow.h"
#include "app/update/VoUpdateShared.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/idle/VoIdleList.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoReplaceFile.h"
#include "document/images/VoProxy.h"
#include "document/messages/DocumentMessages.h"
#include "os/DropFiles.h"
#include "os/FileMoves.h"
#include "os/Files.h"
#include "os/Handles.h"
#include "os/InstallLayout.h"
#include "os/MessageBox.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "os/Window.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_M_Thread.h"
#include "ui/messages/UiMessages.h"
#include "ui/skins/VoSkin.h"
#include "ui/views/VoView.h"
#include "ui/windows/VOMainWindow.h"

namespace {

constexpr VoID kAppWindowPath = FourCC("APPS");
constexpr VoID kEffectPanelID = FourCC("EFPW");  // the effect panel column of the main window

// ('FILE', 112): the application window was closed; the program ends.
class VoShellQuitAction : public VoAction {
public:
    VO_CLASS_NAME("VoShellQuitAction")
    explicit VoShellQuitAction(CP_Application* app) : app_(app) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {
        if (app_) app_->ObeyCommand(CP_M_Commander::kQuitCommand);
    }

private:
    CP_Application* app_;
};

// The layer an interface file (absolute internal path) holds as its root, or null.
VoSmartPtr<VoStreamable> ReadLayerFile(const VoString& path) {
    VoSmartPtr<VoStreamable> root;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        if (!stream.Exists()) return nullptr;
        stream.Open(os::GENERIC_READ);
        VoStreamerUI streamer;
        streamer.SetRootCheck(
            [](const VoStreamable& o) { return dynamic_cast<const VoLayer*>(&o) != nullptr; });
        streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        return nullptr;
    }
    return root;
}

// Opens the start files at the first idle pass, once the event loop runs.
class VoStartFilesIdleItem : public VoIdleItem {
public:
    explicit VoStartFilesIdleItem(std::function<void()> open)
        : VoIdleItem(0, CurrentTick()), open_(std::move(open)) {}
    bool IsReady(uint32_t) override { return true; }
    void Fire() override {
        if (auto open = std::exchange(open_, nullptr)) open();
    }

private:
    std::function<void()> open_;
};

}  // namespace

VoSplashIdleItem::VoSplashIdleItem(VoView* splash) : VoIdleItem(kSplashTicks, CurrentTick()) {
    splash_ = splash;
}

void VoSplashIdleItem::Fire() {
    if (!splash_) return;
    // The pointer resting over the splash makes it the view under the mouse, which holds it: let go.
    VoView* under = VoView::GetViewUnderMouse();
    if (under && splash_->ContainsView(under)) VoView::ClearViewUnderMouse();
    splash_->Hide(false);
    splash_ = nullptr;
}

namespace {

constexpr VoID kPrefsDamagedName = FourCC("PrfD");
constexpr VoID kPrefsKeptName = FourCC("PrfK");
// Where a build keeps the preference files as shipped, beside the program. Installed, the program's own
// folder is the shipped one seen through the user's: with the user's copy moved aside, the file's own
// path reads the shipped file.
constexpr const char* kShippedFolder = ".\\shipped-preferences\\";

// The file's name after its folder.
VoString LeafName(const VoString& path) {
    const size_t cut = path.find_last_of('\\');
    return cut == VoString::npos ? path : path.substr(cut + 1);
}

// Moves a damaged file aside, beside itself, to the first free name of "<name>.damaged",
// "<name>.damaged-2" ...; its bytes stay as they were and no file is replaced. The new name, or empty
// when it could not be moved.
VoString KeepDamagedFile(const VoString& path) {
    for (int n = 1; n < 1000; ++n) {
        const VoString kept = path + ".damaged" + (n == 1 ? VoString() : "-" + std::to_string(n));
        if (FileExists(kept)) continue;
        if (os::MoveFileExA(path.c_str(), kept.c_str(), 0)) return kept;
        if (os::GetLastError() != os::ERROR_ALREADY_EXISTS) return VoString();
    }
    return VoString();
}

struct DamagedPreferences {
    VoString path, kept;
};

// The settings of one preference file (full path): the file's own when it reads whole; else, when it is
// missing or damaged, the shipped file of the same name, which the next save writes in its place. A
// damaged file is first kept aside and noted in damaged. Null when neither reads.
VoGlobals* ReadPreferencesOrShipped(const VoString& path, const VoString& baseFolder, bool readOnly,
                                    std::vector<DamagedPreferences>& damaged) {
    // A run killed while it saved the preferences left its temporary file beside them.
    RemoveStaleReplacements(path);
    if (VoGlobals* settings = VoGlobals::ReadWholeFile(path)) return settings;
    if (FileExists(path) && readOnly) {
        // Left where it is, for the next run that saves to find and keep.
        damaged.push_back({path, VoString()});
    } else if (FileExists(path)) {
        damaged.push_back({path, KeepDamagedFile(path)});
        // Not moved aside: it must not be written over either.
        if (damaged.back().kept.empty()) return nullptr;
    }
    VoString shipped = kShippedFolder + LeafName(path);
    MakeFullPath(shipped, baseFolder);
    VoGlobals* settings = VoGlobals::ReadWholeFile(shipped);
    if (!settings && os::Installed() && !readOnly) settings = VoGlobals::ReadWholeFile(path);
    if (!settings) return nullptr;
    settings->GetFilePath() = path;
    if (!readOnly) settings->SetDirty();
    return settings;
}

}  // namespace

bool LoadProgramSettings(const VoString& baseFolder, VoString* notice, bool readOnly) {
    if (notice) notice->clear();
    VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
    MakeFullPath(path, baseFolder);
    std::vector<DamagedPreferences> damaged;
    // The files as the user finds them on the disk, one paragraph each.
    auto tell = [&](const VoString& damagedText, const VoString& keptText) {
        auto native = [](const VoString& internal) {
            std::string path;
            return os::ToNativePath(internal, path) ? VoString(path) : internal;
        };
        for (const DamagedPreferences& d : damaged) {
            const VoString text = damagedText + native(d.path) +
                                  (d.kept.empty() ? VoString() : "\n" + keptText + native(d.kept));
            std::fprintf(stderr, "%s\n", text.c_str());
            if (notice) *notice += (notice->empty() ? "" : "\n\n") + text;
        }
    };
    VoGlobals* settings = ReadPreferencesOrShipped(path, baseFolder, readOnly, damaged);
    if (!settings) {
        // No string table without settings.
        tell("The preferences file could not be read: ", "The damaged file is kept as: ");
        return false;
    }
    VoGlobals::SetPrimary(settings);
    settings->GetBaseFolder() = baseFolder;
    settings->GetFilePath() = path;
    // The second file the primary names, consulted after it and saved with it.
    VoGlobals::SetSecondary(nullptr);
    if (auto* second = dynamic_cast<VoPathPreference*>(settings->FindLocalPreference(FourCC("SECU")));
        second && !second->path.empty()) {
        VoString secondPath = second->path;
        MakeFullPath(secondPath, baseFolder);
        if (VoGlobals* secondary = ReadPreferencesOrShipped(secondPath, baseFolder, readOnly, damaged)) {
            secondary->GetFilePath() = second->path;
            secondary->GetBaseFolder() = baseFolder;
            VoGlobals::SetSecondary(secondary);
            // The primary's save writes the secondary.
            if (secondary->IsDirty()) settings->SetDirty();
        }
    }
    settings->LoadResources();
    BumpSkinStamp();
    tell(settings->GetString(kPrefsDamagedName), settings->GetString(kPrefsKeptName));
    return !settings->Registry().empty();
}

VoShellApplication::VoShellApplication() {
    quitAction_ = VoSmartPtr<VoAction>(new VoShellQuitAction(this));
    VoActionHandler::Get().AddRecipient(quitAction_, this, file_msg::kWindowClosed);
}

VoShellApplication::~VoShellApplication() {
    CloseDown();
    VoActionHandler::Get().RemoveRecipient(this, file_msg::kWindowClosed);
}

void VoShellApplication::StartUp() {
    // Until the user confirms a host-mode edit, nothing is handed back to the plug-in.
    VoGlobals* g = VoGlobals::Get();
    if (g) g->SetHostCancelled(true);
    maskVO_ = std::make_unique<MaskVO>(host_);
    // The splash shows while the rest of the interface is read, and goes once the windows are open.
    VoSmartPtr<VoView> splash(LoadInterfaceView(".\\Orvelle\\SplashScreen.iqu"));
    if (splash) {
        splash->Show(true);
        splash->Redraw();
        // Painted now: the message loop runs only once the rest is read, which on a slow start would leave
        // the splash an empty frame all that time.
        if (auto* frame = dynamic_cast<VOMainWindow*>(splash.Get()))
            os::UpdateWindow(frame->GetFrameWindow());
        // Start-up takes well under a second: the splash is kept up for its own time.
        splashItem_ = VoSmartPtr<VoSplashIdleItem>(new VoSplashIdleItem(splash.Get()));
    }
    // One proxy for the whole run: every picture opened is read through it, and the document made from
    // it keeps it for saving at full size. Its setting is kept with the preferences.
    if (!VoProxy::GetCurrent()) {
        proxy_ = VoSmartPtr<VoProxy>(new VoProxy());
        proxy_->SetEnabled(VoProxy::StoredSetting(IsHostMode()));
    }
    // In host mode the working picture comes from the plug-in through the host object.
    if (IsHostMode() && host_) VoProxy::GetCurrent()->SetHostSource(host_);
    if (!OpenStartWindows()) {
        // The splash stays on top of everything: the alert would be hidden under it.
        if (splashItem_) splashItem_->Fire();
        ShowAlert("The program's windows could not be read: it cannot start.", os::MB_ICONSTOP);
        startFailed_ = true;
        splashItem_ = nullptr;
        AttemptQuit();
        return;
    }
    toolTip_ = LoadToolTipWindow();
    // Without this column no effect's panel is shown and no effect's controls are linked: the tools
    // would get no shapes from the active effect.
    effectPanel_ = window_ ? window_->FindSubView(kEffectPanelID) : nullptr;
    // The splash's time runs from here, so that it is seen over the open window.
    if (splashItem_) {
        splashItem_->Restart();
        AddIdleItem(splashItem_.Get());
    }
    // The picture named on the command line opens once the event loop runs, with the splash gone: a
    // message box about it (a damaged file) would otherwise run its own loop under the topmost splash,
    // which takes the activation back from it each time the box is raised.
    if (!startPictures_.empty() || !startLayers_.empty()) {
        startItem_ = VoSmartPtr<VoIdleItem>(new VoStartFilesIdleItem([this] { OpenStartFiles(); }));
        AddIdleItem(startItem_.Get());
    }
    if (IsHostMode()) {
        maskVO_->NewDocumentFromHostPicture();
        VoSmartPtr<VoActionData> toggle(new VoBoolActionData(true, true));
        VoActionHandler::Get().SendActionFrom(this, transparency_msg::kToggleOutline, toggle.Get());
    }
    // On the first run the language chooser comes up over the open window; afterwards 'LAND' keeps it away.
    VoActionHandler::Get().SendFrom(this, shell_msg::kOfferLanguage);
    WorkOffDeletionList();
    // The program's own start (with its host object) lets the update check run beside the event loop.
    if (host_) StartUpdater();
}

bool VoShellApplication::OpenStartWindows() {
    const VoGlobals* g = VoGlobals::Get();
    auto* path = FindPathPreference(g, kAppWindowPath);
    VoSmartPtr<VoStream> stream = path ? OpenInterfaceStream(path->path) : VoSmartPtr<VoStream>();
    if (!stream) {
        std::fprintf(stderr, "The windows could not be read from %s\n",
                     path ? path->path.c_str() : "the 'APPS' preference (missing)");
        return false;
    }
    VoStreamerUI streamer;
    streamer.SetRootCheck([](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; });
    // One complete layout per read; the windows open in the order of the file.
    for (;;) {
        VoSmartPtr<VoStreamable> root;
        try {
            streamer.Read(*stream, root, VoEmptyStreamingInfo(), 0);
        } catch (const CP_BaseException&) {
            break;
        }
        auto* view = dynamic_cast<VoView*>(root.Get());
        if (!view) break;
        if (auto* frame = dynamic_cast<VOMainWindow*>(view)) {
            VoSmartPtr<VoView> held;
            held = frame;
            windows_.push_back(held);
            if (!window_ && dynamic_cast<VOAppWindow*>(frame)) window_ = held;
            frame->Show(true);
            // Pictures and documents dragged from a file manager open as documents.
            os::DragAcceptFiles(frame->GetFrameWindow(), os::TRUE);
            SendWindowStartActions(this);
            frame->Redraw();
        }
        if (stream->AtEnd()) break;
    }
    stream->EndRead();
    if (!window_ && !windows_.empty()) window_ = windows_.front();
    return !windows_.empty();
}

void VoShellApplication::OpenStartFiles() {
    startItem_ = nullptr;
    EndSplash();
    OpenStartPicture();
}

void VoShellApplication::EndSplash() {
    if (!splashItem_) return;
    RemoveIdleItem(splashItem_.Get());
    splashItem_->Fire();
}

const VoString& VoShellApplication::GetStartPicture() const {
    static const VoString none;
    return startPictures_.empty() ? none : startPictures_.front();
}

void VoShellApplication::AddStartFile(const VoString& nativePath) {
    if (nativePath.empty()) return;
    const std::string extension = std::filesystem::path(nativePath).extension().string();
    if (extension.size() == 4 && os::NamesEqualIgnoringCase(extension, ".iqu"))
        startLayers_.push_back(nativePath);
    else
        startPictures_.push_back(nativePath);
}

void VoShellApplication::OpenStartPicture() {
    if (!VoDocumentView::GetActive()) return;
    for (const VoString& native : startPictures_)
        maskVO_->OpenDocumentFile(
            os::FromNativePath(std::filesystem::absolute(native).lexically_normal().string()));
    AddStartLayers();
}

bool VoShellApplication::AddLayerFile(const VoString& path) {
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    VoSmartPtr<VoStreamable> root = document ? ReadLayerFile(path) : nullptr;
    auto* layer = dynamic_cast<VoLayer*>(root.Get());
    if (!layer) return false;
    document->Layers()->AppendSubLayer(layer);
    layer->SetDirty(true, true);
    return true;
}

void VoShellApplication::AddStartLayers() {
    if (startLayers_.empty()) return;
    bool added = false;
    for (const VoString& native : startLayers_) {
        if (AddLayerFile(os::FromNativePath(std::filesystem::absolute(native).string())))
            added = true;
        else
            std::fprintf(stderr, "No layer could be read from %s\n", native.c_str());
    }
    if (!added) return;
    // The palette shows the new layers; the document renders with them.
    VoActionHandler::Get().Send(layerview_msg::kRefresh);
    VoActionHandler::Get().SendAction(docview_msg::kRenderNow, nullptr);
}

bool VoShellApplication::OpenDroppedFile(const CP_FileSpec& spec) {
    const VoString path = spec.GetFullPath();
    if (path.empty() || !maskVO_ || !VoDocumentView::GetActive()) return false;
    const size_t dot = path.find_last_of(".\\");
    if (dot != VoString::npos && path[dot] == '.' && os::NamesEqualIgnoringCase(path.substr(dot), ".iqu")) {
        if (!AddLayerFile(path)) return false;
        VoActionHandler::Get().Send(layerview_msg::kRefresh);
        VoActionHandler::Get().SendAction(docview_msg::kRenderNow, nullptr);
        return true;
    }
    maskVO_->OpenDocumentFile(path);
    return true;
}

bool VoShellApplication::AttemptQuit() {
    // In host mode the hand-back question decides. One close asks to quit more than once (the closed
    // window's notice, then the window itself): a "stay" holds until the next event.
    if (stayed_) return false;
    if (maskVO_ && !maskVO_->MayEndHostRun()) {
        stayed_ = true;
        return false;
    }
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!IsHostMode() && view && !view->Documents().empty()) {
        VoPreExitAction preExit;
        preExit.SetTarget(view);
        preExit.Execute(this, file_msg::kWindowClosed.type, file_msg::kWindowClosed.id, nullptr);
        if (!view->Documents().empty()) return false;
    }
    return CP_Application::AttemptQuit();
}

void VoShellApplication::CloseDown() {
    // A splash still waiting for its time goes before the windows do, and start files not yet opened
    // stay closed.
    EndSplash();
    splashItem_ = nullptr;
    if (startItem_) {
        RemoveIdleItem(startItem_.Get());
        startItem_ = nullptr;
    }
    // Delayed jobs hold windows and views (a closed browser window until the next pass): they let go
    // while the platform that carries those windows is still there.
    if (VoGlobals* g = VoGlobals::Get()) g->GetIdleList().Clear();
    toolTip_ = nullptr;
    effectPanel_ = nullptr;
    window_ = nullptr;
    windows_.clear();
    // The views listed for idle time and tool tips (every tool button with a tip) would otherwise live on
    // to the end of the process, past the services their destructors still call.
    VoView::ClearIdleLists();
    maskVO_.reset();
    proxy_ = nullptr;
}

bool VoShellApplication::GetNextEvent(CP_Event& event) {
    stayed_ = false;
    // What the update thread asks of this thread: its message boxes and its progress bar, once the
    // splash is gone. A box shown under the topmost splash is hidden by it, and its own loop would keep
    // the splash's time from ever running out.
    if (!splashItem_ || !splashItem_->GetSplash()) ServeUiRequests();
    return CP_Application::GetNextEvent(event);
}

void StartUpdater() {
    CP_M_Thread* updater = UpdaterThread();
    if (!updater || !updater->IsSuspended()) return;
    // An installed program is its package's: it is never replaced behind the package manager's back.
    if (os::Installed()) {
        const VoGlobals* g = VoGlobals::Get();
        auto* automatic = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("BAUT"))) : nullptr;
        if (automatic && automatic->GetValue())
            ShowAlert(
                "Orvelle is installed as a package: its updates come with the package, through the "
                "system's package manager.",
                os::MB_ICONINFORMATION);
        return;
    }
    if (auto* http = dynamic_cast<VoHTTPUpdater*>(updater)) {
        http->TakeSettings();
        SetUpdateProgressHook(UpdateProgressWindowHook());
    }
    updater->Resume();
}

VOAppWindow* VoShellApplication::GetAppWindow() const {
    return dynamic_cast<VOAppWindow*>(window_.Get());
}
