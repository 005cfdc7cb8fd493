#include "app/update/VoHTTPUpdater.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "app/update/VoUpdateList.h"
#include "app/update/VoUpdateShared.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/MessageBox.h"
#include "os/Module.h"
#include "os/PathMapping.h"

namespace {

constexpr int kAttempts = 20;
// Above every window, as the system-modal flag of message boxes asks.
constexpr os::UINT kSystemModal = 0x1000;
constexpr uint64_t kListCap = 4 << 20;
constexpr uint64_t kDigestCap = 64 << 10;
constexpr uint64_t kSignatureCap = 1024;
constexpr uint64_t kDownloadMargin = 1024;
constexpr int kZipEntryCap = 256;
constexpr uint64_t kUnpackedCap = uint64_t(512) << 20;

VoUpdateProgressHook gProgressHook;

std::string Native(const VoString& internal) {
    std::string native;
    if (!os::ToNativePath(os::FullPathName(internal), native)) return std::string();
    return native;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string HostOf(const std::string& rest) {
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    host = host.substr(host.find('@') + 1);
    if (host.size() && host[0] == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

// The scheme before "://" in lower case ("HTTP://x" has "http"), the rest after it; no scheme (empty)
// when the text does not start with one.
std::string SchemeOf(const std::string& url, std::string& rest) {
    rest = url;
    const size_t end = url.find("://");
    if (end == std::string::npos || end == 0) return std::string();
    std::string scheme;
    for (size_t i = 0; i < end; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return std::string();
        scheme += letter && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    rest = url.substr(end + 3);
    return scheme;
}

// The address as it may be fetched, its scheme in lower case: https, or plain http to a loopback host;
// empty for anything else, which is then refused before a connection is made.
std::string FetchableAddress(const std::string& url) {
    std::string rest;
    const std::string scheme = SchemeOf(url, rest);
    if (HasControlCharacter(url) || url.find(' ') != std::string::npos || HostOf(rest).empty())
        return std::string();
    if (scheme == "https" || (scheme == "http" && IsLoopbackHost(HostOf(rest)))) return scheme + "://" + rest;
    return std::string();
}

std::string PercentEncoded(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '_' || c == '-')
            out += char(c);
        else
            out += '%', out += hex[c >> 4], out += hex[c & 15];
    }
    return out;
}

// One transfer into a file, bounded in size and time; only an answer of 200 counts.
struct Transfer {
    std::function<bool(double)> progress;  // bytes of this file so far; false aborts
    uint64_t maxBytes = 0;
    uint64_t written = 0;
    FILE* file = nullptr;
    bool tooBig = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->written + n > t->maxBytes) {
        t->tooBig = true;
        return 0;
    }
    t->written += n;
    return std::fwrite(data, 1, n, t->file);
}

int TransferInfo(void* user, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->progress && !t->progress(double(now)) ? 1 : 0;
}

bool Fetch(const std::string& address, const std::string& path, uint64_t maxBytes,
           const std::function<bool(double)>& progress, const std::string& certificates) {
    ::unlink(path.c_str());
    const std::string url = FetchableAddress(address);
    if (url.empty()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    Transfer t;
    t.file = ::fdopen(fd, "wb");
    t.maxBytes = maxBytes;
    t.progress = progress;
    if (!t.file) {
        ::close(fd);
        return false;
    }
    CURL* curl = curl_easy_init();
    bool ok = false;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, url.rfind("https://", 0) == 0 ? "https" : "http");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Certificates shipped for the update server replace the system's: only they are trusted.
        if (!certificates.empty() && ::access(certificates.c_str(), R_OK) == 0) {
            curl_easy_setopt(curl, CURLOPT_CAINFO, certificates.c_str());
            curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L << 10);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 20L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TransferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        ok = code == CURLE_OK && status == 200 && !t.tooBig;
        curl_easy_cleanup(curl);
    }
    ok = std::fclose(t.file) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

std::string Sha256Hex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::string();
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), size_t(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::string();
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
        out += hex[digest[i] >> 4], out += hex[digest[i] & 15];
    return out;
}

// The message signed by the key in the PEM file (Ed25519).
using KeyHolder = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// The Ed25519 public key in the PEM file; null when there is none.
KeyHolder ReadKey(const std::string& keyPath) {
    KeyHolder none(nullptr, &EVP_PKEY_free);
    FILE* keyFile = std::fopen(keyPath.c_str(), "rb");
    if (!keyFile) return none;
    KeyHolder key(PEM_read_PUBKEY(keyFile, nullptr, nullptr, nullptr), &EVP_PKEY_free);
    std::fclose(keyFile);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return none;
    return key;
}

bool SignatureHolds(EVP_PKEY* key, const std::string& message, const std::string& signature) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

// Writes the bytes to a new file and puts it in the path's place.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".part";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// The line's fields between tabs.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return out;
        at = tab + 1;
    }
}

