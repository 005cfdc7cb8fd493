/*
 * Keeps a process-wide table from handle values to shared objects, and a last error for each
 * thread. Registering stores an object under a fresh value, lookup hands out a further shared
 * owner, and closing drops the table's own share, so an object closed in the middle of a call
 * lives until that call lets go. One mutex guards the table and its counter; the error needs none.
 */
#include "os/Handles.h"

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace os {

namespace {
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Starts well clear of 0 and -1, steps like Win32 handles; never reused.
    uintptr_t next = 0x1000;
};

// Built on first use, so it is ready even for a static initializer in another source file.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

// One per thread, so a failure on one thread cannot overwrite another's code. Success in the
// handle functions leaves the old value standing.
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    uintptr_t value = t.next;
    // The first handles are 0x1000, 0x1004, 0x1008.
    t.next += 4;
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> object;  // destroyed outside the lock
    {
        HandleTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == t.objects.end()) {
            lastError = ERROR_INVALID_HANDLE;
            return FALSE;
        }
        // Moved out so that the destructor runs after the lock is released: it may close or look
        // up handles itself, and locking this mutex twice on one thread would hang.
        object = std::move(it->second);
        t.objects.erase(it);
    }
    return TRUE;
}

DWORD GetLastError() {
    return lastError;
}
void SetLastError(DWORD error) {
    lastError = error;
}

void SetLastErrorFromErrno(int error) {
    // Stays for errno values without a case below, such as EIO.
    DWORD code = ERROR_GEN_FAILURE;
    switch (error) {
        case 0:
            code = ERROR_SUCCESS;
            break;
        case ENOENT:
            code = ERROR_FILE_NOT_FOUND;
            break;
        case ENOTDIR:
        case ELOOP:
            code = ERROR_PATH_NOT_FOUND;
            break;
        case EMFILE:
        case ENFILE:
            code = ERROR_TOO_MANY_OPEN_FILES;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            code = ERROR_ACCESS_DENIED;
            break;
        case EBADF:
            code = ERROR_INVALID_HANDLE;
            break;
        case ENOMEM:
            code = ERROR_NOT_ENOUGH_MEMORY;
            break;
        case EBUSY:
        case ETXTBSY:
            code = ERROR_SHARING_VIOLATION;
            break;
        case EEXIST:
            code = ERROR_ALREADY_EXISTS;
            break;
        case EINVAL:
            code = ERROR_INVALID_PARAMETER;
            break;
        case ENOSPC:
        case EDQUOT:
            code = ERROR_DISK_FULL;
            break;
        case ENAMETOOLONG:
            code = ERROR_FILENAME_EXCED_RANGE;
            break;
        case ENOTEMPTY:
            code = ERROR_DIR_NOT_EMPTY;
            break;
        case EFBIG:
        case EOVERFLOW:
            code = ERROR_FILE_TOO_LARGE;
            break;
        default:
            break;
    }
    lastError = code;
}

}  // namespace os
