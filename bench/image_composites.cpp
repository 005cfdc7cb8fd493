// The inner loops of layer compositing and effect renders at 12 megapixels, one thread: RGBA composites
// with opacity and through a mask, the same-class copy and bilinear sampling.
//
// With VO_BENCH_DUMP_DIR set, the two RGBA inputs are written there as raw R, G, B, A bytes
// (4000 x 3000), so that bench/compare_composite_vips.sh can time another library on the same pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

namespace {
constexpr int32_t kWidth = 4000, kHeight = 3000;

// Seeded noise with every fourth pixel transparent and every fourth opaque, the rest half-covered.
void Pattern(VoImage& image, uint32_t seed) {
    // The seed decides the noise, so source, destination and mask differ from each other but are
    // the same in each run.
    std::mt19937 random(seed);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            // One 32-bit number serves the whole pixel: the low three bytes are colours and the
            // top byte is the alpha where the column does not fix it. Columns 4 and 5 get alpha 0
            // and 255, columns 6 and 7 a random one.
            const uint32_t v = random();
            const uint8_t alpha = (x & 3) == 0 ? 0 : (x & 3) == 1 ? 255 : uint8_t(v >> 24);
            PxRgbaBytes p(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), alpha);
            // Writing through the interface's RGBA accessor lets the same function fill the
            // alpha-byte mask as well.
            image.SetPixelRgbaBytes(&p, x, y);
        }
}

// The benchmarks only read source, dest and mask; work is the one picture they write, so they can
// run in any order.
struct Inputs {
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> source{new VoTypedImage<PxRgbaBytes>(kWidth, kHeight)};
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> dest{new VoTypedImage<PxRgbaBytes>(kWidth, kHeight)};
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> work{new VoTypedImage<PxRgbaBytes>(kWidth, kHeight)};
    VoSmartPtr<VoTypedImage<PxAlphaByte>> mask{new VoTypedImage<PxAlphaByte>(kWidth, kHeight)};
    Inputs() {
        Pattern(*source, 1);
        Pattern(*dest, 2);
        Pattern(*mask, 3);
        if (const char* dir = std::getenv("VO_BENCH_DUMP_DIR")) {
            Dump(*source, std::string(dir) + "/source.raw");
            Dump(*dest, std::string(dir) + "/dest.raw");
        }
    }
    // Writing the pixels out one by one fixes the R, G, B, A order and leaves no gaps between
    // rows, however the image stores them. If the file cannot be opened, nothing is written and
    // the run goes on.
    static void Dump(const VoTypedImage<PxRgbaBytes>& image, const std::string& path) {
        std::vector<uint8_t> bytes;
        bytes.reserve(size_t(kWidth) * kHeight * 4);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const PxRgbaBytes p = image.PixelAt(x, y);
                bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
            }
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
};

// The pictures are made on the first call, which each benchmark does ahead of its loop, so filling
// them is not timed.
Inputs& Data() {
    static Inputs inputs;
    return inputs;
}

// Called after the loop, when the iteration count is final; each iteration counts as 12 million
// pixels.
void Pixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void CompositeRgba(benchmark::State& state, float opacity) {
    Inputs& in = Data();
    for (auto _ : state) {
        // The composite changes work in place, so work is first restored from dest with the clock
        // stopped. Without that, each iteration would blend over the result of the one before.
        state.PauseTiming();
        in.work->CopyFrom(in.dest.Get());
        state.ResumeTiming();
        in.work->CompositeRectFrom(in.source.Get(), in.source->GetBounds(), VoPoint(0, 0), opacity);
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

void CompositeRgbaThroughMask(benchmark::State& state) {
    Inputs& in = Data();
    for (auto _ : state) {
        state.PauseTiming();
        in.work->CopyFrom(in.dest.Get());
        state.ResumeTiming();
        in.work->CompositeRectWithMask(in.source.Get(), in.mask.Get(), in.source->GetBounds(), VoPoint(0, 0),
                                       0.8f);
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

// No restoring is needed here, since each copy overwrites work with the same pixels.
void CopySameClass(benchmark::State& state) {
    Inputs& in = Data();
    for (auto _ : state) {
        in.work->CopyFrom(in.source.Get());
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

// Every destination pixel sampled at a quarter-pixel offset.
void SampleBilinear(benchmark::State& state) {
    Inputs& in = Data();
    for (auto _ : state) {
        // The sum keeps the samples in use so that the loop is not removed. It cannot overflow: 12
        // million x 255 is 3,060,000,000, below 2^32.
        uint32_t sum = 0;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                PxRgbaBytes p;
                // The last column and row are sampled at 3999.25 and 2999.75, beyond the last
                // pixel index, so the sampler's edge handling is exercised too.
                in.source->SampleBilinearRgbaBytes(&p, float(x) + 0.25f, float(y) + 0.75f);
                sum += p.r;
            }
        benchmark::DoNotOptimize(sum);
    }
    Pixels(state);
}
}  // namespace

BENCHMARK_CAPTURE(CompositeRgba, Opaque, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeRgba, Half, 0.5f)->Unit(benchmark::kMillisecond);
BENCHMARK(CompositeRgbaThroughMask)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySameClass)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
