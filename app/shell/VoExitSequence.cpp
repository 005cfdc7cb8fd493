#include "app/shell/VoExitSequence.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/update/VoHTTPUpdater.h"
#include "app/update/VoUpdateProgressWindow.h"
#include "app/update/VoUpdateShared.h"
#include "os/MessageBox.h"
#include "os/Termination.h"
#include "platform/CP_M_Thread.h"

extern char** environ;

namespace {

InstallerSpawn gSpawn;

// Waits for the thread's end, serving what it asks of the UI thread meanwhile; the desktop ending the
// program ends the wait.
void WaitServing(CP_M_Thread& thread) {
    do {
        ServeUiRequests();
    } while (!thread.IsFinished() && !os::TerminationRequested());
    ServeUiRequests();
}

void Spawn(const std::string& path, const std::string& folder) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own, so that it outlives the program that started it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    posix_spawn(&child, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
}

}  // namespace

void SetInstallerSpawnForTesting(InstallerSpawn spawn) {
    gSpawn = std::move(spawn);
}

void SettleUpdater(bool listHeld) {
    CP_M_Thread* thread = UpdaterThread();
    if (!thread) return;
    // Ended by the desktop, the program neither starts the check nor waits for it.
    if (!listHeld && !os::TerminationRequested()) {
        int answer = os::IDYES;
        if (!thread->IsSuspended() && !thread->IsFinished()) {
            const VoUpdateShared shared = UpdateSharedSnapshot();
            answer =
                os::MessageBoxA(nullptr, shared.quitText.c_str(), shared.quitCaption.c_str(), os::MB_YESNO);
        }
        if (answer != os::IDNO) {
            if (thread->IsSuspended()) {
                if (auto* http = dynamic_cast<VoHTTPUpdater*>(thread)) {
                    http->TakeSettings();
                    SetUpdateProgressHook(UpdateProgressWindowHook());
                }
                thread->Resume();
            }
            WaitServing(*thread);
        }
    }
    // Asked to stop between its steps and in every progress report; a request it is waiting on is
    // withdrawn, so the join comes within a moment.
    thread->Kill();
    // What it asked for last (the bar taken down) is served, and a bar left over goes while the windows
    // still exist.
    ServeUiRequests();
    SetUpdateProgressHook(nullptr);
}

void StartPendingInstaller(bool listHeld) {
    if (listHeld) return;
    const VoUpdateShared shared = UpdateSharedSnapshot();
    if (!shared.pending || shared.installerPath.empty()) return;
    if (gSpawn)
        gSpawn(shared.installerPath, shared.installerFolder);
    else
        Spawn(shared.installerPath, shared.installerFolder);
}
