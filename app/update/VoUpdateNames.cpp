/*
 * Holds the rules that paths, version numbers and files must pass before an update acts on them. A
 * path goes through SafeRelativePath first, which rewrites it with '/' between components, the
 * form IsGuardedFile compares against. AppendWorkListPair and ParseWorkList are the writing and
 * reading ends of one format and share the Usable test. Nothing here keeps state between calls.
 */
#include "app/update/VoUpdateNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kPathCap = 1024;
constexpr size_t kVersionParts = 16;
constexpr uint32_t kVersionPartCap = 999999999;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool Usable(const std::string& path, size_t cap) {
    return !path.empty() && path.size() <= cap && !HasControlCharacter(path);
}

}  // namespace

bool IsControlCharacter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

bool HasControlCharacter(const std::string& text) {
    for (char c : text)
        if (IsControlCharacter(c)) return true;
    return false;
}

bool SafeRelativePath(const std::string& path, std::string& out) {
    out.clear();
    if (!Usable(path, kPathCap) || path[0] == '\\' || path[0] == '/') return false;
    std::string component;
    // Closes the component gathered so far. An empty one means a doubled separator, so a//b is
    // refused; a single dot would add nothing to the path and a double one could climb out of the
    // folder.
    auto take = [&]() {
        if (component.empty() || component == "." || component == "..") return false;
        if (!out.empty()) out += '/';
        out += component;
        component.clear();
        return true;
    };
    for (char c : path) {
        // A colon anywhere: a drive ("C:"), or a stream name on a system that has them.
        if (c == ':') {
            out.clear();
            return false;
        }
        if (c == '\\' || c == '/') {
            if (!take()) {
                out.clear();
                return false;
            }
        } else {
            component += c;
        }
    }
    // The last component has no separator after it and is closed here; a path ending in one, such
    // as data/, leaves it empty and is refused.
    if (take()) return true;
    out.clear();
    return false;
}

bool IsGuardedFile(const std::string& relative) {
    static const char* const kGuarded[] = {
        "orvelle",
        "AutoUpdate",
        "Orvelle/UpdateKey.pem",
        "Orvelle/UpdateServer.pem",
        "Orvelle/OrvellePreferences.iqu",
        "Orvelle/OrvelleUserPreferences.iqu",
        kInstalledReleaseFile,
        kInstalledReleaseSignature,
    };
    // Whole paths are compared, so orvelle is guarded but data/orvelle is not.
    for (const char* guarded : kGuarded)
        if (SameIgnoringCase(relative, guarded)) return true;
    return false;
}

bool AppendWorkListPair(std::string& list, const std::string& unpacked, const std::string& destination) {
    if (!Usable(unpacked, 4096) || !Usable(destination, 4096)) return false;
    list += unpacked + '\r' + destination + '\r';
    return true;
}

bool ParseWorkList(const std::string& text, VoWorkList& pairs, size_t maxLine) {
    pairs.clear();
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\r', at);
        // Bytes after the last carriage return: a list cut short.
        if (end == std::string::npos) return false;
        lines.push_back(text.substr(at, end - at));
        // A line feed is a control character too, so a list with CR LF line ends is refused.
        if (!Usable(lines.back(), maxLine)) return false;
        at = end + 1;
    }
    if (lines.size() % 2 != 0) return false;
    for (size_t i = 0; i < lines.size(); i += 2)
        pairs.emplace_back(lines[i], lines[i + 1]);
    return true;
}

VoVersion ParseVersion(const std::string& text) {
    VoVersion version;
    size_t i = text.find_first_of("0123456789");
    if (i == std::string::npos) return version;
    for (;;) {
        uint64_t part = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            part = part * 10 + uint64_t(text[i] - '0');
            // Tested after each digit, so part never passes 9999999999 and cannot wrap in 64 bits;
            // what is kept fits uint32_t.
            if (part > kVersionPartCap) return VoVersion();
        }
        version.push_back(uint32_t(part));
        // Another part only where a dot is followed by a digit: "1.31." and "1.31 beta" are 1.31.
        if (i + 1 >= text.size() || text[i] != '.' || text[i + 1] < '0' || text[i + 1] > '9') break;
        // A seventeenth part makes the whole version empty; the first sixteen are not kept.
        if (version.size() == kVersionParts) return VoVersion();
        ++i;
    }
    return version;
}

int CompareVersions(const VoVersion& a, const VoVersion& b) {
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        // An empty version therefore reads as all zeros, older than 0.1 and equal to 0, so a
        // caller that must tell it apart has to test for empty first.
        const uint32_t x = i < a.size() ? a[i] : 0;
        const uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool ReadFileCapped(const std::string& path, std::string& out, uint64_t cap) {
    out.clear();
    // Without blocking: a FIFO in the file's place is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= cap;
    if (ok) {
        // The size is settled here: bytes appended later are not read, so cap holds while the file
        // grows.
        out.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return ok;
}
