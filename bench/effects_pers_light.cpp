// The perspective light rendering its default placement (a square of 0.85 of the picture's smaller
// side, a 512 x 512 window texture, compose 504) over a mid-grey picture at 2000 x 2000 and 4000 x 3000
// (and 8000 x 6000, untilted), at 1 thread and at all threads; with a tilted perspective; and with the
// placement scaled 20 times, which must cost no more than at its own size; and at the working copy's size
// of the proxy.
// With --pers-digest the renders' digests over the test picture are printed at 1, 2 and all threads, to
// compare builds: the default placement at 906 x 680 and 4000 x 3000, and at 2000 x 1500 every compose
// type, a tilted perspective, no softness and an inverted texture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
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

// The picture below the perspective light in a group, the light's default placement made by a first
// render and given the window texture; tilted, its top corners moved.
struct PersStack {
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base{new VoImageLayer()};
    VoSmartPtr<VoEffectPersLight> effect{new VoEffectPersLight()};
    int32_t w, h;

    PersStack(const VoSmartPtr<VoImage>& picture, bool tilted)
        : w(picture->GetWidth()), h(picture->GetHeight()) {
        base->SetSourceImage(picture.Get());
        group.AppendSubLayer(base.Get());
        group.AppendSubLayer(effect.Get());
        Render();  // makes the first placement
        if (VoSurfaceLightPersData* record = effect->RecordOf(0)) {
            record->TextureImage = WindowTexture();
            if (tilted) {
                record->Perspective.Get().SetTopLeft(VoDPoint2d(0.2, 0.1));
                record->Perspective.Get().SetTopRight(VoDPoint2d(0.85, 0.0));
            }
        }
    }
    void Render() { RenderGroupWhole(group, *effect, w, h, h); }
};

// args: width, height, threads (0 all), perspective (0 unit square, 1 tilted), scale factor.
void RenderPersLight(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoImage> picture(new VoTypedImageRgbaBytes(w, h));
    picture->Fill(PxRgba64(32896, 32896, 32896, 65535));
    PersStack stack(picture, state.range(3) != 0);
    VoEffectPersLight* effect = stack.effect.Get();
    if (!effect->Placements.Get().empty()) {
        VoSimpleTransform& frame = effect->Placements.Get()[0].transform;
        frame.Scale = VoDPoint2d(frame.Scale.x * state.range(4), frame.Scale.y * state.range(4));
    }
    for (auto _ : state) {
        stack.Render();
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
    // 48 MP, for bench/thread_scaling.sh MP=48.
    for (int threads : {1, 0})
        b->Args({8000, 6000, threads, 0, 1});
    // The working copy the proxy renders for a 4000 x 3000 picture fitted to the view.
    for (int threads : {1, 0})
        b->Args({906, 680, threads, 0, 1});
}

BENCHMARK(RenderPersLight)
    ->Apply(Cases)
    ->ArgNames({"w", "h", "threads", "tilted", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// variant 1: tilted, 2: no softness, 3: the texture inverted.
uint64_t PersDigest(const VoImagePtr& picture, int32_t compose, int32_t variant) {
    PersStack stack(picture, variant == 1);
    stack.effect->ComposeType.Set(compose);
    if (VoSurfaceLightPersData* record = stack.effect->RecordOf(0)) {
        if (variant == 2) record->Softness.Set(0.0f);
        if (variant == 3) record->Invert.Set(true);
    }
    stack.Render();
    return effect_bench::ImageDigest(*stack.effect->GetRenderedImage());
}

void PrintPersDigests() {
    const VoImagePtr proxy = effect_bench::TestPicture(906, 680);
    const VoImagePtr small = effect_bench::TestPicture(2000, 1500);
    const VoImagePtr large = effect_bench::TestPicture(4000, 3000);
    struct Case {
        const VoImagePtr* picture;
        int32_t compose, variant;
    };
    std::vector<Case> cases = {{&proxy, 504, 0}, {&large, 504, 0}};
    for (int32_t compose = 501; compose <= 507; ++compose)
        cases.push_back({&small, compose, 0});
    for (int32_t variant = 1; variant <= 3; ++variant)
        cases.push_back({&small, 504, variant});
    for (const Case& c : cases)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            std::printf("perspective light %d/%d %dx%d, %d threads: %016llx\n", c.compose, c.variant,
                        (*c.picture)->GetWidth(), (*c.picture)->GetHeight(), threads,
                        static_cast<unsigned long long>(PersDigest(*c.picture, c.compose, c.variant)));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    effect_bench::EnsureStarted();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pers-digest") == 0) {
            PrintPersDigests();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
