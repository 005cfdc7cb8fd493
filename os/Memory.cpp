#include "os/Memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace os {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr size_t kHugeFrom = size_t{4} << 20;
}  // namespace

void* AllocateZeroedBlock(size_t bytes) {
    // calloc leaves large blocks to fresh zero pages, so a block never touched costs nothing.
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block && bytes >= kHugeFrom) {
        // Only the whole huge pages inside the block; the hint may be refused, the block is used alike.
        const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHugePage - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    return block;
}

}  // namespace os
