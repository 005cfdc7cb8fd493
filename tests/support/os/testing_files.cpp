/*
 * Gives tests a scratch directory on disk and two process-wide overrides, a byte budget for writes
 * and a logical drive mask. Both overrides are atomics where -1 means unset, so the setters fold
 * negative arguments to -1. TempFolder makes its directory on construction, its helpers resolve
 * relative names through Native, and destruction removes the tree.
 */
#include "os/testing_files.h"
#include "os/testing_writes.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "os/PathMapping.h"

namespace os::testing {

namespace {
std::atomic<int64_t> logicalDrivesOverride{-1};
std::atomic<int64_t> writeBudget{-1};
}  // namespace

// The child exits at once and waitpid reaps it, so the id names a finished process; a failed fork
// returns -1.
long EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return long(child);
}

void FailWritesAfter(int64_t bytes) {
    writeBudget.store(bytes < 0 ? -1 : bytes);
}
// Grants a request whole or not at all: with 10 left, 12 is refused and leaves 10, while 4
// succeeds and leaves 6.
bool TakeWriteBudget(uint32_t bytes) {
    int64_t left = writeBudget.load();
    while (left >= 0) {
        if (left < static_cast<int64_t>(bytes)) return false;
        // A failed exchange reloads left, so the budget is checked again before the retry.
        if (writeBudget.compare_exchange_weak(left, left - bytes)) return true;
    }
    return true;
}

void OverrideLogicalDrives(int64_t mask) {
    logicalDrivesOverride.store(mask < 0 ? -1 : mask);
}
int64_t LogicalDrivesOverride() {
    return logicalDrivesOverride.load();
}

TempFolder::TempFolder() {
    std::string base = std::filesystem::temp_directory_path().string() + "/orvelle-XXXXXX";
    // mkdtemp overwrites the X characters in place, so base holds the real name afterwards.
    if (!mkdtemp(base.data())) throw std::runtime_error("cannot make a temporary folder");
    native_ = base;
    internal_ = FromNativePath(native_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Give back write permission a test may have taken, so everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(native_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(native_, ignored);
}

void TempFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path = Native(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::ReadFile(const std::string& relative) const {
    std::ifstream in(Native(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& relative) const {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(Native(relative), ignored));
}

void TempFolder::MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(Native(relative));
}

}  // namespace os::testing
