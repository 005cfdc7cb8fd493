/*
 * Wraps one OS file handle, where the invalid handle value means closed. CreateNew only makes the
 * file, so Open must follow before reading or writing. Positioning, reading and writing share the
 * handle's file pointer, so each transfer starts where the last one ended. Failures leave through
 * Fail, which throws.
 */
#include "platform/CP_File.h"

#include "os/Files.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSystem.h"

namespace {
constexpr const char* kSource = "CP_File";

[[noreturn]] void Fail(int32_t code, uint32_t line) {
    throw CP_PlfrmErrorException(code, kSource, line);
}
}  // namespace

CP_File::~CP_File() {
    if (IsOpen()) Close();
}

// The spec is stored first and stays set even when the creation throws.
void CP_File::CreateAt(const CP_FileSpec& spec, uint32_t access, uint32_t fileType, uint32_t creator,
                       bool replace) {
    spec_ = spec;
    CreateNew(access, fileType, creator, replace);
}

void CP_File::CreateNew(uint32_t access, uint32_t, uint32_t, bool replace) {
    if (IsOpen()) Close();
    std::string path = spec_.GetFullPath();
    handle_ =
        os::CreateFileA(path.c_str(), access, os::FILE_SHARE_WRITE, nullptr,
                        replace ? os::CREATE_ALWAYS : os::CREATE_NEW, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!IsOpen()) Fail(kFileError, __LINE__);
    // The creation handle is not kept; Open later gets its own access and sharing mode.
    Close();
}

void CP_File::Delete() {
    DeleteSpecFile(spec_);
}

void CP_File::Open(uint32_t access) {
    // One object holds one handle, so an earlier file is closed before its handle is overwritten.
    if (IsOpen()) Close();
    std::string path = spec_.GetFullPath();
    handle_ = os::CreateFileA(path.c_str(), access, os::FILE_SHARE_READ, nullptr, os::OPEN_EXISTING,
                              os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!IsOpen()) Fail(kFileError, __LINE__);
}

void CP_File::Close() {
    if (IsOpen()) os::CloseHandle(handle_);
    // Resetting the handle makes a second Close, or the destructor after it, do nothing.
    handle_ = os::INVALID_HANDLE_VALUE;
}

uint32_t CP_File::SetPosition(int16_t origin, int32_t offset) {
    os::DWORD position = os::SetFilePointer(handle_, offset, nullptr, static_cast<os::DWORD>(origin));
    if (position == os::INVALID_SET_FILE_POINTER) Fail(static_cast<int32_t>(os::GetLastError()), __LINE__);
    return position;
}

uint32_t CP_File::GetPosition() {
    // A move by zero from the current position changes nothing and returns where the pointer is.
    return SetPosition(static_cast<int16_t>(os::FILE_CURRENT), 0);
}

bool CP_File::Read(void* buffer, uint32_t& count) {
    os::DWORD read = 0;
    if (!os::ReadFile(handle_, buffer, count, &read, nullptr)) Fail(kFileError, __LINE__);
    // Fewer bytes than wanted is no failure; callers must look at the count that comes back.
    count = read;
    return true;
}

bool CP_File::Write(const void* buffer, uint32_t count) {
    os::DWORD written = 0;
    // A short write, as on a full disk, counts as a failure too.
    if (!os::WriteFile(handle_, buffer, count, &written, nullptr) || written != count)
        Fail(kFileError, __LINE__);
    return true;
}

bool CP_File::WriteAndTruncate(const void* buffer, uint32_t count) {
    Write(buffer, count);
    if (!os::SetEndOfFile(handle_)) Fail(kFileError, __LINE__);
    return true;
}

uint32_t CP_File::GetLength() {
    os::DWORD size = os::GetFileSize(handle_, nullptr);
    if (size == os::INVALID_FILE_SIZE) Fail(kFileError, __LINE__);
    return size;
}
