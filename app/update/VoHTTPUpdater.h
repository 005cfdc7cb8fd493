// The update checker: once a run, a worker thread asks the update server for a newer version; on the
// user's yes it downloads the archives, accepts each only when the signed manifest names it with the same
// file and destination and its SHA-256 matches, unpacks them into the Updates folder (every entry checked
// to stay inside it), queues the files for the shipped installer and records the signed version. A
// release is newer only than this build's own version and the signed release installed last; 'verS' only
// shows the version. It never touches the settings itself: what it needs is taken on the UI thread before
// it starts, and what it changes goes back as a UI request.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_M_Thread.h"

// The version of this build: a release is offered only when it is newer.
inline constexpr const char* kProgramVersion = "1.31";

struct VoUpdateSettings {
    bool automatic = false;  // 'BAUT'
    VoString server;         // 'UPAT': the server part of the address, up to the update files' folder
    std::string programVersion = kProgramVersion;
    // Native paths with their final '/'.
    std::string baseFolder;
    std::string updatesFolder;
    std::string installerPath;
    std::string programPath;
    std::string publicKeyPath;
    // Certificates the update server's must chain to; the system's when the file is not there.
    std::string serverCertificatePath;
    VoString question, questionCaption, quitText, quitCaption, doneText, refusedText, unsignedText;
};

// The signed manifest "UpdateFile.sha256": a line "version<TAB><version>" and, per archive,
// "<sha256 hex><TAB><archive><TAB><file><TAB><destination>"; lines end in LF (a CR before it is
// dropped). Paths compare with '/' between their components; none names a guarded file.
struct VoUpdateManifest {
    VoString version;
    struct Item {
        std::string digest, archive, file, destination;
    };
    std::vector<Item> items;
    // The item naming the archive with this file and destination, or null.
    const Item* Find(const std::string& archive, const std::string& file,
                     const std::string& destination) const;
};
// False when a line is malformed, a path fails SafeRelativePath or is guarded, or the version line is
// missing, repeated or holds no version number.
bool ParseUpdateManifest(const std::string& text, VoUpdateManifest& out);

// Whether the host (no port, IPv6 in brackets) is a loopback address literal in 127.0.0.0/8, [::1],
// or the name localhost, which the transfer resolves to loopback itself.
bool IsLoopbackHost(const std::string& host);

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
    // host; an explicit scheme in 'UPAT', read in any letter case, is kept (in lower case) when it is
    // https, or http to a loopback host. Empty (nothing is fetched) for any other scheme or host.
    static std::string BaseAddress(const VoString& server);

    // Steps of the progress bar taken in the last run (at most 100).
    int32_t ProgressSteps() const { return steps_; }

protected:
    uint32_t Run() override;

private:
    // The run's steps: the signed manifest and the list fetched, the user asked, the archives fetched,
    // checked and unpacked, the installer's work list written and the release recorded.
    void Update(const VoUpdateSettings& s);
    bool Progress(double received, double bytesDone);
    VoUpdateSettings settings_;
    double total_ = 0;
    double threshold_ = 0.01;
    std::atomic<int32_t> steps_{0};
};

// The program's updater (built suspended before the entry runs).
VoHTTPUpdater& ProgramUpdater();

// One download into a new file (an old one of the name goes first), as the update run makes it: https,
// or http to a loopback host, else nothing is sent; at most maxBytes, an answer of 200 only, progress
// told the bytes so far (false stops it); the server's certificate checked against the file of
// certificates when one is named and there. A failed download leaves no file.
bool FetchUpdateFile(const std::string& url, const std::string& path, uint64_t maxBytes,
                     const std::function<bool(double)>& progress, const std::string& certificates = {});
// The file's SHA-256 in lower-case hex; empty when it cannot be read.
std::string FileSha256Hex(const std::string& path);

// Where the progress bar's requests go on the UI thread: 0 shows it, 1 advances it a step, 2 takes it
// down. Without a hook nothing is drawn.
using VoUpdateProgressHook = std::function<void(int32_t event)>;
void SetUpdateProgressHook(VoUpdateProgressHook hook);
