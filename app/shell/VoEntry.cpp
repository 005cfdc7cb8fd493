#include "app/shell/VoEntry.h"

#include <cstdio>

#include "app/shell/VOHost.h"
#include "app/shell/VoExitSequence.h"
#include "app/shell/VoHostExchange.h"
#include "app/shell/VoProccessLastFilter.h"
#include "app/shell/VoShell.h"
#include "app/shell/VoStoredEffectList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayer.h"
#include "os/DisplaySdl.h"
#include "os/MessageBox.h"
#include "os/Termination.h"
#include "os/WindowMessages.h"
#include "platform/CP_Platform.h"

namespace {

constexpr VoID kConfirmedName = FourCC("9264");

// The user interface: the settings, the windows and the event loop; the windows are gone on return.
// False when the program could not start: neither the preferences nor the shipped ones could be read,
// or its windows could not (the user has been told).
bool RunUserInterface(VOHost& host) {
    // Before the display, which would take SIGTERM for a close request that a question can hold up.
    os::WatchTermination();
    os::StartDisplay();
    VoString notice;
    if (!LoadProgramSettings(ProgramFolder(), &notice)) {
        const VoString text = "The preferences could not be read: the program cannot start." +
                              (notice.empty() ? VoString() : "\n\n" + notice);
        os::MessageBoxA(nullptr, text.c_str(), "orvelle", os::MB_OK | os::MB_ICONHAND);
        return false;
    }
    // Damaged preferences kept aside: the user learns which, and where they are, before the windows.
    if (!notice.empty())
        os::MessageBoxA(nullptr, notice.c_str(), "orvelle", os::MB_OK | os::MB_ICONEXCLAMATION);
    VoShellApplication app;
    app.SetHost(&host);
    for (const VoString& file : host.GetCommandLine()) app.AddStartFile(file);
    app.Run();
    app.CloseDown();
    return !app.StartFailed();
}

// After a confirmed host run: the effect layers of the confirmed document become the stored list.
void CollectHostDocument() {
    VoGlobals* settings = VoGlobals::Get();
    if (!settings || settings->IsHostCancelled()) return;
    VoSmartPtr<VoStreamable> held;
    settings->GetHostDocument(held);
    auto* root = dynamic_cast<VoLayer*>(held.Get());
    if (!root) return;
    HostExchange().storedList = WriteStoredEffectList(*root);
    HostExchange().effectName = settings->GetString(kConfirmedName);
}

}  // namespace

void ReapplyStoredList() {
    // Applying reads the host's picture again, which replaces the exchange's list: this one is held
    // until it is rewound.
    const VoSmartPtr<VoMemoryStream> list = HostExchange().storedList;
    if (!list) return;
    const VoLayerList layers = ReadStoredEffectList(*list);
    ApplyStoredEffects(layers);
    list->SetPosition(0);
}

bool EndHostRun(bool cancelled, bool* answered) {
    bool written = true;
    if (!cancelled) {
        VoHostExchangeState& state = HostExchange();
        VoImagePtr picture = state.resultPicture, mask = state.resultMask;
        // No picture at all, neither a result nor the plug-in's: nothing was to be written.
        written = WriteHostImageFile(picture, mask) || !picture;
    }
    if (!WriteHostResultFlags()) {
        std::fprintf(stderr, "The done flag file %sFlg2.h could not be written: the plug-in is not told\n",
                     HostExchangeFolder().c_str());
        written = false;
    }
    if (answered) *answered = written;
    return bool(HostExchange().storedList);
}

bool EndHostInterfaceRun(bool* answered) {
    VoGlobals* settings = VoGlobals::Get();
    // No settings at all counts as not cancelled.
    const bool cancelled = settings && settings->IsHostCancelled();
    CollectHostDocument();
    return EndHostRun(cancelled, answered);
}

int OrvelleMain(int argc, char** argv) {
    ModuleInit::Prepare();
    ModuleInit::StartEarly();
    ModuleInit::RunAll();
    // The late list registers the effect prototypes that the menus, the palette and every stored layer
    // set look up by class.
    ModuleInit::StartLate();

    // The display is connected only by a run that opens windows: the re-application runs without one.
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    int status = 0;
    bool listHeld = false;
    {
        VOHostApp host;
        host.SetCommandLine(CommandLineFiles(argc, argv));
        // A killed earlier run may have left its half-written replacements of the exchange files.
        RemoveStaleExchangeFiles();
        SetHostMode(CheckHostFlagFile());
        if (!IsHostMode()) {
            if (RunUserInterface(host)) {
                if (VoGlobals* settings = VoGlobals::Get()) settings->Save();
            } else {
                status = 1;
            }
        } else {
            bool answered = true;
            VoImagePtr none, noMask;
            ReadHostImageFile(false, none, noMask);
            VoImagePtr incoming, incomingMask;
            if (!HostExchange().storedList) ReadHostImageFile(true, incoming, incomingMask);
            if (!HostExchange().refusedMaskClass.empty()) {
                // A mask the effects would read from the wrong bytes: the plug-in keeps its own file and
                // learns of the failure from the status.
                std::fprintf(stderr,
                             "The exchange file's mask is a %s, not a mask of bytes: nothing is done\n",
                             HostExchange().refusedMaskClass.c_str());
                listHeld = EndHostRun(true, &answered);
                answered = false;
            } else if (!HostExchange().storedList && !incoming) {
                // Nothing to edit and nothing to apply: the plug-in gets its own file back at once.
                std::fprintf(stderr, "The exchange file holds no picture: nothing to do\n");
                listHeld = EndHostRun(true, &answered);
            } else if (!HostExchange().storedList) {
                incoming = nullptr;
                incomingMask = nullptr;
                // A run that could not start hands nothing back (the edit was never confirmed) and fails.
                const bool started = RunUserInterface(host);
                if (VoGlobals* settings = VoGlobals::Get(); settings && started) settings->Save();
                listHeld = EndHostInterfaceRun(&answered);
                if (!started) answered = false;
            } else {
                // The preferences are read, never saved.
                LoadProgramSettings(ProgramFolder(), nullptr, true);
                ReapplyStoredList();
                listHeld = EndHostRun(false, &answered);
            }
            // The plug-in may read the status: a run whose answer did not reach the disk is a failure.
            if (!answered) status = 1;
        }
        SettleUpdater(listHeld);
        // The windows went with the run; the platform that carried them goes before the stop lists.
        CP_Platform::Stop();
        os::StopDisplay();
        ModuleInit::StopEarly();
        ModuleInit::StopMain();
        ModuleInit::StopLate();
        StartPendingInstaller(listHeld);
    }
    return status;
}
