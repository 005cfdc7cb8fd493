#include "os/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "os/BlockKeeper.h"

namespace os {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr size_t kHugeFrom = size_t{4} << 20;

size_t KeeperBudget() {
#if defined(__SANITIZE_ADDRESS__)
    // Kept blocks would hide a use after free from the address checker.
    return 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const size_t memory = pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : size_t{1} << 30;
    return std::clamp(memory / 16, size_t{64} << 20, size_t{1} << 30);
#endif
}

// Never destroyed: pictures held by other statics are freed through it at exit.
BlockKeeper& Keeper() {
    static BlockKeeper* const keeper = new BlockKeeper(KeeperBudget());
    return *keeper;
}

void* FreshZeroedBlock(size_t bytes) {
    // calloc leaves large blocks to fresh zero pages, so a block never touched costs nothing.
    void* block = std::calloc(bytes, 1);
    if (!block) {
        ReleaseKeptBlocks();
        block = std::calloc(bytes, 1);
    }
    if (block && bytes >= kHugeFrom) {
        // Only the whole huge pages inside the block; the hint may be refused, the block is used alike.
        const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHugePage - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    return block;
}
}  // namespace

void* AllocateZeroedBlock(size_t bytes) {
    return FreshZeroedBlock(bytes == 0 ? 1 : bytes);
}

void* AllocateBlock(size_t bytes, bool* zeroed) {
    if (bytes == 0) bytes = 1;
    if (bytes >= BlockKeeper::kSmallest) {
        if (void* kept = Keeper().Take(bytes)) {
            *zeroed = false;
            return kept;
        }
    }
    *zeroed = true;
    return FreshZeroedBlock(bytes);
}

void FreeBlock(void* block) {
    Keeper().Keep(block);
}

void ReleaseKeptBlocks() {
    Keeper().Release();
}

void StreamBytes(void* to, const void* from, size_t n) {
    auto* out = static_cast<uint8_t*>(to);
    const auto* in = static_cast<const uint8_t*>(from);
#if defined(__SSE2__)
    size_t i = 0;
    for (; i < n && reinterpret_cast<uintptr_t>(out + i) % 16 != 0; ++i)
        out[i] = in[i];
    for (; i + 64 <= n; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 48), d);
    }
    if (i < n) std::memcpy(out + i, in + i, n - i);
#else
    if (n > 0) std::memcpy(out, in, n);
#endif
}

void StreamedBytesDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace os
