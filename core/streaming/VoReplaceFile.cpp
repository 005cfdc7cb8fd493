#include "core/streaming/VoReplaceFile.h"

#include <unistd.h>

#include <atomic>

#include "core/streaming/VoFileStream.h"
#include "os/FileMoves.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "os/TemporaryLeftovers.h"

namespace {
std::atomic<uint32_t> gSerial{0};

// The data reaches the disk before the rename makes it the target, so a crash never leaves a cut file
// under the target's name.
bool FlushToDisk(const VoString& path) {
    os::HANDLE file = os::CreateFileA(path.c_str(), os::GENERIC_WRITE, 0, nullptr, os::OPEN_EXISTING,
                                      os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    const bool flushed = os::FlushFileBuffers(file);
    os::CloseHandle(file);
    return flushed;
}

bool Exists(const VoString& path) {
    return os::GetFileAttributesA(path.c_str()) != os::INVALID_FILE_ATTRIBUTES;
}
}  // namespace

VoString ReplacingTemporaryPath(const VoString& path, uint32_t attempt) {
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

int RemoveStaleReplacements(const VoString& path) {
    std::string native;
    if (path.empty() || !os::MapToNativeForWrite(path.c_str(), native)) return 0;
    const size_t slash = native.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    const std::string lead = native.substr(slash == std::string::npos ? 0 : slash + 1) + ".~";
    return os::RemoveTemporaryLeftovers(folder, ".tmp", [&lead](std::string_view l) { return l == lead; });
}

bool WriteFileReplacing(const VoString& path, const std::function<bool(VoFileStream&)>& write) {
    if (path.empty() || !write) return false;
    // What a killed earlier run left of its own write of this file goes first.
    RemoveStaleReplacements(path);
    // A name no other file has: another running process's temporary is left alone.
    VoString temporary;
    for (int i = 0; i < 64; ++i) {
        temporary = ReplacingTemporaryPath(path, gSerial.fetch_add(1));
        if (!Exists(temporary)) break;
        temporary.clear();
    }
    if (temporary.empty()) return false;
    bool written = false;
    try {
        VoFileStream stream{CP_FileSpec(temporary)};
        stream.Create();
        stream.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        written = write(stream);
        stream.Close();
    } catch (...) {
        // A platform failure or a picture too large to encode: the target is kept either way.
        written = false;
    }
    if (written) written = FlushToDisk(temporary);
    if (written && os::MoveFileExA(temporary.c_str(), path.c_str(), os::MOVEFILE_REPLACE_EXISTING))
        return true;
    os::DeleteFileA(temporary.c_str());
    return false;
}
