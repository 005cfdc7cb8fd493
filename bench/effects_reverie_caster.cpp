// The reverie caster's render at 2000 x 2000, 4000 x 3000 and 8000 x 6000 (resolution = height): one
// ellipse over the whole picture, cast kinds 16 (soft spread) and 17 (smear), Ghosting 0, 2 and 10, on one
// thread and on all, and a slider step on a working copy of the view's size and on the whole picture. The
// cost should grow linearly with Ghosting + 1. With --reverie-digest the 12-megapixel renders' digests are
// printed at 1, 2 and all threads (the soft spread written as a PNG to --reverie-png=DIR).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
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

// One ellipse over the whole picture of the cast kind and ghosting.
VoSmartPtr<VoEffectReverieCaster> Caster(int32_t w, int32_t h, VoID type, float ghosting) {
    VoSmartPtr<VoEffectReverieCaster> e(new VoEffectReverieCaster());
    VoEllipse2d ellipse;
    ellipse.Center.Set(VoDPoint2d(w * 0.5, h * 0.5));
    ellipse.Radii.Set(VoDPoint2d(w * 0.5, h * 0.5));
    ellipse.Inner.Set(0.3);
    VoSmartPtr<VoReverieCastData> record(new VoReverieCastData());
    record->CastType.Set(type);
    record->Ghosting.Set(ghosting);
    record->Angle.Set(0.1f);
    ellipse.SetAuxData(record.Get());
    e->Ellipses.Get().push_back(std::move(ellipse));
    return e;
}

VoImage* Render(VoEffectReverieCaster& e, const VoImagePtr& picture) {
    return effect_bench::RenderEffect(e, picture, nullptr, picture->GetHeight()).Get();
}

// Arguments: width, height, threads (0: all), cast type, ghosting.
void BM_ReverieCaster(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const VoImagePtr picture = Picture(w, h);
    VoSmartPtr<VoEffectReverieCaster> e =
        Caster(w, h, static_cast<VoID>(state.range(3)), static_cast<float>(state.range(4)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(*e, picture));
    SetParallelThreads(0);
    state.counters["threads"] = state.range(2) ? static_cast<double>(state.range(2)) : ParallelThreads();
}

BENCHMARK(BM_ReverieCaster)
    ->ArgsProduct({{2000}, {2000}, {1, 0}, {16, 17}, {0, 2, 10}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}, {16, 17}, {0}})
    ->ArgsProduct({{8000}, {6000}, {1, 0}, {16}, {0}})
    ->ArgNames({"w", "h", "threads", "cast", "ghosting"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A slider step: after a first render, "Blur amount" changed and rendered again (the soft spread).
// Arguments: width, height, threads (0: all).
void BM_ReverieCasterStep(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const VoImagePtr picture = Picture(w, h);
    VoSmartPtr<VoEffectReverieCaster> e = Caster(w, h, VoReverieCastData::kSoftSpread, 0.0f);
    Render(*e, picture);
    auto* record = dynamic_cast<VoReverieCastData*>(e->Ellipses.Get()[0].GetAuxData());
    float blur = record->BlurAmount.Get();
    for (auto _ : state) {
        blur = blur == 10.0f ? 14.0f : 10.0f;
        record->BlurAmount.Set(blur);
        benchmark::DoNotOptimize(Render(*e, picture));
    }
    SetParallelThreads(0);
}

BENCHMARK(BM_ReverieCasterStep)
    ->ArgsProduct({{800}, {600}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->ArgNames({"w", "h", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void PrintDigests(const char* folder) {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = Picture(w, h);
    for (VoID type : {VoReverieCastData::kSoftSpread, VoReverieCastData::kFeedingSmear})
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoSmartPtr<VoEffectReverieCaster> e = Caster(w, h, type, 0.0f);
            const VoImage& out = *Render(*e, picture);
            std::printf("reverie caster %d, %d threads: %016llx\n", static_cast<int>(type), threads,
                        static_cast<unsigned long long>(effect_bench::ImageDigest(out)));
            if (folder && threads == 0 && type == VoReverieCastData::kSoftSpread)
                effect_bench::WritePng(out, std::string(folder) + "/reverie_caster_12mp.png");
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    ModuleInit::RunAll();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--reverie-digest") == 0) {
            PrintDigests(effect_bench::OptionValue(argc, argv, "reverie-png"));
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
