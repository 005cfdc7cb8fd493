#include "os/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every byte arrives and none past either end is touched: lengths short of, at and past the 64-byte
// blocks the streaming stores take, with the destination and the source off their 16-byte alignment.
TEST(StreamBytes, CopiesEveryByteAndNoMore) {
    struct Case {
        size_t size, toOffset, fromOffset;
    };
    const Case cases[] = {{0, 0, 0},  {1, 3, 0},   {15, 1, 0},  {63, 1, 2},
                          {64, 0, 0}, {65, 16, 5}, {200, 7, 9}, {16385, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.size << " bytes, offsets " << c.toOffset << " / " << c.fromOffset);
        std::vector<uint8_t> from(c.size + c.fromOffset), to(c.size + c.toOffset + 64, 0xA5);
        for (size_t i = 0; i < from.size(); ++i)
            from[i] = static_cast<uint8_t>(i * 7 + 3);
        os::StreamBytes(to.data() + c.toOffset, from.data() + c.fromOffset, c.size);
        os::StreamedBytesDone();
        // Byte k of the copy is source byte fromOffset + k: the low byte of (fromOffset + k) * 7 + 3.
        for (size_t k = 0; k < c.size; ++k)
            ASSERT_EQ(to[c.toOffset + k], static_cast<uint8_t>((c.fromOffset + k) * 7 + 3)) << k;
        for (size_t i = 0; i < c.toOffset; ++i)
            ASSERT_EQ(to[i], 0xA5) << i;
        for (size_t i = c.toOffset + c.size; i < to.size(); ++i)
            ASSERT_EQ(to[i], 0xA5) << i;
    }
}

}  // namespace
