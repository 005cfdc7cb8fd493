// The parallel loop's own cost: many short loops back to back, as a render's passes run, at 1 thread
// and all. A loop's body either does nothing (the cost of starting and ending a loop) or a fixed
// amount of arithmetic per row (a pass that takes some 0.1-1 ms on all cores). And what the machine
// itself gives the loop's threads, beside which the effects' figures are read: arithmetic alone, and a
// picture's copy, bound by memory alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "os/Memory.h"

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

// One pass over the rows of a 4000 x 3000 picture of four-byte pixels. copy 0: arithmetic alone, each
// row worked in a scratch row that stays in the core's first cache (only a sum of it is stored), so the
// threads share nothing; copy 1: the picture copied into another with streaming stores, as an effect's
// output is made from the picture. Args: threads (0 = all), copy.
void MachineReference(benchmark::State& state) {
    SetParallelThreads(int32_t(state.range(0)));
    const bool copies = state.range(1) != 0;
    const size_t pixels = size_t(kWidth) * kHeight;
    std::vector<uint32_t> from(copies ? pixels : 0, 1), to(copies ? pixels : 0), sums(kHeight);
    for (auto _ : state) {
        ParallelRows(0, kHeight, kWidth, [&](int32_t y0, int32_t y1) {
            if (copies) {
                for (int32_t y = y0; y < y1; ++y)
                    os::StreamBytes(to.data() + size_t(y) * kWidth, from.data() + size_t(y) * kWidth,
                                    sizeof(uint32_t) * kWidth);
                os::StreamedBytesDone();
                return;
            }
            std::vector<uint32_t> row(kWidth, 1);
            for (int32_t y = y0; y < y1; ++y) {
                WorkRow(row.data(), 4);
                uint32_t sum = 0;
                for (uint32_t v : row)
                    sum += v;
                sums[size_t(y)] = sum;
            }
        });
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(MachineReference)
    ->ArgNames({"threads", "copy"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
