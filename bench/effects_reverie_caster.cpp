// The reverie caster's render at 2000 x 2000 and 4000 x 3000 (resolution = height): one ellipse over the
// whole picture, cast kinds 16 (soft spread) and 17 (smear), Ghosting 0, 2 and 10, on one thread and on
// all. The cost should grow linearly with Ghosting + 1.
#include <benchmark/benchmark.h>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "document/render/VoRenderRequest.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "image/core/VoTypedImage.h"

namespace {

// A dark gradient with a grid of bright patches for the cast to feed on.
VoImagePtr Picture(int32_t w, int32_t h) {
    VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool bright = (x / 64) % 4 == 1 && (y / 64) % 4 == 1;
            const uint8_t v = bright ? 250 : static_cast<uint8_t>(40 + 100 * y / h);
            PxRgbaBytes p(v, v, static_cast<uint8_t>(bright ? 255 : 90), 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// Arguments: width, height, threads (0: all), cast type, ghosting.
void BM_ReverieCaster(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const VoImagePtr picture = Picture(w, h);
    VoSmartPtr<VoEffectReverieCaster> e(new VoEffectReverieCaster());
    VoEllipse2d ellipse;
    ellipse.Center.Set(VoDPoint2d(w * 0.5, h * 0.5));
    ellipse.Radii.Set(VoDPoint2d(w * 0.5, h * 0.5));
    ellipse.Inner.Set(0.3);
    VoSmartPtr<VoReverieCastData> record(new VoReverieCastData());
    record->CastType.Set(static_cast<VoID>(state.range(3)));
    record->Ghosting.Set(static_cast<float>(state.range(4)));
    record->Angle.Set(0.1f);
    ellipse.SetAuxData(record.Get());
    e->Ellipses.Get().push_back(std::move(ellipse));
    for (auto _ : state) {
        VoRenderRequest r;
        r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.image = picture;
        r.resolution = h;
        e->SetDirty(true, true);
        e->RenderImage(r);
        benchmark::DoNotOptimize(e->GetRenderedImage());
    }
    SetParallelThreads(0);
    state.counters["threads"] = state.range(2) ? static_cast<double>(state.range(2)) : ParallelThreads();
}

BENCHMARK(BM_ReverieCaster)
    ->ArgsProduct({{2000}, {2000}, {1, 0}, {16, 17}, {0, 2, 10}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}, {16, 17}, {0}})
    ->ArgNames({"w", "h", "threads", "cast", "ghosting"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
