// The update files: the list the server offers ("UpdateFile.iqs"), the installer's work list
// ("AutoUpdate.iqs", two carriage-return lines per queued file) and version numbers. The list comes from
// the network, so every name in it is checked before it is used as a path or in an address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/VoTypes.h"

struct VoUpdateEntry {
    VoString fileName;     // what the archive unpacks, relative to the Updates folder
    VoString archiveName;  // the zip archive beside the list on the server
    VoString destination;  // where the installer puts the file, relative to the program's folder
    int32_t size = 0;      // the archive's declared size in bytes
    bool flag = false;     // install only over a file that is there and writable
};

struct VoUpdateBlock {
    VoString name;  // the version the block brings
    std::vector<VoUpdateEntry> entries;
};

struct VoUpdateList {
    bool loaded = false;
    VoString version;
    std::vector<VoUpdateBlock> blocks;
};

// Entries one block keeps; the rest of the block is read as further block names.
inline constexpr int32_t kMaxUpdateEntriesPerBlock = 99999;

// Every lower-case 'v' and '.' dropped, then the decimal number at the start ("v1.2" and "1.2" give 12,
// "V1.2" gives 0).
int32_t ParseVersion(const VoString& text);
// Fills the list from the text: the version, blocks of "name { file archive destination size flag ... }"
// and "END". A missing "END" or closing brace ends the list where the text ends.
void ParseUpdateList(VoUpdateList& list, const std::string& text);
// A regular file (no final link followed) of at most cap bytes, read whole; false otherwise.
bool ReadFileCapped(const std::string& path, std::string& out, uint64_t cap);
// Reads and deletes "UpdateFile.iqs" in the Updates folder (native path with its final '/') once;
// false when already loaded or unreadable.
bool ReadUpdateList(VoUpdateList& list, const std::string& updatesFolder);

// An archive name that may go into an address and a path: one plain component of letters, digits, '.',
// '_' and '-', not "." or "..".
bool IsPlainArchiveName(const VoString& name);
// A relative path of plain components ('\' or '/' between them): no drive, no leading separator, no
// "." or ".." and no empty component. Gives it with '/' between the components.
bool SafeRelativePath(const VoString& path, std::string& out);

// The two lines of one queued file, each ended by a carriage return alone.
std::string WorkListLines(const std::string& unpacked, const std::string& destination);
