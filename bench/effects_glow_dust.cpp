// The inner glow and the fairy dust at 2000 x 2000 and 4000 x 3000 (12 megapixels), one thread and all.
// Inner glow: a selection ellipse covering 80 % of the picture, InnerGlow 25 and 100, MaskSoftness 0 and
// 10, as a layer's first render and as a slider step after one. Fairy dust: 10 curves of 3 segments with
// plain dots (Shape 0 / 0) and with the installed sprite sets (1 / 2), as a layer's first render and as a
// slider step after one (the seed, and the "Dust size" up and back). The steps report the last one's
// time beside the mean (last_ms): a drag's later steps find what the first one kept. With
// --glow-png=DIR both effects at their defaults are written there to look at; with --dust-digest the
// 12-megapixel fairy dust renders' digests are printed at 1, 2 and all threads, the sprites also with the
// first curve's dust size at 36 (and the sprite renders are written as PNGs to the folder given by
// --dust-png=DIR); with --glow-digest those of the 12-megapixel inner glow 25 through the 80 % ellipse,
// MaskSoftness 0 and 10; with --document-digest those of the picture and three effects of
// BM_PictureAndThreeEffects at 12 megapixels, its first render and the one after.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "EffectBenchSupport.h"
#include "PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/render/VoRenderRequest.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "effects/glow/VoInnerGlow.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"

using namespace effect_bench;

namespace {

// Settings whose resource folder is the repository's, so the installed shape sets load.
void UseRepositoryResources() {
    const std::string here = std::string(ORVELLE_SOURCE_ROOT) + "/resources";
    auto* g = new VoGlobals();
    VoGlobals::SetPrimary(g);
    g->GetBaseFolder() = os::FromNativePath(std::filesystem::absolute(here).lexically_normal().string());
    VoSmartPtr<VoStreamable> resources(new VoPathPreference(".\\Orvelle\\"));
    g->SetPreference(FourCC("ApFl"), resources.Get());
    VoSmartPtr<VoStreamable> sprites(new VoPathPreference("FairyDust\\Sprites\\"));
    g->SetPreference(FourCC("FAIR"), sprites.Get());
}

// An ellipse about the centre covering `share` of the picture (cut by its sides where it is larger).
VoImagePtr EllipseSelection(int32_t w, int32_t h, double share) {
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    mask->Clear();
    const double k = std::sqrt(share * 4.0 / 3.14159265358979);
    const double a = w * 0.5 * k, b = h * 0.5 * k;
    const PxAlphaByte on(255);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double u = (x + 0.5 - w * 0.5) / a, v = (y + 0.5 - h * 0.5) / b;
            if (u * u + v * v <= 1.0) mask->SetPixelByte(&on, x, y);
        }
    return mask;
}

// At the resolution of the picture's height.
VoImage* Render(VoEffectLayer& effect, const VoImagePtr& picture, const VoImagePtr& mask) {
    return RenderEffect(effect, picture, mask, picture->GetHeight()).Get();
}

// 10 curves of 4 anchors across the picture.
void AddCurves(VoEffectFairyDust& dust, int32_t w, int32_t h, int32_t shape1, int32_t shape2) {
    for (int32_t i = 0; i < 10; ++i) {
        VoBezierCurve curve;
        const double y = h * (0.08 + 0.09 * i);
        for (int32_t a = 0; a < 4; ++a)
            curve.AppendPoint(VoDPoint2d(w * (0.1 + 0.27 * a), y + (a % 2 ? -0.05 : 0.04) * h));
        VoSmartPtr<VoDustData> record(new VoDustData());
        record->Shape.Set(static_cast<VoID>(shape1));
        record->Shape2.Set(static_cast<VoID>(shape2));
        record->Seed.Set(static_cast<float>(6 + 3 * i));
        curve.SetAuxData(record);
        dust.GetCurves().push_back(curve);
    }
}

// Slider steps after a layer's first render: each iteration runs edit, then renders; the threads are set
// back to all after, and the peak memory and the last step's time reported.
template <class Edit>
void TimeSteps(benchmark::State& state, VoEffectLayer& effect, const VoImagePtr& picture,
               const VoImagePtr& mask, Edit&& edit) {
    Render(effect, picture, mask);
    double last = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        edit();
        benchmark::DoNotOptimize(Render(effect, picture, mask));
        last = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    SetParallelThreads(0);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["last_ms"] = last;
}

