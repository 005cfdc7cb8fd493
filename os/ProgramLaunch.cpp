/*
 * Maps an internal path to a native one, checks that it names a regular executable file, and
 * spawns it with the caller's environment and its own path as sole argument.
 */
#include "os/ProgramLaunch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "os/PathMapping.h"

extern char** environ;

namespace os {

bool StartProgramDetached(const std::string& internalPath) {
    std::string native;
    if (internalPath.empty() || !MapToNative(internalPath.c_str(), native)) return false;
    // Only an absolute native path: a relative one would depend on the working folder.
    if (native.empty() || native[0] != '/') return false;
    struct stat info {};
    if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(native.c_str(), X_OK) != 0)
        return false;
    std::vector<char*> argv = {native.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, native.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The child must be waited for or it stays a zombie; pid is captured by copy because the
    // function may return first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace os
