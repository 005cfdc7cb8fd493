// The mottled background and hilite renders at 2000 x 2000 and 4000 x 3000 over the test picture, on one
// thread and on all: the default mottled background (three textures, one ellipse) with its noise layers
// counted apart, a slider step of it (a colour layer's opacity) on a working copy and on the whole picture,
// and the hilite with three strokes of 2000 pixels at "Ghosting" 0, 1, 5 and 20 (and at 30 on a working
// copy of the view's size). With --atmosphere-png=FOLDER it writes each effect at its defaults over the
// picture to look at instead; with --mottled-digest the renders' digests are printed at 1, 2 and all
// threads, to compare builds (the defaults at 12 megapixels; at 2000 x 1500 selections, ellipses of both
// kinds, a backdrop paper, softening, ghosting, the tonal weight, the shade brush, strokes at the
// picture's edges and a step).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/EffectBenchSupport.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/atmosphere/VoHilite.h"
#include "effects/atmosphere/VoShadeBrush.h"
#include "effects/shared/ComposeByBlendCode.h"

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

// The hilite, or the shade brush (its two contrast blends in place of the overlay), with three strokes.
void StrokeBlend(benchmark::State& state, VoStrokeBlendEffect* effect) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoSmartPtr<VoStrokeBlendEffect> held(effect);
    effect->Ghosting.Set(static_cast<float>(state.range(2)));
    AddStrokes(effect->Strokes, w, h, 2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect_bench::RenderEffect(*effect, picture, nullptr).Get());
    SetParallelThreads(0);
}

void Hilite(benchmark::State& state) {
    StrokeBlend(state, new VoHilite());
}

// A step of "Ghosting" to 30 as the image proxy renders it: a working copy of the view's size (800 x 600)
// with three strokes of 300 pixels, as a user paints a band over part of the view.
void HiliteWorkingCopy(benchmark::State& state) {
    const VoImagePtr picture = TestPicture(800, 600);
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoHilite> hilite(new VoHilite());
    hilite->Ghosting.Set(30.0f);
    AddStrokes(hilite->Strokes, 800, 600, 300);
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

// And three layers at 48 MP, to see the time grow with the area.
BENCHMARK(Mottled)->Apply([](auto* b) {
    Sizes(b, "layers", {1, 2, 3});
    b->Args({8000, 6000, 3, 1})->Args({8000, 6000, 3, 0});
});
BENCHMARK(MottledStep)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(Hilite)->Apply([](auto* b) { Sizes(b, "ghosting", {0, 1, 5, 20}); });
// At 48 MP a "Ghosting" of 54, as a slider step without the image proxy renders it, of the hilite and of
// the shade brush: 57 passes whose reach soon spans the whole picture. Its CPU time is the whole
// process's, all threads, which a loaded machine stretches far less than the wall time.
void HiliteWhole(benchmark::State& state) {
    Hilite(state);
}
void ShadeBrushWhole(benchmark::State& state) {
    StrokeBlend(state, new VoShadeBrush());
}
void WholePicture(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "ghosting", "threads"})
        ->Args({8000, 6000, 54, 0})
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}
BENCHMARK(HiliteWhole)->Apply(WholePicture);
BENCHMARK(ShadeBrushWhole)->Apply(WholePicture);
BENCHMARK(HiliteWorkingCopy)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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

VoEllipse2d MottleEllipse(double x, double y, double rx, double ry, double inner, VoID type) {
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(x, y));
    e.Radii.Set(VoDPoint2d(rx, ry));
    e.Rotation.Set(0.4);
    e.Inner.Set(inner);
    VoSmartPtr<VoMottleData> data(new VoMottleData());
    data->MottleType.Set(type);
    e.SetAuxData(data.Get());
    return e;
}

// A stroke of the brush effects from (x0, y0) to (x1, y1) through a bend, `diameter` wide.
VoStreamableBrushStroke BrushStroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float diameter) {
    VoStreamableBrushStroke s;
    s.Diameter.Set(diameter);
    s.Softness.Set(0.6f);
    s.Level.Set(1.0f);
    s.Type.Set(FourCC("Dept"));
    s.SetPoints({VoPoint(x0, y0), VoPoint((x0 + x1) / 2 + 40, (y0 + y1) / 2 - 30), VoPoint(x1, y1)});
    return s;
}

void PrintDigest(const char* what, int32_t variant, const VoImage& picture, int32_t threads,
                 const VoImage& render) {
    std::printf("%s %d %dx%d, %d threads: %016llx\n", what, variant, picture.GetWidth(), picture.GetHeight(),
                threads, static_cast<unsigned long long>(effect_bench::ImageDigest(render)));
}

