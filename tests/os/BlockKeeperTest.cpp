/*
 * Checks a keeper that holds on to malloc blocks for reuse, within a byte budget given at
 * construction. Keep hands a block over, and the keeper may free it at once or later; Take gives
 * one back, or null when none fits, and the caller then owns it again. The last test goes through
 * the allocation functions of os/Memory.h instead.
 */
#include "os/BlockKeeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "os/Memory.h"

namespace {

constexpr size_t kMB = size_t{1} << 20;

void* Block(size_t bytes) {
    return std::malloc(bytes);
}

TEST(BlockKeeper, HandsBackTheSmallestKeptBlockThatFitsWithoutWastingMoreThanAHalf) {
    os::BlockKeeper keeper(64 * kMB);
    EXPECT_EQ(keeper.Take(2 * kMB), nullptr);
    void* four = Block(4 * kMB);
    void* three = Block(3 * kMB);
    keeper.Keep(four);
    keeper.Keep(three);
    // 1 MB: both are more than half as large again.
    EXPECT_EQ(keeper.Take(1 * kMB), nullptr);
    // 2.5 MB: the 3 MB block fits and is the smaller one.
    EXPECT_EQ(keeper.Take(5 * kMB / 2), three);
    // The 3 MB block is gone; 2.9 MB takes the 4 MB one (1.1 MB over, under half of 2.9).
    EXPECT_EQ(keeper.Take(29 * kMB / 10), four);
    EXPECT_EQ(keeper.Take(3 * kMB), nullptr);
    EXPECT_EQ(keeper.KeptBytes(), 0u);
    // Both blocks came back through Take, so freeing them falls to the test.
    std::free(three);
    std::free(four);
}

TEST(BlockKeeper, KeepsTheBytesOfABlockAsTheyWere) {
    os::BlockKeeper keeper(64 * kMB);
    auto* block = static_cast<unsigned char*>(Block(2 * kMB));
    std::memset(block, 0xA5, 2 * kMB);
    keeper.Keep(block);
    auto* again = static_cast<unsigned char*>(keeper.Take(2 * kMB));
    ASSERT_EQ(again, block);
    EXPECT_EQ(again[0], 0xA5);
    EXPECT_EQ(again[2 * kMB - 1], 0xA5);
    std::free(again);
}

TEST(BlockKeeper, FreesSmallBlocksBlocksOverTheBudgetAndTheOldestToStayWithinIt) {
    os::BlockKeeper keeper(5 * kMB);
    // Half a megabyte is well within the budget, so it is the block's small size that keeps it
    // out.
    keeper.Keep(Block(kMB / 2));
    EXPECT_EQ(keeper.KeptBytes(), 0u);
    keeper.Keep(Block(6 * kMB));
    EXPECT_EQ(keeper.KeptBytes(), 0u);
    void* first = Block(2 * kMB);
    void* second = Block(2 * kMB);
    keeper.Keep(first);
    keeper.Keep(second);
    // A lower bound, since malloc may give a block more room than was asked for.
    EXPECT_GE(keeper.KeptBytes(), 4 * kMB);
    // A third 2 MB block would pass 5 MB: the first one kept goes.
    void* third = Block(2 * kMB);
    keeper.Keep(third);
    EXPECT_GE(keeper.KeptBytes(), 4 * kMB);
    EXPECT_LE(keeper.KeptBytes(), 5 * kMB);
    void* a = keeper.Take(2 * kMB);
    void* b = keeper.Take(2 * kMB);
    EXPECT_EQ(keeper.Take(2 * kMB), nullptr);
    // Both blocks fit equally well, so either order passes; first must not be touched again.
    EXPECT_TRUE((a == second && b == third) || (a == third && b == second));
    std::free(a);
    std::free(b);
    keeper.Keep(Block(2 * kMB));
    keeper.Release();
    EXPECT_EQ(keeper.KeptBytes(), 0u);
}

TEST(BlockKeeper, ThreadsKeepAndTakeAtOnce) {
    os::BlockKeeper keeper(16 * kMB);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&keeper, t] {
            for (int i = 0; i < 50; ++i) {
                // Sizes run from 1 to 3 MB: t = 7, i = 49 gives 56 % 3 = 2, so 3 MB.
                const size_t bytes = (1 + (t + i) % 3) * kMB;
                void* block = keeper.Take(bytes);
                if (!block) block = std::malloc(bytes);
                // Writing the last byte touches the far end of the size asked for, which a block
                // too small would not cover.
                static_cast<unsigned char*>(block)[bytes - 1] = 1;
                keeper.Keep(block);
            }
        });
    // The keeper is a local the threads hold by reference, so they must end before it does.
    for (std::thread& t : threads)
        t.join();
    EXPECT_LE(keeper.KeptBytes(), 16 * kMB);
}

TEST(Memory, BlocksFromEitherAllocatorAreFreedAndFreshZeroedOnesAreZero) {
    bool zeroed = false;
    auto* block = static_cast<unsigned char*>(os::AllocateBlock(3 * kMB, &zeroed));
    ASSERT_NE(block, nullptr);
    if (zeroed) EXPECT_EQ(block[3 * kMB - 1], 0);
    // Leaves a nonzero byte, so that the same memory handed out again without clearing would show
    // in fresh[0].
    block[0] = 7;
    os::FreeBlock(block);
    auto* fresh = static_cast<unsigned char*>(os::AllocateZeroedBlock(3 * kMB));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh[0], 0);
    EXPECT_EQ(fresh[3 * kMB - 1], 0);
    os::FreeBlock(fresh);
    os::FreeBlock(std::malloc(100));
    os::ReleaseKeptBlocks();
}

}  // namespace
