// The update list the server offers ("UpdateFile.iqs"). It comes from the network, so every name in it
// is checked (VoUpdateNames.h) before it is used as a path or in an address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/update/VoUpdateNames.h"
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

// Fills the list from the text: the version, blocks of "name { file archive destination size flag ... }"
// and "END". A missing "END" or closing brace ends the list where the text ends.
void ParseUpdateList(VoUpdateList& list, const std::string& text);
// Reads and deletes "UpdateFile.iqs" in the Updates folder (native path with its final '/') once;
// false when already loaded or unreadable.
bool ReadUpdateList(VoUpdateList& list, const std::string& updatesFolder);

// An archive name that may go into an address and a path: one plain component of letters, digits, '.',
// '_' and '-', not "." or "..".
bool IsPlainArchiveName(const VoString& name);