void PrintMottledDigests() {
    const VoImagePtr large = TestPicture(4000, 3000);
    const VoImagePtr small = TestPicture(2000, 1500);
    const int32_t w = small->GetWidth(), h = small->GetHeight();
    // 0: defaults; 1: a half selection with a softened edge; 2: protection and tint ellipses, inverted,
    // protection at 60; 3: a backdrop paper, a backdrop alpha, softened layers; 4: two layers, another
    // variation, unstretched papers; 5: a colour's opacity stepped after a first render; 6: no ellipse
    // counts (the default one's data dropped) and the layer's opacity at 70.
    for (int32_t variant = 0; variant <= 6; ++variant)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            const VoImagePtr& picture = variant == 0 ? large : small;
            VoSmartPtr<VoEffectMottledBackground> m(new VoEffectMottledBackground());
            VoImagePtr selection;
            if (variant == 1) {
                selection = effect_bench::MaskOf(w, h, 128);
                selection->FillRect(VoRect(0, 0, w / 3, h - 1), PxRgba64(65535, 65535, 65535, 0), false,
                                    false, nullptr);
                m->MaskEdgeSoftness.Set(6.0f);
            }
            if (variant == 2) {
                VoEllipseList& list = m->Ellipses.Get();
                list.Insert(
                    0, 1, MottleEllipse(w * 0.3, h * 0.4, w * 0.25, h * 0.2, 0.2, VoMottleData::kProtection));
                list.Insert(1, 1,
                            MottleEllipse(w * 0.7, h * 0.6, w * 0.2, h * 0.3, 0.5, VoMottleData::kTint));
                list.Insert(2, 1,
                            MottleEllipse(w * 0.5, h * 0.5, w * 0.1, h * 0.1, 1.0, VoMottleData::kTint));
                m->Initialized.Set(true);
                m->ProtectInvert.Set(true);
                m->Invert.Set(true);
                m->ProtectionOpacity.Set(60.0f);
            }
            if (variant == 3) {
                m->PaperTextureBack.Set(m->PaperTexture2.Get());
                m->PaperSizeBack.Set(-20.0f);
                m->PaperStrengthBack.Set(40.0f);
                PxRgba64 back = m->BackgroundColor.Get();
                back.a = 40000;
                m->BackgroundColor.Set(back);
                m->Soften1.Set(3.0f);
                m->Soften3.Set(9.0f);
            }
            if (variant == 4) {
                m->Color3.Set(PxRgba64(0, 0, 0, 0));
                m->Variation.Set(7.5f);
                m->PaperSize1.Set(0.0f);
                m->PaperSize2.Set(0.0f);
                m->PaperStrength2.Set(90.0f);
            }
            VoImagePtr render = effect_bench::RenderEffect(*m, picture, selection);
            if (variant == 5) render = effect_bench::StepColourOpacity(*m, picture);
            if (variant == 6) {
                m->Ellipses.Get().Clear();
                VoEllipse2d plain;
                plain.Center.Set(VoDPoint2d(w * 0.4, h * 0.5));
                plain.Radii.Set(VoDPoint2d(w * 0.3, h * 0.3));
                m->Ellipses.Get().Insert(0, 1, plain);
                m->Initialized.Set(true);
                m->SetOpacity(0.7f);
                render = effect_bench::RenderEffect(*m, picture, selection);
            }
            PrintDigest("mottled", variant, *picture, threads, *render);
        }
    // 0: the hilite's three strokes; 1: ghosting 5 through a half selection; 2: the tonal weight, strokes
    // over the picture's edges and a protect stroke; 3: the shade brush; 4: the shade brush's first blend
    // code, ghosting 1; 5: no stroke; 6: the hilite at each other blend code, its layer opacity at 60; 7: a
    // stroke added after a first render; 8: ghosting 30, whose softening reaches the picture's edges, one
    // stroke near the left edge; 9: dreamy softness 100, a box of radius 229 (windows too large for a
    // float's quotients).
    for (int32_t variant = 0; variant <= 9; ++variant)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            const VoImagePtr& picture = variant == 0 ? large : small;
            const int32_t pw = picture->GetWidth(), ph = picture->GetHeight();
            VoSmartPtr<VoStrokeBlendEffect> e(variant == 3 || variant == 4
                                                  ? static_cast<VoStrokeBlendEffect*>(new VoShadeBrush())
                                                  : new VoHilite());
            if (variant != 5 && variant != 2) AddStrokes(e->Strokes, pw, ph, pw / 2);
            VoImagePtr selection;
            if (variant == 1) {
                e->Ghosting.Set(5.0f);
                selection = effect_bench::MaskOf(w, h, 128);
            }
            if (variant == 2) {
                e->UseTonal.Set(true);
                e->Softness.Set(0.0f);
                e->Strokes.Get().push_back(BrushStroke(-30, 40, pw + 30, 90, 120.0f));
                e->Strokes.Get().push_back(BrushStroke(pw - 50, -40, pw - 20, ph + 40, 70.0f));
                e->Strokes.Get().push_back(BrushStroke(300, ph - 10, 900, ph - 20, 50.0f));
                e->ProtectStrokes.Get().push_back(BrushStroke(pw / 2, 0, pw / 2, ph, 200.0f));
            }
            if (variant == 4) {
                e->ComposeType.Set(static_cast<VoID>(kFirstBlendCode));
                e->Ghosting.Set(1.0f);
            }
            if (variant == 8) {
                e->Ghosting.Set(30.0f);
                e->Strokes.Get().push_back(BrushStroke(20, 100, 300, 400, 60.0f));
            }
            if (variant == 9) e->DreamySoftness.Set(100.0f);
            VoImagePtr render = effect_bench::RenderEffect(*e, picture, selection);
            if (variant == 6) {
                e->SetOpacity(0.6f);
                uint64_t combined = 0;
                for (int32_t code = kFirstBlendCode; code <= kLastBlendCode; ++code) {
                    e->ComposeType.Set(static_cast<VoID>(code));
                    combined = combined * 31 +
                               effect_bench::ImageDigest(*effect_bench::RenderEffect(*e, picture, selection));
                }
                std::printf("stroke blend %d %dx%d, %d threads: %016llx\n", variant, pw, ph, threads,
                            static_cast<unsigned long long>(combined));
                continue;
            }
            if (variant == 7) {
                e->Strokes.Get().push_back(BrushStroke(100, 200, pw - 400, ph - 300, 90.0f));
                render = effect_bench::RenderEffect(*e, picture, selection);
            }
            PrintDigest("stroke blend", variant, *picture, threads, *render);
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    effect_bench::EnsureStarted();
    effect_bench::UseSourceResources();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--mottled-digest") == 0) {
            PrintMottledDigests();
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
