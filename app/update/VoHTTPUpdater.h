// The update checker: once a run, a worker thread asks the update server for a newer version; on the
// user's yes it downloads the archives, accepts each only when its SHA-256 matches the signed digest
// file, unpacks them into the Updates folder (every entry checked to stay inside it), queues the files
// for the shipped installer and records the new version. It never touches the settings itself: what it
// needs is taken on the UI thread before it starts, and what it changes goes back as a UI request.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/VoTypes.h"
#include "platform/CP_M_Thread.h"

struct VoUpdateSettings {
    bool automatic = false;  // 'BAUT'
    VoString server;         // 'UPAT': the server part of the address, up to the update files' folder
    VoString installed;      // 'verS'
    // Native paths with their final '/'.
    std::string baseFolder;
    std::string updatesFolder;
    std::string installerPath;
    std::string publicKeyPath;
    VoString question, questionCaption, quitText, quitCaption, doneText;
};

class VoHTTPUpdater : public CP_M_Thread {
public:
    // The program's own updater registers itself as the one the start and the exit use.
    explicit VoHTTPUpdater(bool programUpdater = false);
    ~VoHTTPUpdater() override;

    // On the UI thread before Resume: what the run needs of the settings.
    void TakeSettings();
    void SetSettings(const VoUpdateSettings& settings) { settings_ = settings; }
    const VoUpdateSettings& Settings() const { return settings_; }

    // The address of the update files' folder: "https://" + 'UPAT', plain http only for a loopback
    // host; an explicit scheme in 'UPAT' is kept when it is https, or http to a loopback host.
    static std::string BaseAddress(const VoString& server);

    // Steps of the progress bar taken in the last run (at most 100).
    int32_t ProgressSteps() const { return steps_; }

protected:
    uint32_t Run() override;

private:
    bool Progress(double received, double bytesDone);
    VoUpdateSettings settings_;
    double total_ = 0;
    double threshold_ = 0.01;
    std::atomic<int32_t> steps_{0};
};

// The program's updater (built suspended before the entry runs).
VoHTTPUpdater& ProgramUpdater();

// One download into a new file (an old one of the name goes first), as the update run makes it: at most
// maxBytes, an answer of 200 only, progress told the bytes so far (false stops it). A failed download
// leaves no file.
bool FetchUpdateFile(const std::string& url, const std::string& path, uint64_t maxBytes,
                     const std::function<bool(double)>& progress);
// The file's SHA-256 in lower-case hex; empty when it cannot be read.
std::string FileSha256Hex(const std::string& path);

// Where the progress bar's requests go on the UI thread: 0 shows it, 1 advances it a step, 2 takes it
// down. Without a hook nothing is drawn.
using VoUpdateProgressHook = std::function<void(int32_t event)>;
void SetUpdateProgressHook(VoUpdateProgressHook hook);
