// The update installer: started by the program at its end with the Updates folder as its working
// folder, it copies each pair of the work list "AutoUpdate.iqs" (the unpacked file, then its
// destination, each line ended by a carriage return) through a temporary file and a rename. It copies
// only from inside the Updates folder to inside its own folder, and never over itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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

}  // namespace

int main() {
    const std::string updates = RealPath(".");
    const std::string self = RealPath("/proc/self/exe");
    const std::string home = self.substr(0, self.find_last_of('/'));
    if (updates.empty() || self.empty()) return 1;
    std::FILE* list = std::fopen("AutoUpdate.iqs", "rb");
    if (!list) return 0;
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(list)) != EOF;) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else if (line.size() < PATH_MAX) {
            line += char(c);
        }
    }
    std::fclose(list);
    int failures = 0;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string from = RealPath(lines[i]);
        const std::string to = ResolvedTarget(lines[i + 1]);
        if (from.empty() || to.empty() || !Below(from, updates) || !Below(to, home) || to == self ||
            !CopyReplacing(from, to)) {
            ++failures;
            continue;
        }
        ::unlink(from.c_str());
    }
    ::unlink("AutoUpdate.iqs");
    return failures == 0 ? 0 : 1;
}