bool IsLowerHexDigest(std::string& digest) {
    if (digest.size() != 64) return false;
    for (char& c : digest) {
        if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Creates the folders of a relative path below the root, refusing any that is a link.
bool MakeFolders(const std::string& root, const std::string& relative) {
    std::string path = root;
    size_t from = 0;
    for (;;) {
        const size_t slash = relative.find('/', from);
        if (slash == std::string::npos) return true;
        path += relative.substr(from, slash - from);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (::mkdir(path.c_str(), 0700) != 0) {
            return false;
        }
        path += '/';
        from = slash + 1;
    }
}

// Unpacks every entry under the folder; false (with what it wrote removed) when an entry's name leaves
// the folder, is a link, or the archive breaks the caps.
bool Unpack(const std::string& archive, const std::string& folder, uint64_t declared) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) return false;
    std::vector<std::string> written;
    bool ok = true;
    uint64_t total = 0;
    const uint64_t cap = std::min<uint64_t>(kUnpackedCap, declared * 64 + (1 << 20));
    int count = 0;
    for (int r = unzGoToFirstFile(zip); ok && r == UNZ_OK; r = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            ++count > kZipEntryCap) {
            ok = false;
            break;
        }
        const std::string entry = name;
        const bool isFolder = !entry.empty() && (entry.back() == '/' || entry.back() == '\\');
        const uint32_t mode = uint32_t(info.external_fa >> 16);
        std::string relative;
        if ((mode & S_IFMT) == S_IFLNK ||
            !SafeRelativePath(isFolder ? entry.substr(0, entry.size() - 1) : entry, relative)) {
            ok = false;
            break;
        }
        if (isFolder) {
            ok = MakeFolders(folder, relative + "/");
            continue;
        }
        total += info.uncompressed_size;
        if (total > cap || !MakeFolders(folder, relative) || unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
            break;
        }
        const std::string target = folder + relative;
        const std::string temp = target + ".part";
        ::unlink(temp.c_str());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        ok = fd >= 0;
        uint64_t done = 0;
        std::vector<char> buffer(1 << 16);
        while (ok) {
            const int n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
            if (n < 0) ok = false;
            if (n <= 0) break;
            done += uint64_t(n);
            if (done > info.uncompressed_size || ::write(fd, buffer.data(), size_t(n)) != n) ok = false;
        }
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
        struct stat st {};
        if (ok && ::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ok = false;
        if (ok && ::rename(temp.c_str(), target.c_str()) == 0) {
            written.push_back(target);
        } else {
            ::unlink(temp.c_str());
            ok = false;
        }
    }
    unzClose(zip);
    if (!ok)
        for (const std::string& path : written)
            ::unlink(path.c_str());
    return ok;
}

bool Inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

int Ask(const std::function<bool()>& stopped, const VoString& text, const VoString& caption, os::UINT flags) {
    int answer = os::IDNO;
    if (!PostToUiThread([&] { answer = os::MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags); },
                        stopped))
        return os::IDNO;
    return answer;
}

void ProgressEvent(int32_t event) {
    PostToUiThreadLater([event] {
        if (gProgressHook) gProgressHook(event);
    });
}

}  // namespace

VoHTTPUpdater::VoHTTPUpdater(bool programUpdater) {
    if (programUpdater) RegisterProgramUpdater(this);
}

VoHTTPUpdater::~VoHTTPUpdater() {
    Kill();
}

VoHTTPUpdater& ProgramUpdater() {
    static VoHTTPUpdater updater(true);
    return updater;
}

namespace {
// The program's updater exists, suspended, before the entry runs.
const bool kProgramUpdaterBuilt = (ProgramUpdater(), true);
}  // namespace

