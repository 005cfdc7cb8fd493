// The parallel loop's own cost: many short loops back to back, as a render's passes run, at 1 thread
// and all. A loop's body either does nothing (the cost of starting and ending a loop) or a fixed
// amount of arithmetic per row (a pass that takes some 0.1-1 ms on all cores).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "core/parallel/VoParallel.h"

namespace {
constexpr int32_t kWidth = 4000, kHeight = 3000;

// Arithmetic on one row, `steps` per pixel, kept in the row so it isn't folded away.
void WorkRow(uint32_t* row, int32_t steps) {
    for (int32_t x = 0; x < kWidth; ++x) {
        uint32_t v = row[x] + uint32_t(x);
        for (int32_t s = 0; s < steps; ++s)
            v = v * 1664525u + 1013904223u;
        row[x] = v;
    }
}

// Serial work on the calling thread between two loops, about `us` microseconds of it.
void SerialGap(int32_t us) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Args: threads (0 = all), loops per iteration, steps per pixel (0 = an empty body), rows per loop,
// microseconds of serial work between loops.
void ShortLoops(benchmark::State& state) {
    SetParallelThreads(int32_t(state.range(0)));
    const auto loops = int32_t(state.range(1));
    const auto steps = int32_t(state.range(2));
    const auto rows = int32_t(state.range(3));
    const auto gap = int32_t(state.range(4));
    std::vector<uint32_t> plane(size_t(kWidth) * kHeight, 1);
    for (auto _ : state) {
        for (int32_t i = 0; i < loops; ++i) {
            SerialGap(gap);
            ParallelRows(0, rows, kWidth, [&](int32_t y0, int32_t y1) {
                if (steps == 0) {
                    benchmark::DoNotOptimize(y0);
                    return;
                }
                for (int32_t y = y0; y < y1; ++y)
                    WorkRow(plane.data() + size_t(y) * kWidth, steps);
            });
        }
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(ShortLoops)
    ->ArgNames({"threads", "loops", "steps", "rows", "gap_us"})
    ->ArgsProduct({{1, 0}, {20}, {0, 1}, {300, 3000}, {0, 20, 100, 500}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
