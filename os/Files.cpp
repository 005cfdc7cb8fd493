/*
 * Implements Windows-style file calls on POSIX descriptors. CreateFileA maps the internal path to
 * a native one, opens it and registers a FileObject, whose handle the read, write, seek, size and
 * flush calls turn back into a descriptor through FileOf. The position is the descriptor's own, so
 * SetFilePointer decides where the next ReadFile or WriteFile works and where SetEndOfFile cuts.
 * Calls that take a path map it anew each time, with MapToNativeForWrite where the entry is to be
 * changed and MapToNative where it is only looked at. Failures are reported through the last
 * error, mostly translated from errno.
 */
#include "os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "os/FileMoves.h"
#include "os/TestSeams.h"

namespace os {

namespace {

// Sole owner of an open descriptor: it is closed when the last shared pointer to the object goes,
// so fd() must not be kept or closed by a caller.
class FileObject : public KernelObject {
public:
    explicit FileObject(int fd) : fd_(fd) {}
    ~FileObject() override { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Returns a shared pointer rather than the bare descriptor, so the file stays open until the
// calling function is done with it, even if the handle is closed meanwhile. On null the last error
// is already set and callers just return their failure value.
std::shared_ptr<FileObject> FileOf(HANDLE h) {
    auto file = LookupKernelObjectAs<FileObject>(h);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Follows symbolic links, so a link whose target is gone counts as not existing.
bool Exists(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0;
}

// Looks at the text before the last '/': "data/x.bmp" asks for "data", "/x.bmp" for "/". A name
// without a slash lies in the current directory, which is taken to exist. A parent that is a plain
// file gives false.
bool ParentExists(const std::string& native) {
    size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return true;
    std::string parent = cut == 0 ? "/" : native.substr(0, cut);
    struct stat st;
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file in an existing folder is "file not found", otherwise "path not found".
void SetOpenError(int error, const std::string& native) {
    // The error comes in by value because the stat in ParentExists may overwrite errno.
    if (error == ENOENT && !ParentExists(native)) error = ENOTDIR;
    SetLastErrorFromErrno(error);
    if (error == EEXIST) SetLastError(ERROR_FILE_EXISTS);
}

// Copies a regular file whole into a new file; false (with the error set) when it could not.
bool CopyWhole(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return true;  // nothing to copy: the open below says what is missing
    // O_EXCL makes the copy fail rather than overwrite a file that has appeared under the new
    // name. The copy gets default permissions (0666 less the umask), not those of the source, so a
    // write-protected source still gives a copy its owner can normally write.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        SetLastErrorFromErrno(errno);
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // A write may take only part of the block, so the rest is offered again from where it
        // stopped: of 65536 bytes with 40000 taken, the next round writes 25536.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    // Must come before the close and unlink calls below, which may change errno.
    if (!ok) SetLastErrorFromErrno(errno ? errno : EIO);
    ::close(in);
    ::close(out);
    // A partial copy must not stay: the next CreateFileA would find it with Exists, skip the
    // copying and open the cut file as the user's own.
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

// Turns access and creation mode into open flags, maps the path, brings a shipped file over where
// needed and only then opens. The unnamed parameters (sharing, security, attributes, template)
// have no effect.
HANDLE CreateFileA(const char* fileName, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD creation, DWORD,
                   HANDLE) {
    int flags = O_CLOEXEC;
    bool reads = (access & GENERIC_READ) != 0;
    bool writes = (access & GENERIC_WRITE) != 0;
    // Access with neither GENERIC_READ nor GENERIC_WRITE opens for reading, as O_RDONLY is the
    // remaining case.
    flags |= (reads && writes) ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (creation) {
        case CREATE_NEW:
            flags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            flags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            flags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            flags |= O_TRUNC;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
    }
    // POSIX leaves O_TRUNC on a read-only descriptor undefined, so CREATE_ALWAYS and
    // TRUNCATE_EXISTING are refused without GENERIC_WRITE, before the path is touched.
    if ((flags & O_TRUNC) && !writes) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    std::string native;
    if (!(writes ? MapToNativeForWrite(fileName, native) : MapToNative(fileName, native)))
        return INVALID_HANDLE_VALUE;
    // An installed program's shipped file opened to be changed in place is changed in the user's copy.
    if (writes && (creation == OPEN_EXISTING || creation == OPEN_ALWAYS) && !Exists(native)) {
        // The copy is made only when reading and writing map to different places. A shipped file
        // that cannot be opened does not stop here: CopyWhole returns true, and the open below
        // then fails for OPEN_EXISTING or creates an empty file for OPEN_ALWAYS.
        std::string shipped;
        if (MapToNative(fileName, shipped) && shipped != native && !CopyWhole(shipped, native))
            return INVALID_HANDLE_VALUE;
    }
    // Has to be asked before the open, since O_CREAT makes the file exist either way, and after
    // the copying, so that a shipped file just copied for OPEN_ALWAYS counts as existing.
    bool existed = (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS) && Exists(native);
    int fd;
    do {
        fd = ::open(native.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        SetOpenError(errno, native);
        return INVALID_HANDLE_VALUE;
    }
    // POSIX opens a folder for reading without complaint, so folders are turned away here. Asking
    // the descriptor instead of the path tests exactly what was opened.
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The last error is set on success too: ERROR_ALREADY_EXISTS tells a caller of CREATE_ALWAYS
    // or OPEN_ALWAYS that the file was there before.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return RegisterKernelObject(std::make_shared<FileObject>(fd));
}

// Repeats short reads until the count is reached or read returns 0 at the end of the file. With
// 100 bytes left and 4096 asked, the result is TRUE and 100.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, OVERLAPPED*) {
    if (read) *read = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toRead) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD done = 0;
    char* out = static_cast<char*>(buffer);
    while (done < toRead) {
        ssize_t n = ::read(f->fd(), out + done, toRead - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (read) *read = done;
            // The FileObject keeps its descriptor open, so EBADF here means a handle opened
            // without read access; it is reported as access denied, not as a bad handle.
            SetLastErrorFromErrno(errno == EBADF ? EACCES : errno);
            return FALSE;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    return TRUE;
}

// Loops over partial writes. On failure the bytes already written stay in the file, the position
// stands after them, and written tells how many there were.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, OVERLAPPED*) {
    if (written) *written = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD done = 0;
    const char* in = static_cast<const char*>(buffer);
    // A test may make the disk run full.
    if (seams::writeBudget && !seams::writeBudget(toWrite)) {
        SetLastErrorFromErrno(ENOSPC);
        return FALSE;
    }
    while (done < toWrite) {
        ssize_t n = ::write(f->fd(), in + done, toWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (written) *written = done;
            // A write that takes nothing without an error would repeat forever, so it ends the
            // loop as a full disk.
            SetLastErrorFromErrno(n == 0 ? ENOSPC : errno == EBADF ? EACCES : errno);
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    return TRUE;
}

// Works out the absolute target in 64 bits first and moves only when it passes the checks, so a
// refused seek leaves the position as it was.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    auto f = FileOf(file);
    if (!f) return INVALID_SET_FILE_POINTER;
    // With a high part the two halves form one signed 64-bit distance, and the low half must not
    // be sign-extended: high -1 with low -10 gives -10, while high 0 with low -10 gives
    // 4294967286. Without it, -10 is simply -10.
    int64_t move =
        distanceHigh
            ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                   static_cast<uint32_t>(distance))
            : static_cast<int64_t>(distance);
    int64_t base = 0;
    if (method == FILE_CURRENT) {
        off_t from = lseek(f->fd(), 0, SEEK_CUR);
        if (from < 0) {
            SetLastErrorFromErrno(errno);
            return INVALID_SET_FILE_POINTER;
        }
        base = from;
    } else if (method == FILE_END) {
        struct stat st;
        if (fstat(f->fd(), &st) != 0) {
            SetLastErrorFromErrno(errno);
            return INVALID_SET_FILE_POINTER;
        }
        base = st.st_size;
    } else if (method != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + move;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // A target of 0xFFFFFFFF is refused as well, since its return value would look like the
    // failure value.
    if (!distanceHigh && target >= static_cast<int64_t>(INVALID_SET_FILE_POINTER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (lseek(f->fd(), static_cast<off_t>(target), SEEK_SET) < 0) {
        SetLastErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    // With a high part, a low half of 0xFFFFFFFF can be a valid result; the cleared last error is
    // what tells it from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<uint64_t>(target) & 0xFFFFFFFFu);
}

// Makes the current position the file's length. In a 100-byte file, position 10 leaves 10 bytes;
// position 200 extends it to 200, the added bytes reading as zero.
BOOL SetEndOfFile(HANDLE file) {
    auto f = FileOf(file);
    if (!f) return FALSE;
    off_t at = lseek(f->fd(), 0, SEEK_CUR);
    int result;
    do {
        // A failed lseek is passed on as -1 with its own errno, so ftruncate never gets a negative
        // length.
        result = at < 0 ? -1 : ftruncate(f->fd(), at);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        SetLastErrorFromErrno(errno == EBADF ? EACCES : errno);
        return FALSE;
    }
    return TRUE;
}

// Leaves the position alone, as the size comes from fstat. With sizeHigh a low half of 0xFFFFFFFF
// may be genuine, so callers need the last error to tell it from failure.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
    auto f = FileOf(file);
    if (!f) return INVALID_FILE_SIZE;
    struct stat st;
    if (fstat(f->fd(), &st) != 0) {
        SetLastErrorFromErrno(errno);
        return INVALID_FILE_SIZE;
    }
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (sizeHigh) {
        *sizeHigh = static_cast<DWORD>(size >> 32);
    } else if (size >= INVALID_FILE_SIZE) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return INVALID_FILE_SIZE;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD GetFileAttributesA(const char* fileName) {
    std::string native;
    if (!MapToNative(fileName, native)) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (stat(native.c_str(), &st) != 0) {
        SetOpenError(errno, native);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    // stat above described the target, so the link itself needs an lstat. A link to a writable
    // plain file gives REPARSE_POINT alone, without NORMAL.
    struct stat link;
    if (lstat(native.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesA(const char* fileName, DWORD attributes) {
    std::string native;
    if (!MapToNativeForWrite(fileName, native)) return FALSE;
    struct stat st;
    if (stat(native.c_str(), &st) != 0) {
        SetOpenError(errno, native);
        return FALSE;
    }
    // Keeps the other mode bits: 0644 made read-only becomes 0444, and clearing it again gives
    // 0644. Group and other write permissions that were removed do not come back.
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                                  : (mode | S_IWUSR);
    // An unchanged mode skips chmod, which would fail for a file of another owner although nothing
    // has to change.
    if (mode != (st.st_mode & 07777) && chmod(native.c_str(), mode) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileA(const char* fileName) {
    std::string native;
    if (!MapToNativeForWrite(fileName, native)) return FALSE;
    struct stat st;
    // lstat, so a symbolic link is judged and removed itself, whatever it points to.
    if (lstat(native.c_str(), &st) != 0) {
        SetOpenError(errno, native);
        return FALSE;
    }
    // unlink asks only for write permission on the folder, so the refusal of read-only files has
    // to be made here.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(native.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectoryA(const char* pathName, SECURITY_ATTRIBUTES*) {
    std::string native;
    if (!MapToNativeForWrite(pathName, native)) return FALSE;
    if (mkdir(native.c_str(), 0777) != 0) {
        // Saved because SetOpenError may change errno. It reports EEXIST as ERROR_FILE_EXISTS,
        // which the line after it replaces with the code used for folders.
        int error = errno;
        SetOpenError(error, native);
        if (error == EEXIST) SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags) {
    std::string from, to;
    if (!MapToNative(existingName, from) || !MapToNativeForWrite(newName, to)) return FALSE;
    struct stat st;
    // lstat makes a dangling link under the new name count as existing too.
    if (lstat(to.c_str(), &st) == 0) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // Needed because rename would replace an empty folder when the source is a folder as well.
        if (S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // There is no fallback to copying: a move to another file system fails here and leaves the
    // source in place.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    auto f = FileOf(file);
    if (!f) return FALSE;
    // EINVAL and EROFS come from descriptors that cannot be synchronised; there is nothing to
    // flush, so they count as success.
    if (::fsync(f->fd()) != 0 && errno != EINVAL && errno != EROFS) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

// Looks without opening, so asking about a pipe cannot block.
bool IsRegularFile(const char* fileName) {
    std::string native;
    if (!MapToNative(fileName, native)) return false;
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The change time is part of the stamp because a program can set the write time back, but not the
// change time. Times are whole nanoseconds: 2 s and 5 ns give 2000000005.
FileStamp StampOfFile(const char* fileName) {
    FileStamp stamp;
    std::string native;
    struct stat st;
    if (!MapToNative(fileName, native) || stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.writeNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changeNs = int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

std::string ResolvedPathName(const char* fileName) {
    std::string native;
    if (!MapToNative(fileName, native)) return {};
    // realpath allocates the result here, so it must be freed, and only after the internal form
    // has been made from it.
    char* resolved = realpath(native.c_str(), nullptr);
    if (!resolved) return {};
    std::string internal = FromNativePath(resolved);
    free(resolved);
    return internal;
}

}  // namespace os
