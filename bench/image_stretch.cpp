// Scaling and drawing at 12 megapixels, one thread: the stretched copy by bilinear and box filters, the
// resize that rescales through it, and the fill and outline of a 1000-vertex polygon on a mask.
//
// With VO_BENCH_DUMP_DIR set, the RGBA source is written there as raw R, G, B, A bytes (4000 x 3000), so that
// bench/compare_resize_vips.sh can time another library on the same pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

namespace {
// Both sides shrink by exactly 4 (4000 to 1000, 3000 to 750), so each output pixel stands for a 4
// x 4 block of the source and the proportions stay the same.
constexpr int32_t kWidth = 4000, kHeight = 3000, kOutWidth = 1000, kOutHeight = 750;

VoSmartPtr<VoTypedImageRgbaBytes> Source() {
    // Built once, by the first caller, and then shared. Callers fetch it ahead of their timed
    // loops, so neither the filling nor the dump is measured. Treat it as read-only: a change made
    // by one benchmark would reach the ones after it.
    static VoSmartPtr<VoTypedImageRgbaBytes> source = [] {
        VoSmartPtr<VoTypedImageRgbaBytes> image(new VoTypedImageRgbaBytes(kWidth, kHeight));
        std::mt19937 random(7);
        std::vector<uint8_t> raw;
        const bool dump = std::getenv("VO_BENCH_DUMP_DIR") != nullptr;
        if (dump) raw.reserve(size_t(kWidth) * kHeight * 4);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t v = random();
                // Red follows x and green follows y, each with 0 to 15 of noise added and wrapped
                // at 256: x = 250 with noise 10 gives 260, stored as 4. Blue is pure noise from
                // bits 16 to 23.
                const PxRgbaBytes p(uint8_t(x + (v & 15)), uint8_t(y + (v >> 8 & 15)), uint8_t(v >> 16), 255);
                image->StorePixel(x, y, p);
                if (dump) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
            }
        if (dump) {
            const std::string path = std::string(std::getenv("VO_BENCH_DUMP_DIR")) + "/source.raw";
            // If the file can't be opened, the dump is skipped silently and the benchmark still
            // runs.
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(raw.data(), 1, raw.size(), f);
                std::fclose(f);
            }
        }
        return image;
    }();
    return source;
}

void Stretch(benchmark::State& state, VoResampleMode mode) {
    auto source = Source();
    VoSmartPtr<VoTypedImageRgbaBytes> dest(new VoTypedImageRgbaBytes(kOutWidth, kOutHeight));
    for (auto _ : state) {
        dest->StretchRectFrom(source.Get(), source->GetBounds(), dest->GetBounds(), mode);
        // Makes the compiler assume that memory is read here, so it can't drop the writes to the
        // target as unused.
        benchmark::ClobberMemory();
    }
    // Counts source pixels, 12,000,000 an iteration, not the 750,000 written, so the rates of the
    // stretches and the resize can be compared.
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void StretchBilinear(benchmark::State& state) {
    Stretch(state, 2);
}
void StretchBox(benchmark::State& state) {
    Stretch(state, 7);
}

void ResizeBilinear(benchmark::State& state) {
    auto source = Source();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration resizes a clone of its own, made with the clock stopped, so the shared
        // source keeps its size.
        VoSmartPtr<VoImage> image(source->Clone(true));
        state.ResumeTiming();
        image->Resize(kOutWidth, kOutHeight, true, 2, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// A star of 1000 vertices over most of the mask.
std::vector<VoPoint> Star() {
    std::vector<VoPoint> points;
    for (int32_t i = 0; i < 1000; ++i) {
        // Odd vertices lie at radius 1400 and even ones at 1000, around (2000, 1500), so y stays
        // within 100 to 2900. Vertex 0 is (3000, 1500), vertex 1 is (3399, 1508).
        const double a = i * 2.0 * M_PI / 1000.0, r = (i & 1) ? 1400.0 : 1000.0;
        points.emplace_back(int32_t(2000 + r * std::cos(a)), int32_t(1500 + r * std::sin(a)));
    }
    // Repeats the first vertex to close the outline, so the list holds 1001 points.
    points.push_back(points.front());
    return points;
}

void PolygonFillAndOutline(benchmark::State& state) {
    VoSmartPtr<VoTypedImageAlphaByte> mask(new VoTypedImageAlphaByte(kWidth, kHeight));
    const std::vector<VoPoint> star = Star();
    const PxRgba64 white(65535, 65535, 65535, 65535);
    for (auto _ : state) {
        mask->DrawPolygon(uint32_t(star.size()), star.data(), white, true, false, false, false, false, 0,
                          0.0f, nullptr, nullptr);
        mask->DrawPolygon(uint32_t(star.size()), star.data(), white, false, true, false, false, true, 0, 0.0f,
                          nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

}  // namespace

BENCHMARK(StretchBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(StretchBox)->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(PolygonFillAndOutline)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
