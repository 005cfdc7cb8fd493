// The kernel32 file calls over POSIX: file handles, attributes, deletion and folder creation. Paths are
// internal (Windows) paths, mapped by os/PathMapping.h. Sharing modes have no meaning here and are
// accepted and ignored; files of 4 GiB and more are refused where a 32-bit size or position is asked.
#pragma once

#include <cstdint>

#include "os/Handles.h"
#include "os/OsTypes.h"
#include "os/PathMapping.h"

namespace os {

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD FILE_SHARE_READ = 1;
inline constexpr DWORD FILE_SHARE_WRITE = 2;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// The entry is a symbolic link (its other attributes are those of what it points to).
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

struct SECURITY_ATTRIBUTES {
    DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
    void* lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
struct OVERLAPPED;

// Opens or creates a file (not a folder). INVALID_HANDLE_VALUE on failure; CREATE_NEW on an existing
// file fails with ERROR_FILE_EXISTS and leaves the file alone.
HANDLE CreateFileA(const char* fileName, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile);
// Reads until the count or the end of the file; at the end: TRUE with 0 bytes.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, OVERLAPPED* overlapped);
// Writes every byte or fails (written then holds what did reach the file).
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, OVERLAPPED* overlapped);
// Without distanceHigh the distance is a signed 32-bit value and the new position must fit 32 bits.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
// Without sizeHigh a file of 4 GiB or more gives INVALID_FILE_SIZE (ERROR_FILE_TOO_LARGE).
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);

// Fails on folders, and on read-only files (ERROR_ACCESS_DENIED), as on Windows.
BOOL DeleteFileA(const char* fileName);
// Read-only is a missing owner write permission; DIRECTORY a folder; NORMAL when neither.
DWORD GetFileAttributesA(const char* fileName);
// Only READONLY has an effect: set removes every write permission, clear gives the owner write permission.
BOOL SetFileAttributesA(const char* fileName, DWORD attributes);
// One level; an existing item gives ERROR_ALREADY_EXISTS.
BOOL CreateDirectoryA(const char* pathName, SECURITY_ATTRIBUTES* security);

// Whether the path names a plain file (symbolic links followed): not a folder, device, pipe or socket.
bool IsRegularFile(const char* fileName);
// What tells one version of a plain file from another without reading it (symbolic links followed): the
// file's identity, size and times of its last change. All 0 when the path names no plain file.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t writeNs = 0, changeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const char* fileName);
// The path with every symbolic link, "." and ".." resolved, in internal form; empty when it does not
// exist.
std::string ResolvedPathName(const char* fileName);

}  // namespace os
