// The mist and haze renders at 2000 x 2000 and 4000 x 3000 over the test picture, on one thread and on
// all: the default mist through a full selection and through an empty one (no mist to draw), and the
// default haze (its default ellipse) with five protect strokes, and a slider step of it (a colour layer's
// opacity) on a working copy and on the whole picture. With --atmosphere-png=FOLDER it writes
// the default mist and haze over the picture for a person to look at instead; with --mist-digest the
// mist renders' digests are printed at 1, 2 and all threads, to compare builds (12 megapixels through a
// full selection; at 2000 x 1500 other coverages, a partial selection, strokes and protect strokes), and
// the haze's (12 megapixels with its protect strokes; at 2000 x 1500 a turned and a hard-edged ellipse).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/EffectBenchSupport.h"
#include "document/render/VoRenderRequest.h"
#include "effects/atmosphere/VoEffectHaze.h"
#include "effects/atmosphere/VoEffectMist.h"

namespace {

using effect_bench::MaskOf;
using effect_bench::TestPicture;

// Five protect strokes across the picture, each a tenth of its width wide.
void AddProtectStrokes(VoEffectHaze& haze, int32_t w, int32_t h) {
    for (int i = 0; i < 5; ++i) {
        VoStreamableBrushStroke s;
        s.Diameter.Set(static_cast<float>(w) / 10.0f);
        s.Level.Set(1.0f);
        s.Type.Set(FourCC("Dept"));
        const int32_t x = w * (i + 1) / 6;
        s.SetPoints({VoPoint(x, h / 8), VoPoint(x + w / 20, h / 2), VoPoint(x, h * 7 / 8)});
        haze.ProtectStrokes.Get().push_back(s);
    }
}

void Mist(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    const VoImagePtr selection = MaskOf(w, h, state.range(2) != 0 ? 255 : 0);
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::RenderEffect(*mist, picture, selection).Get());
    SetParallelThreads(0);
}

void Haze(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoEffectHaze> haze(new VoEffectHaze());
    AddProtectStrokes(*haze, w, h);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::RenderEffect(*haze, picture, nullptr).Get());
    SetParallelThreads(0);
}

// A slider step (StepColourOpacity) on a working copy of 1024 x 768 and on the whole picture.
void HazeStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoEffectHaze> haze(new VoEffectHaze());
    AddProtectStrokes(*haze, w, h);
    effect_bench::RenderEffect(*haze, picture, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::StepColourOpacity(*haze, picture).Get());
    SetParallelThreads(0);
}

void MistArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "selected", "threads"});
    for (auto size : {std::pair<int64_t, int64_t>{2000, 2000}, {4000, 3000}})
        for (int64_t selected : {1, 0})
            for (int64_t threads : {1, 0})
                b->Args({size.first, size.second, selected, threads});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

void HazeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "threads"});
    for (auto size : {std::pair<int64_t, int64_t>{2000, 2000}, {4000, 3000}})
        for (int64_t threads : {1, 0})
            b->Args({size.first, size.second, threads});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(Mist)->Apply(MistArgs);
BENCHMARK(Haze)->Apply(HazeArgs);
BENCHMARK(HazeStep)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void WriteLookPictures(const std::string& folder) {
    const VoImagePtr picture = TestPicture(1200, 900);
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    effect_bench::WritePng(*effect_bench::RenderEffect(*mist, picture, MaskOf(1200, 900, 255)),
                           folder + "/mist_default.png");
    VoSmartPtr<VoEffectHaze> haze(new VoEffectHaze());
    effect_bench::WritePng(*effect_bench::RenderEffect(*haze, picture, nullptr),
                           folder + "/haze_default.png");
    AddProtectStrokes(*haze, 1200, 900);
    effect_bench::WritePng(*effect_bench::RenderEffect(*haze, picture, nullptr),
                           folder + "/haze_protect_strokes.png");
}

// A stroke of the kind given across the picture, a tenth of its width wide.
VoStreamableBrushStroke MistStroke(int32_t w, int32_t h, VoID type, int32_t at) {
    VoStreamableBrushStroke s;
    s.Diameter.Set(static_cast<float>(w) / 10.0f);
    s.Level.Set(1.0f);
    s.Type.Set(type);
    const int32_t x = w * at / 6;
    s.SetPoints({VoPoint(x, h / 8), VoPoint(x + w / 20, h / 2), VoPoint(x, h * 7 / 8)});
    return s;
}

void PrintMistDigests() {
    const VoImagePtr large = TestPicture(4000, 3000);
    const VoImagePtr small = TestPicture(2000, 1500);
    // variant 0: full selection; 1: coverage 10; 2: coverage 73.3; 3: half selection; 4: a paint
    // stroke, no selection; 5: a protect stroke over a full selection; 6: variation 7.5, softness 0.
    for (int32_t variant = 0; variant <= 6; ++variant)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            const VoImagePtr& picture = variant == 0 ? large : small;
            const int32_t w = picture->GetWidth(), h = picture->GetHeight();
            VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
            VoImagePtr selection = MaskOf(w, h, variant == 4 ? 0 : (variant == 3 ? 128 : 255));
            if (variant == 1) mist->Coverage.Set(10.0f);
            if (variant == 2) mist->Coverage.Set(73.3f);
            if (variant == 4) mist->Strokes.Get().push_back(MistStroke(w, h, FourCC("Dept"), 2));
            if (variant == 5) mist->ProtectStrokes.Get().push_back(MistStroke(w, h, FourCC("Dept"), 3));
            if (variant == 6) {
                mist->Variation.Set(7.5f);
                mist->Softness.Set(0.0f);
            }
            std::printf("mist %d %dx%d, %d threads: %016llx\n", variant, w, h, threads,
                        static_cast<unsigned long long>(effect_bench::ImageDigest(
                            *effect_bench::RenderEffect(*mist, picture, selection))));
        }
    // Haze, variant 0: the default ellipse with five protect strokes; 1: a turned ellipse and a hard-edged
    // one, inverted.
    for (int32_t variant = 0; variant <= 1; ++variant)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            const VoImagePtr& picture = variant == 0 ? large : small;
            const int32_t w = picture->GetWidth(), h = picture->GetHeight();
            VoSmartPtr<VoEffectHaze> haze(new VoEffectHaze());
            if (variant == 0) AddProtectStrokes(*haze, w, h);
            if (variant == 1) {
                VoEllipseList& list = haze->Ellipses.Get();
                VoEllipse2d turned, hard;
                turned.Center.Set(VoDPoint2d(w * 0.4, h * 0.45));
                turned.Radii.Set(VoDPoint2d(w * 0.3, h * 0.2));
                turned.Rotation.Set(0.4);
                turned.Inner.Set(0.5);
                hard.Center.Set(VoDPoint2d(w * 0.7, h * 0.6));
                hard.Radii.Set(VoDPoint2d(w * 0.15, h * 0.25));
                hard.Inner.Set(1.0);
                list.Insert(0, 1, turned);
                list.Insert(1, 1, hard);
                haze->DefaultEllipsePlaced.Set(true);
                haze->ProtectInvert.Set(true);
            }
            std::printf("haze %d %dx%d, %d threads: %016llx\n", variant, w, h, threads,
                        static_cast<unsigned long long>(
                            effect_bench::ImageDigest(*effect_bench::RenderEffect(*haze, picture, nullptr))));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    effect_bench::EnsureStarted();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--mist-digest") == 0) {
            PrintMistDigests();
            return 0;
        }
    if (const char* folder = effect_bench::OptionValue(argc, argv, "atmosphere-png")) {
        WriteLookPictures(folder);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
