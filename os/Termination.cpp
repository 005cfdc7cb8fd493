#include "os/Termination.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace os {

namespace {
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnTerminate(int) {
    g_requested.store(true);
}

// The parent's number in /proc/<pid>/stat: the fourth field, after the name in parentheses (which may hold
// spaces and parentheses of its own).
pid_t ParentOf(const char* pid) {
    const std::string path = std::string("/proc/") + pid + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (n <= 0) return 0;
    buffer[n] = 0;
    const char* close = nullptr;
    for (const char* c = buffer; *c; ++c)
        if (*c == ')') close = c;
    if (!close) return 0;
    char state = 0;
    int parent = 0;
    return std::sscanf(close + 1, " %c %d", &state, &parent) == 2 ? pid_t(parent) : 0;
}
}  // namespace

void WatchTermination() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = &OnTerminate;
    sigemptyset(&action.sa_mask);
    // The handler is reset after its first call: a second SIGTERM ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
}

void RequestTermination() {
    g_requested.store(true);
}

bool TerminationRequested() {
    return g_requested.load();
}

std::vector<pid_t> ChildProcesses() {
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc) return children;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        if (ParentOf(entry->d_name) == self) children.push_back(pid_t(std::atol(entry->d_name)));
    }
    ::closedir(proc);
    std::sort(children.begin(), children.end());
    return children;
}

ForeignDialogScope::ForeignDialogScope() : before_(ChildProcesses()) {
    watcher_ = std::thread([this] { Watch(); });
}

ForeignDialogScope::~ForeignDialogScope() {
    done_.store(true);
    watcher_.join();
}

void ForeignDialogScope::Watch() {
    while (!done_.load()) {
        if (TerminationRequested()) {
            // A forked box keeps this process's handler, so only SIGKILL is sure to end it.
            for (pid_t child : ChildProcesses())
                if (!std::binary_search(before_.begin(), before_.end(), child)) ::kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ForgetTerminationRequest() {
    g_requested.store(false);
}

}  // namespace os
