// The update installer: started by the program at its end with the Updates folder as its working
// folder, it copies each pair of the work list "AutoUpdate.iqs" (the unpacked file, then its
// destination, each line ended by a carriage return) through a temporary file and a rename. It copies
// only from inside the Updates folder to inside its own folder, each destination a plain relative path
// there by the program's own rule and none of the files an update never replaces; a damaged list is
// refused whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/update/VoUpdateNames.h"

namespace {

constexpr size_t kListCap = 4 << 20;

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool Below(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The folder part resolved, the last component kept as it is.
std::string ResolvedTarget(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) return std::string();
    const std::string folder = RealPath(slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = path.substr(slash + 1);
    if (folder.empty() || name == "." || name == "..") return std::string();
    return folder + "/" + name;
}

bool CopyReplacing(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const std::string temp = to + ".update-" + std::to_string(::getpid());
    const int out =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0755);
    bool ok = out >= 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (::write(out, buffer.data(), size_t(n)) != n) ok = false;
    }
    ::close(in);
    if (out >= 0) ok = ::fsync(out) == 0 && ::close(out) == 0 && ok;
    if (ok && ::rename(temp.c_str(), to.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// A destination the program could have queued: below the installer's folder by a plain relative path
// and none of the guarded files.
bool AllowedDestination(const std::string& to, const std::string& home, const std::string& self) {
    if (to.empty() || !Below(to, home) || to == self) return false;
    const std::string relative = to.substr(home.size() + 1);
    std::string checked;
    return SafeRelativePath(relative, checked) && checked == relative && !IsGuardedFile(relative);
}

}  // namespace

int main() {
    const std::string updates = RealPath(".");
    const std::string self = RealPath("/proc/self/exe");
    const std::string home = self.substr(0, self.find_last_of('/'));
    if (updates.empty() || self.empty()) return 1;
    std::string text;
    if (!ReadFileCapped("AutoUpdate.iqs", text, kListCap)) return 0;
    VoWorkList pairs;
    if (!ParseWorkList(text, pairs, PATH_MAX)) {
        ::unlink("AutoUpdate.iqs");
        return 1;
    }
    int failures = 0;
    for (const auto& [unpacked, destination] : pairs) {
        const std::string from = RealPath(unpacked);
        const std::string to = ResolvedTarget(destination);
        if (from.empty() || !Below(from, updates) || !AllowedDestination(to, home, self) ||
            !CopyReplacing(from, to)) {
            ++failures;
            continue;
        }
        ::unlink(from.c_str());
    }
    ::unlink("AutoUpdate.iqs");
    return failures == 0 ? 0 : 1;
}
