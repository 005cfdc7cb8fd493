// The mask utilities on a 12-megapixel mask, one thread: bounds, the region search, a flood fill and a
// polygon scan fill; and the fading ramp a soft shadow is levelled by, over a part of the picture, at one
// thread and all threads, nearly upright (as the default fade angle gives) and tilted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/MaskRegions.h"
#include "image/utilities/ValueCurves.h"
#include "platform/VoSmartPtr.h"
#include "render/polygon/PolygonFills.h"

namespace {
constexpr int32_t kWidth = 4000, kHeight = 3000;

// A disc of 255 in the middle with a ring of small separate squares around it.
VoSmartPtr<VoImage> MakeMask() {
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(kWidth, kHeight));
    mask->Clear();
    const PxAlphaByte full(255);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
            const bool disc = dx * dx + dy * dy < 1000.0 * 1000.0;
            const bool dots = y < 200 && (x % 40) < 10 && (y % 40) < 10;
            if (disc || dots) mask->SetPixelByte(&full, x, y);
        }
    return mask;
}

void BM_FindMaskBounds(benchmark::State& state) {
    VoSmartPtr<VoImage> mask = MakeMask();
    for (auto _ : state) {
        VoRect r;
        FindMaskBounds(mask, r, 10, false);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FindMaskBounds)->Unit(benchmark::kMillisecond);

void BM_FindMaskRegions(benchmark::State& state) {
    VoSmartPtr<VoImage> mask = MakeMask();
    for (auto _ : state) {
        std::vector<VoRect> rects;
        std::vector<VoPoint> seeds;
        FindMaskRegions(*mask, rects, seeds, 128, true, nullptr, nullptr, false);
        benchmark::DoNotOptimize(rects.data());
    }
}
BENCHMARK(BM_FindMaskRegions)->Unit(benchmark::kMillisecond);

void BM_FillMaskRegion(benchmark::State& state) {
    VoSmartPtr<VoImage> mask = MakeMask();
    VoSmartPtr<VoImage> labels(new VoTypedImageAlphaByte(kWidth, kHeight));
    for (auto _ : state) {
        labels->Clear();
        VoRect bounds;
        FillMaskRegion(*mask, *labels, 128, bounds, kWidth / 2, kHeight / 2, 1, false);
        benchmark::DoNotOptimize(bounds);
    }
}
BENCHMARK(BM_FillMaskRegion)->Unit(benchmark::kMillisecond);

void BM_ScanFillPolygon(benchmark::State& state) {
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(kWidth, kHeight));
    std::vector<VoDPoint2d> star;
    for (int i = 0; i < 20; ++i) {
        const double a = i * 3.14159265358979 / 10, r = (i & 1) ? 600 : 1400;
        star.emplace_back(kWidth / 2 + r * std::cos(a), kHeight / 2 + r * std::sin(a));
    }
    for (auto _ : state) {
        mask->Clear();
        std::vector<VoDPoint2d> points = star;
        ScanFillPolygon(*mask, points, PxRgba64(65535, 65535, 65535, 65535), 0.0f);
    }
}
BENCHMARK(BM_ScanFillPolygon)->Unit(benchmark::kMillisecond);

// A 2300 x 2000 part at (800, 500) of the 12 MP picture, the ramp from 2000 px above its middle to as
// far below. args: threads (0 all), tilted.
void BM_PaintFadeRamp(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoTypedImageAlphaByte> ramp(new VoTypedImageAlphaByte(2300, 2000));
    const double slant = state.range(1) ? 700.0 : 1.0;
    const VoDSegment segment(VoDPoint2d(1950.0 - slant, 500.0), VoDPoint2d(1950.0 + slant, 2500.0));
    for (auto _ : state) {
        PaintFadeRamp(*ramp, segment, VoPoint(800, 500), kWidth, kHeight);
        benchmark::DoNotOptimize(ramp->GetPixelBuffer());
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_PaintFadeRamp)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"threads", "tilted"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
