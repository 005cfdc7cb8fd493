// The end of every run: the update thread is settled before the stop lists, and the installer an
// update left waiting is started once the settings are gone.
#pragma once

#include <functional>
#include <string>

// With no stored effect list held (a normal run, or a host run that handed nothing back), a running
// update is the user's to wait for: asked once, Yes waits (serving the thread's requests), No does not;
// a thread never started is started and waited for unless the answer was No. In every run the thread
// is then asked to stop and joined.
void SettleUpdater(bool listHeld);
// With no stored effect list held and an update pending, starts the installer: its own path as the
// only argument, the Updates folder as its working folder, no shell, not waited for.
void StartPendingInstaller(bool listHeld);

// Tests record the start instead of spawning: path and working folder.
using InstallerSpawn = std::function<void(const std::string& path, const std::string& folder)>;
void SetInstallerSpawnForTesting(InstallerSpawn spawn);
