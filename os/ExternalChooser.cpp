#include "os/ExternalChooser.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "os/CommonDialogs.h"
#include "os/Termination.h"

extern char** environ;

namespace os::chooser {

namespace {
std::string Find() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/zenity";
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}
}  // namespace

bool Wanted() {
    const char* wanted = std::getenv("ORVELLE_DESKTOP_CHOOSERS");
    return wanted && std::string(wanted) == "1";
}

bool Available() {
    return !Find().empty();
}

bool Run(const std::vector<std::string>& arguments, std::string& output) {
    output.clear();
    std::string program = Find();
    if (program.empty() || TerminationRequested()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copy = arguments;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Killed when the program is ended meanwhile: its output ends and the dialog counts as cancelled.
    ForeignDialogScope ending;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe after a fork of a threaded process. The chooser dies with the program,
        // however the program ends: left alone it stayed on the screen holding the keyboard.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execve(program.c_str(), argv.data(), environ);
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    char buffer[4096];
    ssize_t n;
    // A path list is small; a runaway chooser is cut off.
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0 && output.size() < (1u << 20))
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> FileFilterArguments(const std::vector<std::string>& filters, unsigned index) {
    std::vector<std::string> out;
    const size_t pairs = filters.size() / 2;
    const size_t first = index >= 1 && index <= pairs ? index - 1 : 0;
    for (size_t k = 0; k < pairs; ++k) {
        const size_t i = 2 * ((first + k) % pairs);
        std::string description = filters[i];
        // '|' parts the name from the patterns in the chooser's argument.
        std::replace(description.begin(), description.end(), '|', '/');
        std::string patterns;
        for (const std::string& pattern : FilterPatterns(filters[i + 1])) {
            std::string lower = pattern;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            patterns += " " + pattern;
            if (lower != pattern) patterns += " " + lower;
        }
        if (!patterns.empty()) out.push_back("--file-filter=" + description + " |" + patterns);
    }
    return out;
}

}  // namespace os::chooser
