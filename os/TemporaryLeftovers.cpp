/*
 * Reads temporary names from the right: the tail, the digits after the last dash, the process
 * number, and what remains is the lead. The folder sweep deletes a regular file once its name, the
 * caller's test and the process check have all passed.
 */
#include "os/TemporaryLeftovers.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace os {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits that end the text: where they start (the text's size when there are none).
size_t TrailingDigits(std::string_view text) {
    size_t at = text.size();
    while (at > 0 && IsDigit(text[at - 1]))
        --at;
    return at;
}
}  // namespace

long TemporaryOwner(std::string_view name, std::string_view tail, std::string_view* lead) {
    if (name.size() <= tail.size() || name.substr(name.size() - tail.size()) != tail) return 0;
    std::string_view rest = name.substr(0, name.size() - tail.size());
    const size_t attempt = TrailingDigits(rest);
    if (attempt == rest.size() || attempt == 0 || rest[attempt - 1] != '-') return 0;
    // With tail ".tmp", "doc.4211-3.tmp" leaves "doc.4211-3": attempt is 9, the dash sits at 8,
    // rest becomes "doc.4211" and start is 4.
    rest = rest.substr(0, attempt - 1);
    const size_t start = TrailingDigits(rest);
    // Ten digits at most keep the number inside a long; a leading zero is no number we write.
    if (start == rest.size() || rest.size() - start > 10 || rest[start] == '0') return 0;
    long pid = 0;
    for (size_t i = start; i < rest.size(); ++i)
        pid = pid * 10 + (rest[i] - '0');
    // Ten digits reach 9999999999, which the cast to pid_t in ProcessHasEnded could not hold.
    if (pid > INT_MAX) return 0;
    if (lead) *lead = rest.substr(0, start);
    return pid;
}

bool ProcessHasEnded(long pid) {
    // Signal 0 delivers nothing and just probes. Zero is refused first, since kill would take it
    // as the caller's whole process group.
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

int RemoveTemporaryLeftovers(const std::string& folder, std::string_view tail,
                             const std::function<bool(std::string_view lead)>& accept) {
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view lead;
        const long pid = TemporaryOwner(entry->d_name, tail, &lead);
        if (pid == 0 || (accept && !accept(lead)) || !ProcessHasEnded(pid)) continue;
        const std::string path = prefix + entry->d_name;
        struct stat st {};
        // lstat does not follow a link, so a link fails the regular-file test.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace os
