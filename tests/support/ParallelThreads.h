// Runs the parallel loops of a scope on a given number of threads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/parallel/VoParallel.h"

class ScopedParallelThreads {
public:
    explicit ScopedParallelThreads(int32_t threads) { SetParallelThreads(threads); }
    ~ScopedParallelThreads() { SetParallelThreads(0); }
    ScopedParallelThreads(const ScopedParallelThreads&) = delete;
    ScopedParallelThreads& operator=(const ScopedParallelThreads&) = delete;
};

// The thread counts every parallel operation is compared at.
inline constexpr int32_t kParallelThreadCounts[] = {1, 2, 7};

// Runs `run` at each of the thread counts above: the bytes it gives at 2 and 7 threads must be those at 1.
inline void ExpectSameBytesAtEveryThreadCount(const std::string& what,
                                              const std::function<std::vector<uint8_t>()>& run) {
    std::vector<uint8_t> serial;
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        std::vector<uint8_t> bytes = run();
        if (threads == 1)
            serial = std::move(bytes);
        else
            ASSERT_EQ(bytes, serial) << what << ", " << threads << " threads";
    }
}
