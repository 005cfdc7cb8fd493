// The perspective light rendering its default placement (a square of 0.85 of the picture's smaller
// side, a 512 x 512 window texture, compose 504) over a mid-grey picture at 2000 x 2000 and 4000 x 3000,
// at 1 thread and at all threads; with a tilted perspective; and with the placement scaled 20 times,
// which must cost no more than at its own size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "image/core/VoTypedImage.h"

namespace {

// A window: four panes of light in a dark frame.
VoSmartPtr<VoImage> WindowTexture() {
    VoSmartPtr<VoImage> t(new VoTypedImageAlphaByte(512, 512));
    for (int32_t y = 0; y < 512; ++y)
        for (int32_t x = 0; x < 512; ++x) {
            const bool frame =
                x < 24 || x >= 488 || y < 24 || y >= 488 || (x >= 244 && x < 268) || (y >= 244 && y < 268);
            PxAlphaByte v(frame ? 0 : 255);
            t->SetPixelByte(&v, x, y);
        }
    return t;
}

// args: width, height, threads (0 all), perspective (0 unit square, 1 tilted), scale factor.
void RenderPersLight(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoImage> picture(new VoTypedImageRgbaBytes(w, h));
    picture->Fill(PxRgba64(32896, 32896, 32896, 65535));
    VoSmartPtr<VoEffectPersLight> effect(new VoEffectPersLight());
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    base->SetSourceImage(picture.Get());
    group.AppendSubLayer(base.Get());
    group.AppendSubLayer(effect.Get());
    auto render = [&] { RenderGroupWhole(group, *effect, w, h, h); };
    render();  // makes the first placement
    VoSurfaceLightPersData* record = effect->RecordOf(0);
    if (record) {
        record->TextureImage = WindowTexture();
        if (state.range(3)) {
            record->Perspective.Get().SetTopLeft(VoDPoint2d(0.2, 0.1));
            record->Perspective.Get().SetTopRight(VoDPoint2d(0.85, 0.0));
        }
    }
    if (!effect->Placements.Get().empty()) {
        VoSimpleTransform& frame = effect->Placements.Get()[0].transform;
        frame.Scale = VoDPoint2d(frame.Scale.x * state.range(4), frame.Scale.y * state.range(4));
    }
    for (auto _ : state) {
        render();
        benchmark::DoNotOptimize(effect->GetRenderedImage());
    }
    if (w == 2000 && state.range(2) == 0 && state.range(4) == 1)
        BenchDumpPng(*effect->GetRenderedImage(),
                     std::string(state.range(3) ? "PerspectiveLightTilted" : "PerspectiveLight") + ".png");
    SetParallelThreads(0);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0})
            for (int tilted : {0, 1})
                b->Args({w, h, threads, tilted, 1});
    for (int threads : {1, 0})
        b->Args({2000, 2000, threads, 0, 20});
}

BENCHMARK(RenderPersLight)
    ->Apply(Cases)
    ->ArgNames({"w", "h", "threads", "tilted", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