// An inner glow case of the arguments width, height, InnerGlow, MaskSoftness, threads (0: all), the
// threads set.
struct GlowCase {
    VoImagePtr picture, selection;
    VoSmartPtr<VoInnerGlow> glow;
};
GlowCase MakeGlowCase(const benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(4)));
    GlowCase c{TestPicture(w, h), EllipseSelection(w, h, 0.8), VoSmartPtr<VoInnerGlow>(new VoInnerGlow())};
    c.glow->InnerGlow.Set(static_cast<float>(state.range(2)));
    c.glow->MaskSoftness.Set(static_cast<float>(state.range(3)));
    return c;
}

// Arguments as MakeGlowCase's.
void BM_InnerGlow(benchmark::State& state) {
    const GlowCase c = MakeGlowCase(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(*c.glow, c.picture, c.selection));
    SetParallelThreads(0);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_InnerGlow)
    ->ArgsProduct({{2000}, {2000}, {25, 100}, {0, 10}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {25, 100}, {0, 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A slider step: the render after a first one, with the glow's angle moved on (the layer keeps its work
// images from the first). Arguments as BM_InnerGlow.
void BM_InnerGlowStep(benchmark::State& state) {
    const GlowCase c = MakeGlowCase(state);
    VoInnerGlow& glow = *c.glow;
    TimeSteps(state, glow, c.picture, c.selection, [&] { glow.GlowAngle.Set(glow.GlowAngle.Get() + 0.01f); });
}
BENCHMARK(BM_InnerGlowStep)
    ->ArgsProduct({{4000}, {3000}, {25}, {0, 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Arguments: width, height, Shape, Shape2, threads (0: all).
void BM_FairyDust(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(4)));
    const VoImagePtr picture = TestPicture(w, h);
    VoSmartPtr<VoEffectFairyDust> dust(new VoEffectFairyDust());
    AddCurves(*dust, w, h, static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(*dust, picture, nullptr));
    SetParallelThreads(0);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FairyDust)
    ->ArgsProduct({{2000}, {2000}, {0, 1}, {0, 2}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {0, 1}, {0, 2}, {1, 0}})
    ->ArgsProduct({{8000}, {6000}, {1}, {2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Slider steps of the first curve's record (edit(record) before each render) over the fairy dust of
// the arguments of BM_FairyDust.
template <class Edit>
void TimeDustSteps(benchmark::State& state, Edit&& edit) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(4)));
    const VoImagePtr picture = TestPicture(w, h);
    VoSmartPtr<VoEffectFairyDust> dust(new VoEffectFairyDust());
    AddCurves(*dust, w, h, static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)));
    VoDustData* first = VoDustData::Of(dust->GetCurves()[0].GetAuxData().Get());
    TimeSteps(state, *dust, picture, nullptr, [&] { edit(*first); });
}

// A slider step: the render after a first one, with the first curve's seed moved on (the layer keeps
// its work pixels from the first). Arguments as BM_FairyDust.
void BM_FairyDustStep(benchmark::State& state) {
    TimeDustSteps(state, [](VoDustData& first) { first.Seed.Set(first.Seed.Get() + 1.0f); });
}
BENCHMARK(BM_FairyDustStep)
    ->ArgsProduct({{2000}, {2000}, {0, 1}, {0, 2}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {0, 1}, {0, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A "Dust size" slider step: the first curve's Brush1Size1 moved between 8 and 36 and back, the way a
// drag of the slider goes; each step up prepares that curve's sprite set at the larger side anew (the
// smaller one stays with the other curves). Three steps, so the last is one up. Arguments as
// BM_FairyDust.
void BM_FairyDustSizeStep(benchmark::State& state) {
    TimeDustSteps(state, [](VoDustData& first) {
        first.Brush1Size1.Set(first.Brush1Size1.Get() == 8.0f ? 36.0f : 8.0f);
    });
}
BENCHMARK(BM_FairyDustSizeStep)
    ->ArgsProduct({{4000}, {3000}, {1}, {2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The running program's 48-megapixel "Dust size" step (bench/live_render_timing.sh, PICTURE=8000x6000):
// one curve across the middle of the picture, its Dust size moved between 9 and 81 and back (at this
// picture's resolution items of some 110 and 1010 pixels across, as the program's step from 6.75 to 61
// gives them), three steps, so the last (last_ms) is one up, which finds the shape set and the first
// tips as the step up before left them. Arguments: width, height, threads (0: all).
void BM_FairyDustWideSizeStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const VoImagePtr picture = TestPicture(w, h);
    VoSmartPtr<VoEffectFairyDust> dust(new VoEffectFairyDust());
    VoBezierCurve curve;
    for (int32_t a = 0; a < 4; ++a)
        curve.AppendPoint(VoDPoint2d(w * (0.0625 + 0.5 * a / 3.0), h * 0.5));
    VoSmartPtr<VoDustData> record(new VoDustData());
    record->Brush1Size1.Set(9.0f);
    curve.SetAuxData(record);
    dust->GetCurves().push_back(curve);
    VoDustData* first = VoDustData::Of(dust->GetCurves()[0].GetAuxData().Get());
    TimeSteps(state, *dust, picture, nullptr,
              [&] { first->Brush1Size1.Set(first->Brush1Size1.Get() == 9.0f ? 81.0f : 9.0f); });
}
BENCHMARK(BM_FairyDustWideSizeStep)
    ->ArgsProduct({{8000}, {6000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The longest time the calling thread went without looking for a cancel in a "Dust size" step of the
// first curve from 8 to 100, which makes its sprite set at a side of 1666 (bevelled some 67 pixels
// deep) before it paints: a cancel waits about that long at most (longest_unchecked_ms). The checks are
// answered by a hook that reads the clock, so the step's time is not the plain one. Arguments as
// BM_FairyDust.
struct CheckGaps {
    static inline std::chrono::steady_clock::time_point last;
    static inline double longest = 0.0;
    static bool Look() {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        return false;
    }
};
void BM_FairyDustSizeStepUnchecked(benchmark::State& state) {
    TimeDustSteps(state, [](VoDustData& first) {
        first.Brush1Size1.Set(first.Brush1Size1.Get() == 8.0f ? 100.0f : 8.0f);
        if (first.Brush1Size1.Get() != 100.0f) return;
        CheckGaps::longest = 0.0;
        CheckGaps::last = std::chrono::steady_clock::now();
        SetRenderAbortHook(&CheckGaps::Look);
    });
    SetRenderAbortHook(nullptr);
    state.counters["longest_unchecked_ms"] = CheckGaps::longest;
}
BENCHMARK(BM_FairyDustSizeStepUnchecked)
    ->ArgsProduct({{4000}, {3000}, {1}, {2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Loading one installed set (the sprites read and turned into masks).
void BM_ShapeSetLoad(benchmark::State& state) {
    VoPixieShapes set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Load(static_cast<int32_t>(state.range(0))));
    state.counters["shapes"] = set.GetCount();
}
BENCHMARK(BM_ShapeSetLoad)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// A group of a picture (made in memory) and three effects above it: the mottled background of three
// colour layers, the surface light of one vector, the fairy dust of BM_FairyDust with the sprites; or
// only the first `effects` of them.
struct ThreeEffectsDocument {
    int32_t w, h;
    VoLayerManager group;
    VoLayerPtr top;
    ThreeEffectsDocument(int32_t width, int32_t height, int32_t effects = 3) : w(width), h(height) {
        VoSmartPtr<VoImageLayer> base(new VoImageLayer());
        base->SetSourceImage(BenchGradient(w, h));
        group.AppendSubLayer(base.Get());
        top = base.Get();
        AddCurves(*dust, w, h, 1, 2);
        light->SetLastRender(VoPoint(w, h), w);
        light->ReceiveAction(light_vector_msg::kAdd.type, light_vector_msg::kAdd.id, nullptr);
        for (VoLayer* effect : {static_cast<VoLayer*>(mottled.Get()), static_cast<VoLayer*>(light.Get()),
                                static_cast<VoLayer*>(dust.Get())}) {
            if (effects-- <= 0) break;
            group.AppendSubLayer(effect);
            top = effect;
        }
    }
    void Render() { RenderGroupWhole(group, *top, w, h, h); }
    // The i-th of three slider steps, each selecting its layer alone: the dust's first seed set to 6 + by,
    // the surface light's darkening up by 10, the mottled background's variation up by 5.
    void Step(int32_t i, float by = 1.0f) {
        VoLayer* stepped[] = {dust.Get(), light.Get(), mottled.Get()};
        if (i == 0) VoDustData::Of(dust->GetCurves()[0].GetAuxData().Get())->Seed.Set(6.0f + by);
        if (i == 1) light->DarkenAmount.Set(light->DarkenAmount.Get() + 10.0f);
        if (i == 2) mottled->Variation.Set(mottled->Variation.Get() + 5.0f);
        for (VoLayer* layer : stepped)
            layer->SetSelected(layer == stepped[i]);
        stepped[i]->SetDirty(true, true);
    }
    // A render after a step: only the stepped layer is dirty, as after a slider step in the view.
    void RenderStep() {
        VoRenderRequest r;
        r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.resolution = h;
        group.Render(r);
    }
    VoSmartPtr<VoEffectFairyDust> dust{new VoEffectFairyDust()};
    VoSmartPtr<VoEffectMottledBackground> mottled{new VoEffectMottledBackground()};
    VoSmartPtr<VoEffectSurfaceLight> light{new VoEffectSurfaceLight()};
};

// A document of one picture (made in memory, so no decoder's copy is counted) and three effects above
// it, the fairy dust of BM_FairyDust with the sprites, the mottled background of three colour layers and
// the surface light of one vector, rendered whole in one group as the view renders after an edit; a
// first render and one after it. peak_MB is the process's peak resident memory (the program's own code
// and tables included), picture_x that over the picture's RGBA bytes: run one case a process
// (bench/document_memory.sh). Arguments: width, height, threads (0: all), and for BM_PictureAndEffects
// how many of the three effects (in their order from the bottom), the share of each layer told by the
// difference from the row with one fewer.
void TimePictureAndEffects(benchmark::State& state, int32_t effects) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    ThreeEffectsDocument document(w, h, effects);
    for (auto _ : state)
        document.Render();
    SetParallelThreads(0);
    const double picture = 4.0 * w * h / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["picture_MB"] = picture;
    state.counters["picture_x"] = PeakMegabytes() / picture;
}
void BM_PictureAndThreeEffects(benchmark::State& state) {
    TimePictureAndEffects(state, 3);
}
BENCHMARK(BM_PictureAndThreeEffects)
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->ArgsProduct({{8000}, {6000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// Seed steps of the dust, the layer edited, through that document after a whole render, as the view
// renders after a slider step: the peak a drag reaches. Arguments and counters as
// BM_PictureAndThreeEffects.
void BM_PictureAndThreeEffectsStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    ThreeEffectsDocument document(w, h);
    document.Render();
    float by = 0.0f;
    for (auto _ : state) {
        document.Step(0, by += 1.0f);
        document.RenderStep();
    }
    SetParallelThreads(0);
    const double picture = 4.0 * w * h / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["picture_x"] = PeakMegabytes() / picture;
}
BENCHMARK(BM_PictureAndThreeEffectsStep)
    ->ArgsProduct({{4000}, {3000}, {0}})
    ->ArgsProduct({{8000}, {6000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
void BM_PictureAndEffects(benchmark::State& state) {
    TimePictureAndEffects(state, static_cast<int32_t>(state.range(3)));
}
BENCHMARK(BM_PictureAndEffects)
    ->ArgsProduct({{4000}, {3000}, {0}, {0, 1, 2}})
    ->ArgsProduct({{8000}, {6000}, {0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void WriteLookPictures(const std::string& folder) {
    const int32_t w = 960, h = 640;
    const VoImagePtr picture = TestPicture(w, h);
    VoSmartPtr<VoInnerGlow> glow(new VoInnerGlow());
    WritePng(*Render(*glow, picture, EllipseSelection(w, h, 0.5)), folder + "/inner_glow_default.png");
    glow->GlowAngle.Set(0.25f);
    glow->InnerGlow.Set(60.0f);
    glow->ComposeType.Set(1001);
    WritePng(*Render(*glow, picture, EllipseSelection(w, h, 0.5)), folder + "/inner_glow_top_over.png");
    for (auto [s1, s2, name] : {std::tuple{1, 2, "fairy_dust_default.png"},
                                {0, 0, "fairy_dust_dots.png"},
                                {3, 4, "fairy_dust_rings_hearts.png"},
                                {5, 2, "fairy_dust_flakes_stars.png"}}) {
        VoSmartPtr<VoEffectFairyDust> dust(new VoEffectFairyDust());
        VoBezierCurve curve;
        for (VoDPoint2d a :
             {VoDPoint2d(80, 520), VoDPoint2d(300, 200), VoDPoint2d(620, 420), VoDPoint2d(900, 120)})
            curve.AppendPoint(a);
        VoSmartPtr<VoDustData> record(new VoDustData());
        record->Shape.Set(static_cast<VoID>(s1));
        record->Shape2.Set(static_cast<VoID>(s2));
        curve.SetAuxData(record);
        dust->GetCurves().push_back(curve);
        WritePng(*Render(*dust, picture, nullptr), folder + "/" + name);
    }
}

void PrintDustDigests(const char* folder) {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = TestPicture(w, h);
    // Dust size 100 makes tips of up to some 940 pixels across, filled in bands of rows.
    for (auto [s1, s2, size] : {std::tuple{1, 2, 8.0f}, {1, 2, 36.0f}, {0, 0, 8.0f}, {1, 2, 100.0f}})
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoSmartPtr<VoEffectFairyDust> dust(new VoEffectFairyDust());
            AddCurves(*dust, w, h, s1, s2);
            VoDustData::Of(dust->GetCurves()[0].GetAuxData().Get())->Brush1Size1.Set(size);
            const VoImage& out = *Render(*dust, picture, nullptr);
            std::printf("fairy dust %d/%d, dust size %g, %d threads: %016llx\n", s1, s2, size, threads,
                        static_cast<unsigned long long>(ImageDigest(out)));
            if (folder && threads == 0 && s1 == 1)
                WritePng(out, std::string(folder) + "/fairy_dust_12mp" +
                                  (size == 8.0f ? std::string() : "_size" + std::to_string(int(size))) +
                                  ".png");
        }
    SetParallelThreads(0);
}

// The digest of the composite of BM_PictureAndThreeEffects at 4000 x 3000 after a first render and one
// after it, at 1, 2 and all threads.
void PrintDocumentDigests() {
    for (int32_t threads : {1, 2, 0}) {
        SetParallelThreads(threads);
        ThreeEffectsDocument document(4000, 3000);
        for (const char* which : {"first", "again"}) {
            document.Render();
            std::printf("picture and three effects, %s render, %d threads: %016llx\n", which, threads,
                        static_cast<unsigned long long>(ImageDigest(*document.group.GetRenderedImage())));
        }
        // Each step's render, then a fresh document with the same steps rendered whole: the two agree.
        const char* steps[] = {"the dust's seed", "the surface light's darkening", "the mottled's variation"};
        for (int32_t i = 0; i < 3; ++i) {
            document.Step(i);
            document.RenderStep();
            ThreeEffectsDocument whole(4000, 3000);
            for (int32_t j = 0; j <= i; ++j)
                whole.Step(j);
            whole.Render();
            std::printf("after a step of %s, %d threads: %016llx, rendered whole: %016llx\n", steps[i],
                        threads,
                        static_cast<unsigned long long>(ImageDigest(*document.group.GetRenderedImage())),
                        static_cast<unsigned long long>(ImageDigest(*whole.group.GetRenderedImage())));
        }
    }
    SetParallelThreads(0);
}

void PrintGlowDigests() {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = TestPicture(w, h);
    const VoImagePtr selection = EllipseSelection(w, h, 0.8);
    for (float softness : {0.0f, 10.0f})
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoSmartPtr<VoInnerGlow> glow(new VoInnerGlow());
            glow->InnerGlow.Set(25.0f);
            glow->MaskSoftness.Set(softness);
            std::printf("inner glow 25/%g, %d threads: %016llx\n", softness, threads,
                        static_cast<unsigned long long>(ImageDigest(*Render(*glow, picture, selection))));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    ModuleInit::RunAll();
    UseRepositoryResources();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--dust-digest") == 0) {
            PrintDustDigests(OptionValue(argc, argv, "dust-png"));
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--document-digest") == 0) {
            PrintDocumentDigests();
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--glow-digest") == 0) {
            PrintGlowDigests();
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--glow-png=", 11) == 0) {
            WriteLookPictures(argv[i] + 11);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
