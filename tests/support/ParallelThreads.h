// Runs the parallel loops of a scope on a given number of threads.
#pragma once

#include <cstdint>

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
