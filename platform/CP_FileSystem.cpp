/*
 * Creates folders and deletes files named by specs; creation reports failure by throwing, deletion
 * stays silent.
 */
#include "platform/CP_FileSystem.h"

#include "os/Files.h"
#include "platform/CP_BaseException.h"

void CreateFolder(CP_FileSpec& out, const CP_FileSpec& spec, const std::string& name) {
    std::string path = spec.GetFolder() + "\\" + name;
    if (!os::CreateDirectoryA(path.c_str(), nullptr)) {
        // Only an existing folder is accepted: a file of that name would leave "out" naming no folder.
        bool exists = os::GetLastError() == os::ERROR_ALREADY_EXISTS;
        // The attributes are asked for only when the name is already taken; other errors go
        // straight to the throw.
        os::DWORD attributes = exists ? os::GetFileAttributesA(path.c_str()) : os::INVALID_FILE_ATTRIBUTES;
        bool existingFolder =
            attributes != os::INVALID_FILE_ATTRIBUTES && (attributes & os::FILE_ATTRIBUTE_DIRECTORY);
        if (!existingFolder) throw CP_PlfrmErrorException(-1, "CP_FileSystem", __LINE__);
    }
    // Reached only when the folder exists, so a throw leaves `out` as it was.
    out.Set(name, spec.GetFolder(), true);
}

void DeleteSpecFile(const CP_FileSpec& spec) {
    std::string path = spec.GetFullPath();
    os::DWORD attributes = os::GetFileAttributesA(path.c_str());
    // Windows refuses to delete a read-only file, so that one bit is cleared and the others are
    // kept.
    if (attributes != os::INVALID_FILE_ATTRIBUTES && (attributes & os::FILE_ATTRIBUTE_READONLY))
        os::SetFileAttributesA(path.c_str(), attributes & ~os::FILE_ATTRIBUTE_READONLY);
    os::DeleteFileA(path.c_str());
}
