// What the update thread shares with the UI thread: the exit's quit question, the installer to start at
// exit and whether an update waits for it, all under one lock; and the requests the thread hands to the
// UI thread (message boxes, the progress bar), which the event loop and the exit's wait both serve.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "core/VoTypes.h"

class CP_M_Thread;

struct VoUpdateShared {
    VoString quitText;
    VoString quitCaption;
    // Native paths: the shipped installer and the Updates folder it works in.
    std::string installerPath;
    std::string installerFolder;
    bool pending = false;
};

// A copy taken under the lock.
VoUpdateShared UpdateSharedSnapshot();
// Changes the shared state under the lock.
void ChangeUpdateShared(const std::function<void(VoUpdateShared&)>& change);

// The lock every preference access of the update thread takes; the UI thread takes it around the
// saves and look-ups it makes while the thread may run.
std::recursive_mutex& SettingsLock();

// The update thread the program starts and the exit settles; null when there is none.
CP_M_Thread* UpdaterThread();
// The program's own update thread, set once by the object itself.
void RegisterProgramUpdater(CP_M_Thread* thread);
// Replaces it (tests put a stand-in in; null restores the program's own).
void SetUpdaterThread(CP_M_Thread* thread);

// Work for the UI thread. Post runs the job on the UI thread and waits for it to be done, or returns
// false at once when stopped() turns true first (the job is then dropped unrun).
bool PostToUiThread(std::function<void()> job, const std::function<bool()>& stopped);
// Hands the job to the UI thread without waiting for it.
void PostToUiThreadLater(std::function<void()> job);
// Runs the jobs posted so far; on the UI thread.
void ServeUiRequests();