bool FetchUpdateFile(const std::string& url, const std::string& path, uint64_t maxBytes,
                     const std::function<bool(double)>& progress, const std::string& certificates) {
    return Fetch(url, path, maxBytes, progress, certificates);
}

std::string FileSha256Hex(const std::string& path) {
    return Sha256Hex(path);
}

void SetUpdateProgressHook(VoUpdateProgressHook hook) {
    gProgressHook = std::move(hook);
}

bool IsLoopbackHost(const std::string& host) {
    std::string lower = host;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (lower == "localhost" || lower == "[::1]") return true;
    // A dotted quad and nothing else: "127.evil.test" or "127.1" are names, not addresses.
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

const VoUpdateManifest::Item* VoUpdateManifest::Find(const std::string& archive, const std::string& file,
                                                     const std::string& destination) const {
    for (const Item& item : items)
        if (item.archive == archive && item.file == file && item.destination == destination) return &item;
    return nullptr;
}

bool ParseUpdateManifest(const std::string& text, VoUpdateManifest& out) {
    out = VoUpdateManifest();
    bool versioned = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f = Fields(line);
        if (f.size() == 2 && f[0] == "version") {
            if (versioned || ParseVersion(f[1]).empty()) return false;
            versioned = true;
            out.version = f[1];
            continue;
        }
        VoUpdateManifest::Item item;
        if (f.size() != 4 || !IsLowerHexDigest(f[0]) || !IsPlainArchiveName(f[1]) ||
            !SafeRelativePath(f[2], item.file) || !SafeRelativePath(f[3], item.destination) ||
            IsGuardedFile(item.destination))
            return false;
        item.digest = f[0];
        item.archive = f[1];
        out.items.push_back(std::move(item));
    }
    return versioned;
}

std::string VoHTTPUpdater::BaseAddress(const VoString& server) {
    std::string rest;
    const std::string scheme = SchemeOf(server, rest);
    // No scheme: https, or plain http to a loopback host, which has no certificate to show.
    if (scheme.empty())
        return FetchableAddress((IsLoopbackHost(HostOf(rest)) ? "http://" : "https://") + rest);
    return FetchableAddress(server);
}

void VoHTTPUpdater::TakeSettings() {
    VoUpdateSettings s;
    VoGlobals* g = VoGlobals::Get();
    if (!g) {
        settings_ = s;
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(SettingsLock());
    if (auto* automatic = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("BAUT"))))
        s.automatic = automatic->GetValue();
    auto path = [&](const char(&code)[5]) {
        auto* p = EnsurePathPreference(g, FourCC(code));
        return p ? p->path : VoString();
    };
    s.server = path("UPAT");
    const VoString base = g->GetBaseFolder();
    VoString updates = path("CATP") + "Updates\\";
    MakeFullPath(updates, base);
    s.baseFolder = WithSlash(Native(base));
    s.updatesFolder = WithSlash(Native(updates));
    char program[1024] = {};
    os::GetModuleFileNameA(nullptr, program, sizeof(program));
    VoString programFolder = program;
    programFolder = programFolder.substr(0, programFolder.find_last_of('\\') + 1);
    s.installerPath = WithSlash(Native(programFolder)) + "AutoUpdate";
    s.programPath = Native(program);
    s.publicKeyPath = WithSlash(Native(programFolder)) + "Orvelle/UpdateKey.pem";
    s.serverCertificatePath = WithSlash(Native(programFolder)) + "Orvelle/UpdateServer.pem";
    s.question = g->GetString(FourCC("9359"));
    s.questionCaption = g->GetString(FourCC("9360"));
    s.quitText = g->GetString(FourCC("9361"));
    s.quitCaption = g->GetString(FourCC("9362"));
    s.doneText = g->GetString(FourCC("9376"));
    s.refusedText = g->GetString(FourCC("9377"));
    s.unsignedText = g->GetString(FourCC("9378"));
    settings_ = s;
}

bool VoHTTPUpdater::Progress(double received, double bytesDone) {
    if (StopRequested()) return false;
    if (total_ <= 0) return true;
    if ((received + bytesDone) / total_ > threshold_ && steps_ < 100) {
        ++steps_;
        threshold_ += 0.01;
        ProgressEvent(1);
    }
    return true;
}

