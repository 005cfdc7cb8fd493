// Blocks for whole pictures.
#pragma once

#include <cstddef>

namespace os {

// A zeroed block of bytes (at least one), freed with FreeBlock or std::free; null when it cannot be had.
// It is always fresh from the system, so pages never touched cost nothing (a stand-in that is never
// read). Blocks of several megabytes are asked to be backed by huge pages where the system offers them:
// a fresh picture is otherwise first touched one small page at a time, which costs more than a whole pass
// over it.
void* AllocateZeroedBlock(size_t bytes);

// A block of bytes (at least one) whose contents are unspecified, freed with FreeBlock or std::free; null
// when it cannot be had. A large block freed a moment ago is handed out again where one fits, so a
// re-render does not first-touch fresh pages; *zeroed says whether the bytes are all zero (a fresh one).
void* AllocateBlock(size_t bytes, bool* zeroed);

// Frees a block of either kind (or any block from malloc); large ones are kept for AllocateBlock, up to a
// budget of some sixteenth of the machine's memory.
void FreeBlock(void* block);

// Copies n bytes (apart) with stores that go around the caches, where the machine has them: for copies
// larger than the caches, whose start would be gone from them by their end anyway, and where a plain store
// first reads each line it writes (a third more memory traffic). Such stores are ordered with no other
// memory operation: a thread calls StreamedBytesDone before another may read what it copied.
void StreamBytes(void* to, const void* from, size_t n);
void StreamedBytesDone();
// The copies past which streaming pays.
constexpr size_t kStreamedCopyBytes = size_t{32} << 20;

// Hands every kept block back to the system (when a document closes, or before giving up on memory).
void ReleaseKeptBlocks();

}  // namespace os
