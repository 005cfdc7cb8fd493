// Kernel objects behind HANDLEs (open files, searches, and whatever else the layer hands out), and the
// calling thread's last error. Handles are unique within a run and never reused.
#pragma once

#include <memory>

#include "os/OsTypes.h"

namespace os {

// Base of every object a HANDLE stands for; CloseHandle destroys it (once no call is still using it).
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Takes the object into the handle table and returns its new handle.
HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object);
// The object behind the handle, null for an unknown or closed handle.
std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle);
template <class T>
std::shared_ptr<T> LookupKernelObjectAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(LookupKernelObject(handle));
}

// Removes the handle; false (ERROR_INVALID_HANDLE) for an unknown one.
BOOL CloseHandle(HANDLE handle);

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

DWORD GetLastError();
void SetLastError(DWORD error);
// Sets the last error to the Win32 code that matches a POSIX errno value.
void SetLastErrorFromErrno(int error);

}  // namespace os
