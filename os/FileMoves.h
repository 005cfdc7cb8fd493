// Renaming files in one step and pushing their data to the disk: what a write that replaces a file
// whole needs. Paths are internal (Windows) paths.
#pragma once

#include "os/Handles.h"
#include "os/OsTypes.h"

namespace os {

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x01;
// Renames a file in one step; with MOVEFILE_REPLACE_EXISTING an existing plain file of the new name is
// replaced (a folder never is). Without it an existing new name gives ERROR_ALREADY_EXISTS.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags);
// Writes the file's data to the disk.
BOOL FlushFileBuffers(HANDLE file);

}  // namespace os
