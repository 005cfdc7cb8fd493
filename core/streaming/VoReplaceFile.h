// Files written whole or not at all: the bytes go to a temporary file beside the target, which takes the
// target's name only once the writer succeeded and the data reached the disk. On any failure the
// temporary file is removed and a file already at the target stays exactly as it was.
#pragma once

#include <functional>

#include "core/VoTypes.h"

class VoFileStream;

// The writer gets the temporary file's stream, open for reading and writing, and returns false when it
// could not write everything (a platform exception it throws counts as false). True when the target now
// holds the writer's complete output.
bool WriteFileReplacing(const VoString& path, const std::function<bool(VoFileStream&)>& write);

// The temporary name used for a target: in the same folder, so the final rename never crosses disks, and
// named after the writing process ("<target>.~<pid>-<n>.tmp"), so that a later run tells the leftovers of
// a killed one from another running process's write.
VoString ReplacingTemporaryPath(const VoString& path, uint32_t attempt);

// Removes the target's temporary files (as ReplacingTemporaryPath names them) whose process has ended;
// every write does so first. Answers how many went.
int RemoveStaleReplacements(const VoString& path);
