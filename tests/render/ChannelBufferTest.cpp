// The work buffers' allocators: a buffer that must start at 0 does so in a block handed out again.
#include "render/raster/VoChannelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/ParallelThreads.h"

namespace {

// 3 MB and a little: large enough to be kept when freed and handed out again, not a whole number of
// the clearing's 16 KB pieces.
constexpr size_t kBytes = (size_t{3} << 20) + 1000;

TEST(ZeroedAllocator, ABufferInABlockJustFreedStartsAtZeroAtEveryThreadCount) {
    for (int32_t threads : {1, 3}) {
        ScopedParallelThreads use(threads);
        for (int round = 0; round < 3; ++round) {
            {
                // Bytes that need not start at 0, left at 0xA5 when freed.
                std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> dirty(kBytes);
                std::memset(dirty.data(), 0xA5, dirty.size());
            }
            std::vector<float, VoZeroedAllocator<float>> sums(kBytes / sizeof(float));
            for (size_t i = 0; i < sums.size(); ++i)
                ASSERT_EQ(sums[i], 0.0f) << threads << " threads, round " << round << ", element " << i;
            std::memset(sums.data(), 0x5A, sums.size() * sizeof(float));
        }
    }
}

}  // namespace