namespace {

// An archive taken: its unpacked file in the updates folder and where the installer puts it.
struct Accepted {
    const VoUpdateEntry* entry;
    std::string unpacked, destination;
};

struct Downloads {
    std::vector<Accepted> accepted;
    // The archives not taken, by name, as the user hears of them.
    std::vector<std::string> refused;
    // Stopped, or a download kept failing: nothing of the run is installed.
    bool failed = false;
};

// What this build is, or the signed release installed over it when that is newer: a release is
// offered only beyond it, whatever 'verS' says.
VoVersion InstalledRelease(const VoUpdateSettings& s, EVP_PKEY* key) {
    const VoVersion own = ParseVersion(s.programVersion);
    std::string record, recordSignature;
    VoUpdateManifest recorded;
    if (ReadFileCapped(s.baseFolder + kInstalledReleaseFile, record, kDigestCap) &&
        ReadFileCapped(s.baseFolder + kInstalledReleaseSignature, recordSignature, kSignatureCap) &&
        SignatureHolds(key, record, recordSignature) && ParseUpdateManifest(record, recorded) &&
        CompareVersions(ParseVersion(recorded.version), own) > 0)
        return ParseVersion(recorded.version);
    return own;
}

// The manifest and its signature, fetched and read whole; neither file stays in the updates folder.
bool FetchManifest(const std::string& base, const VoUpdateSettings& s,
                   const std::function<bool(double)>& goOn, std::string& manifestText,
                   std::string& signature) {
    const std::string manifestPath = s.updatesFolder + "UpdateFile.sha256";
    const std::string signaturePath = s.updatesFolder + "UpdateFile.sha256.sig";
    const bool read =
        Fetch(base + "UpdateFile.sha256", manifestPath, kDigestCap, goOn, s.serverCertificatePath) &&
        ReadFileCapped(manifestPath, manifestText, kDigestCap) &&
        Fetch(base + "UpdateFile.sha256.sig", signaturePath, kSignatureCap, goOn, s.serverCertificatePath) &&
        ReadFileCapped(signaturePath, signature, kSignatureCap);
    ::unlink(manifestPath.c_str());
    ::unlink(signaturePath.c_str());
    return read;
}

// The entries of the blocks newer than the installed release and no newer than the offered one; total
// gets their bytes.
std::vector<const VoUpdateEntry*> EntriesBetween(const VoUpdateList& list, const VoVersion& installed,
                                                 const VoVersion& release, double& total) {
    std::vector<const VoUpdateEntry*> entries;
    total = 0;
    for (const VoUpdateBlock& block : list.blocks) {
        const VoVersion version = ParseVersion(block.name);
        if (!version.empty() && CompareVersions(version, installed) > 0 &&
            CompareVersions(version, release) <= 0)
            for (const VoUpdateEntry& entry : block.entries) {
                entries.push_back(&entry);
                total += entry.size;
            }
    }
    return entries;
}

// The manifest item vouching for the entry, with the entry's file and destination made safe; null when
// a name is unsafe, no item names the entry whole, or it would replace what must never be replaced: the
// files IsGuardedFile names, and the program, its installer, the key and the server's certificates
// where they really lie.
const VoUpdateManifest::Item* Vouched(const VoUpdateEntry& entry, const VoUpdateManifest& manifest,
                                      const VoUpdateSettings& s, std::string& file,
                                      std::string& destination) {
    if (!IsPlainArchiveName(entry.archiveName) || !SafeRelativePath(entry.fileName, file) ||
        !SafeRelativePath(entry.destination, destination) || entry.size < 0)
        return nullptr;
    const VoUpdateManifest::Item* item = manifest.Find(entry.archiveName, file, destination);
    const std::string guarded[] = {s.programPath, s.installerPath, s.publicKeyPath, s.serverCertificatePath};
    auto isGuarded = [&](const std::string& path) {
        return std::find(std::begin(guarded), std::end(guarded), path) != std::end(guarded);
    };
    if (!item || IsGuardedFile(destination) || isGuarded(s.baseFolder + destination) ||
        isGuarded(s.updatesFolder + file))
        return nullptr;
    return item;
}

// Each vouched entry downloaded (a few attempts), checked against its digest and unpacked into the
// updates folder; progress hears the bytes of the current download and of those done before it.
Downloads DownloadAll(const std::vector<const VoUpdateEntry*>& entries, const VoUpdateManifest& manifest,
                      const VoUpdateSettings& s, const std::string& base,
                      const std::function<bool()>& stopped,
                      const std::function<bool(double received, double bytesDone)>& progress) {
    const std::string& updates = s.updatesFolder;
    Downloads out;
    double bytesDone = 0;
    for (const VoUpdateEntry* entry : entries) {
        if (stopped()) {
            out.failed = true;
            break;
        }
        std::string file, destination;
        const VoUpdateManifest::Item* item = Vouched(*entry, manifest, s, file, destination);
        if (!item) {
            out.refused.push_back(entry->archiveName);
            bytesDone += entry->size;
            continue;
        }
        const std::string archive = updates + entry->archiveName;
        bool fetched = false;
        for (int attempt = 0; attempt < kAttempts && !fetched && !stopped(); ++attempt)
            fetched = Fetch(
                base + PercentEncoded(entry->archiveName), archive, uint64_t(entry->size) + kDownloadMargin,
                [&](double received) { return progress(received, bytesDone); }, s.serverCertificatePath);
        if (!fetched) {
            // A download that keeps failing ends the downloads.
            out.refused.push_back(entry->archiveName);
            out.failed = true;
            break;
        }
        const bool genuine = Sha256Hex(archive) == item->digest;
        ::unlink((updates + file).c_str());
        const bool unpacked = genuine && Unpack(archive, updates, uint64_t(entry->size));
        ::unlink(archive.c_str());
        bytesDone += entry->size;
        if (!unpacked) {
            out.refused.push_back(entry->archiveName);
            continue;
        }
        out.accepted.push_back({entry, updates + file, s.baseFolder + destination});
    }
    return out;
}

// The accepted files that are still where they should be, queued in the installer's work list; false
// when none is queued. A work list that cannot be written queues nothing: no installer starts on a lost
// list.
bool QueueForInstaller(const std::vector<Accepted>& accepted, const VoUpdateSettings& s) {
    const std::string workList = s.updatesFolder + "AutoUpdate.iqs";
    ::unlink(workList.c_str());
    std::string lines;
    bool pending = false;
    for (const Accepted& a : accepted) {
        if (!Inside(a.destination, s.baseFolder) || !Inside(a.unpacked, s.updatesFolder)) continue;
        ::unlink((a.destination + ".del").c_str());
        if (a.entry->flag) {
            const std::string there = a.destination.substr(0, a.destination.find_last_of('/') + 1) +
                                      a.unpacked.substr(a.unpacked.find_last_of('/') + 1);
            if (::access(there.c_str(), R_OK | W_OK) != 0) {
                ::unlink(a.unpacked.c_str());
                continue;
            }
        }
        if (::access(a.unpacked.c_str(), R_OK | W_OK) != 0 ||
            !AppendWorkListPair(lines, a.unpacked, a.destination))
            continue;
        pending = true;
    }
    if (!pending) return false;
    const int fd = ::open(workList.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    pending = fd >= 0 && ::write(fd, lines.data(), lines.size()) == ssize_t(lines.size());
    if (fd >= 0) pending = ::close(fd) == 0 && pending;
    if (!pending) ::unlink(workList.c_str());
    return pending;
}

// The signed manifest stays as the record of what is installed, so that neither this release nor an
// older one is offered again; a record that cannot be written only lets it be offered. The signed
// version goes into the settings on the UI thread; it only shows it.
void RecordRelease(const VoUpdateSettings& s, const std::string& manifestText, const std::string& signature,
                   const VoString& version, const std::function<bool()>& stopped) {
    if (!ReplaceFile(s.baseFolder + kInstalledReleaseFile, manifestText) ||
        !ReplaceFile(s.baseFolder + kInstalledReleaseSignature, signature))
        ::unlink((s.baseFolder + kInstalledReleaseFile).c_str());
    PostToUiThread(
        [version] {
            std::lock_guard<std::recursive_mutex> hold(SettingsLock());
            VoGlobals* g = VoGlobals::Get();
            if (!g) return;
            if (auto* shown = EnsurePathPreference(g, FourCC("verS"))) {
                shown->path = version;
                g->SetDirty();
                g->Save();
            }
        },
        stopped);
}

}  // namespace

uint32_t VoHTTPUpdater::Run() {
    steps_ = 0;
    threshold_ = 0.01;
    const VoUpdateSettings s = settings_;
    if (!s.automatic || s.server.empty() || s.updatesFolder.empty() || s.baseFolder.empty()) return 1;
    ChangeUpdateShared([&](VoUpdateShared& shared) {
        shared.quitText = s.quitText;
        shared.quitCaption = s.quitCaption;
    });
    try {
        Update(s);
    } catch (const std::exception&) {
        ProgressEvent(2);
    }
    return 1;
}

void VoHTTPUpdater::Update(const VoUpdateSettings& s) {
    const std::function<bool()> stopped = [this] { return StopRequested(); };
    const std::function<bool(double)> goOn = [&](double) { return !stopped(); };
    MakeFolders("/", s.updatesFolder.substr(1));
    struct stat st {};
    if (::lstat(s.updatesFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const std::string base = BaseAddress(s.server);
    if (base.empty()) return;
    const std::string& updates = s.updatesFolder;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    struct Cleanup {
        ~Cleanup() { curl_global_cleanup(); }
    } cleanup;

    // Nothing is asked of a server whose answers cannot be checked.
    const KeyHolder key = ReadKey(s.publicKeyPath);
    if (!key) return;
    const VoVersion installed = InstalledRelease(s, key.get());
    if (installed.empty()) return;

    if (!Fetch(base + "UpdateFile.iqs", updates + "UpdateFile.iqs", kListCap, goOn, s.serverCertificatePath))
        return;
    VoUpdateList list;
    if (!ReadUpdateList(list, updates) || stopped()) return;
    // The manifest, signed by the key shipped with the program, decides what may be installed where.
    std::string manifestText, signature;
    if (!FetchManifest(base, s, goOn, manifestText, signature) || stopped()) return;
    const VoString caption = "orvelle";
    VoUpdateManifest manifest;
    if (!SignatureHolds(key.get(), manifestText, signature) || !ParseUpdateManifest(manifestText, manifest)) {
        // An offer that is not this program's, or that names what it may not: said once, nothing taken.
        Ask(stopped, s.unsignedText, caption, os::MB_ICONHAND);
        return;
    }

    const VoVersion release = ParseVersion(manifest.version);
    // A signed release no newer than the installed one is a replay: nothing of it is offered.
    if (CompareVersions(release, installed) <= 0) return;
    ChangeUpdateShared([&](VoUpdateShared& shared) {
        shared.installerPath = s.installerPath;
        shared.installerFolder = updates.substr(0, updates.size() - 1);
    });
    double total = 0;
    const std::vector<const VoUpdateEntry*> entries = EntriesBetween(list, installed, release, total);
    if (entries.empty()) return;

    char size[64];
    std::snprintf(size, sizeof(size), " (%.2f k)", total / 1024.0);
    const VoString question = s.question + "\r" + list.version + size;
    if (Ask(stopped, question, s.questionCaption, os::MB_YESNO | kSystemModal) != os::IDYES) return;

    ProgressEvent(0);
    total_ = total;
    const Downloads downloads =
        DownloadAll(entries, manifest, s, base, stopped,
                    [this](double received, double done) { return Progress(received, done); });
    ProgressEvent(2);
    if (downloads.failed)
        for (const Accepted& a : downloads.accepted)
            ::unlink(a.unpacked.c_str());
    const bool pending = !downloads.failed && QueueForInstaller(downloads.accepted, s);
    if (stopped()) return;
    if (!pending) {
        // Nothing will be installed: the version stays, so the update is offered again, and the user
        // hears what was not taken.
        VoString names;
        for (const std::string& name : downloads.refused)
            names += (names.empty() ? "" : ", ") + name;
        Ask(stopped, s.refusedText + "\r" + names, caption, os::MB_ICONHAND);
        return;
    }
    ChangeUpdateShared([](VoUpdateShared& shared) { shared.pending = true; });
    RecordRelease(s, manifestText, signature, manifest.version, stopped);
    if (!stopped()) Ask(stopped, s.doneText, caption, os::MB_ICONHAND);
}
