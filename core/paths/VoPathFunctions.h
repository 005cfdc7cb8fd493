// Taking '\'-separated paths apart and joining them to base folders. A drive's ':' also separates.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "os/OsTypes.h"

// The characters after the last '\' or ':'; with stripExtension, up to the first '.' of that component.
VoString GetFileNameFromPath(const VoString& path, bool stripExtension);
// Up to four characters after the last '.', as a code (first character most significant, case kept).
VoID GetExtensionCode(const VoString& path);
// The characters of GetExtensionCode in upper case.
VoString GetFileExtension(const VoString& path);
// The characters up to the last '\' or ':', with it when keepSeparator; empty when there is neither.
VoString GetFolderFromPath(const VoString& path, bool keepSeparator);
// The program's folder, with its trailing separator.
VoString GetApplicationFolder(os::HMODULE module);
// "C:\App\Sub\" -> "C:\App", "C:\App" -> "C:"; a path with no earlier separator stays whole.
void StepToParentFolder(VoString& path);
// Joins a relative path (one leading "." or ".." understood) to a base folder.
void MakeFullPath(VoString& path, const VoString& base);
// Every '\' and every "\\" pair becomes one '/'.
void ToForwardSlashes(VoString& path);
// Clears the read-only attribute of an existing file; nothing when it does not exist.
void MakeWritable(const char* filePath);
// Whether the file can be opened for reading.
bool FileExists(const VoString& path);
// The folder of the program, internal form, ending in '\'.
VoString ProgramFolder();
// Rewrites an absolute path below the folder of a path preference (compared in upper case) as that
// preference's own relative path followed by the rest; returns the path after the change.
VoString RelativizePathToFolder(VoString& path, VoID code);
// The same with the folder of the second preference's path followed by the first's; a match puts the
// first preference's path in front of the rest.
VoString RelativizePathToFolderPair(VoString& path, VoID first, VoID second);
