// The mottled background and hilite renders at 2000 x 2000 and 4000 x 3000 over the test picture, on one
// thread and on all: the default mottled background (three textures, one ellipse) with its noise layers
// counted apart, a slider step of it (a colour layer's opacity) on a working copy and on the whole picture,
// and the hilite with three strokes of 2000 pixels at "Ghosting" 0, 1, 5 and 20. With
// --atmosphere-png=FOLDER it writes each effect at its defaults over the picture to look at instead.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/EffectBenchSupport.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/atmosphere/VoHilite.h"
#include "effects/atmosphere/VoShadeBrush.h"

namespace {

using effect_bench::TestPicture;

// Three strokes of `length` pixels across the picture, a twentieth of its width wide.
void AddStrokes(VoStreamableBrushStrokesMember& strokes, int32_t w, int32_t h, int32_t length) {
    for (int i = 0; i < 3; ++i) {
        VoStreamableBrushStroke s;
        s.Diameter.Set(static_cast<float>(w) / 20.0f);
        s.Softness.Set(0.6f);
        s.Level.Set(1.0f);
        s.Type.Set(FourCC("Dept"));
        const int32_t y = h * (i + 1) / 4;
        const int32_t x0 = std::max(0, (w - length) / 2);
        s.SetPoints({VoPoint(x0, y), VoPoint(x0 + length / 2, y + h / 12), VoPoint(x0 + length, y)});
        strokes.Get().push_back(s);
    }
}

void Mottled(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const int32_t layers = static_cast<int32_t>(state.range(2));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoSmartPtr<VoEffectMottledBackground> mottled(new VoEffectMottledBackground());
    if (layers < 3) mottled->Color3.Set(PxRgba64(0, 0, 0, 0));
    if (layers < 2) mottled->Color2.Set(PxRgba64(0, 0, 0, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::RenderEffect(*mottled, picture, nullptr).Get());
    SetParallelThreads(0);
}

// A slider step (StepColourOpacity) on a working copy of 1024 x 768 and on the whole picture.
void MottledStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoEffectMottledBackground> mottled(new VoEffectMottledBackground());
    effect_bench::RenderEffect(*mottled, picture, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::StepColourOpacity(*mottled, picture).Get());
    SetParallelThreads(0);
}

void Hilite(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoSmartPtr<VoHilite> hilite(new VoHilite());
    hilite->Ghosting.Set(static_cast<float>(state.range(2)));
    AddStrokes(hilite->Strokes, w, h, 2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::RenderEffect(*hilite, picture, nullptr).Get());
    SetParallelThreads(0);
}

void Sizes(benchmark::internal::Benchmark* b, const char* third, std::initializer_list<int64_t> values) {
    b->ArgNames({"w", "h", third, "threads"});
    for (auto size : {std::pair<int64_t, int64_t>{2000, 2000}, {4000, 3000}})
        for (int64_t v : values)
            for (int64_t threads : {1, 0})
                b->Args({size.first, size.second, v, threads});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(Mottled)->Apply([](auto* b) { Sizes(b, "layers", {1, 2, 3}); });
BENCHMARK(MottledStep)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(Hilite)->Apply([](auto* b) { Sizes(b, "ghosting", {0, 1, 5, 20}); });

void WriteLookPictures(const std::string& folder) {
    const int32_t w = 1200, h = 900;
    const VoImagePtr picture = TestPicture(w, h);
    VoSmartPtr<VoEffectMottledBackground> mottled(new VoEffectMottledBackground());
    effect_bench::WritePng(*effect_bench::RenderEffect(*mottled, picture, nullptr),
                           folder + "/mottled_default.png");
    VoSmartPtr<VoHilite> hilite(new VoHilite());
    AddStrokes(hilite->Strokes, w, h, 900);
    effect_bench::WritePng(*effect_bench::RenderEffect(*hilite, picture, nullptr),
                           folder + "/hilite_default.png");
    VoSmartPtr<VoShadeBrush> shade(new VoShadeBrush());
    AddStrokes(shade->Strokes, w, h, 900);
    effect_bench::WritePng(*effect_bench::RenderEffect(*shade, picture, nullptr),
                           folder + "/shade_brush_default.png");
}

}  // namespace

int main(int argc, char** argv) {
    effect_bench::EnsureStarted();
    effect_bench::UseSourceResources();
    if (const char* folder = effect_bench::OptionValue(argc, argv, "atmosphere-png")) {
        WriteLookPictures(folder);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
