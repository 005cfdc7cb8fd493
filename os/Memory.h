// Blocks for whole pictures.
#pragma once

#include <cstddef>

namespace os {

// A zeroed block of bytes (at least one), freed with std::free; null when it cannot be had. Blocks of
// several megabytes are asked to be backed by huge pages where the system offers them: a fresh picture
// is otherwise first touched one small page at a time, which costs more than a whole pass over it.
void* AllocateZeroedBlock(size_t bytes);

}  // namespace os
