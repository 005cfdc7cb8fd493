// Test hook for failed writes: the disk runs full after a number of bytes.
#pragma once

#include <cstdint>

namespace os::testing {

// Lets the next `bytes` bytes be written to files and makes every later write fail as on a full disk; a
// negative value lifts the limit.
void FailWritesAfter(int64_t bytes);
// The write seam: false when a write of this many bytes goes over the limit (nothing is then taken).
bool TakeWriteBudget(uint32_t bytes);

}  // namespace os::testing
