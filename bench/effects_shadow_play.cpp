// Shadow play over a mid-grey picture at 2000 x 2000 and 4000 x 3000, at 1 thread and at all threads:
// three placements of scale 1500 with a 512 x 512 door texture, a non-unit perspective, Softness 3 and
// EndSoftness 10, compose 502; and its three per-placement passes timed apart on one such placement (the
// texture through the frame, the perspective warp, the fading softness); the default render; and slider
// steps after it. Whole renders make every shadow anew.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
#include "PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/shadowplay/ShadowSoftness.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "effects/shared/QuadTextureMask.h"
#include "effects/shared/WarpLightMask.h"
#include "image/core/VoTypedImage.h"
#include "render/transform/QuadBoundingRect.h"

namespace {

// A door: two tall panels and a fanlight in a dark frame, white where the shadow falls.
VoSmartPtr<VoImage> DoorTexture() {
    VoSmartPtr<VoImage> t(new VoTypedImageAlphaByte(512, 512));
    for (int32_t y = 0; y < 512; ++y)
        for (int32_t x = 0; x < 512; ++x) {
            const bool frame = x < 40 || x >= 472 || y < 40 || y >= 496 || (y >= 150 && y < 180) ||
                               (y >= 180 && x >= 240 && x < 272);
            PxAlphaByte v(frame ? 0 : 255);
            t->SetPixelByte(&v, x, y);
        }
    return t;
}

void SetTilted(VoPerspectivePoints& corners) {
    corners.SetTopLeft(VoDPoint2d(0.2, 0.1));
    corners.SetTopRight(VoDPoint2d(0.85, 0.0));
}

struct ShadowScene {
    // Over mid grey, or over the picture given.
    ShadowScene(int32_t w, int32_t h, bool byDefault, VoSmartPtr<VoImage> picture = nullptr) : w(w), h(h) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        if (!picture) {
            picture = VoSmartPtr<VoImage>(new VoTypedImageRgbaBytes(w, h));
            picture->Fill(PxRgba64(32896, 32896, 32896, 65535));
        }
        VoSmartPtr<VoImageLayer> base(new VoImageLayer());
        base->SetSourceImage(picture.Get());
        group.AppendSubLayer(base.Get());
        group.AppendSubLayer(effect.Get());
        Render();  // makes the first placement
        if (byDefault || effect->Placements.Get().empty()) return;
        VoShadowPlayPersData& first = *effect->RecordOf(0);
        first.TextureImage = DoorTexture();
        first.Softness.Set(3.0f);
        first.EndSoftness.Set(10.0f);
        SetTilted(first.Perspective.Get());
        effect->ComposeType.Set(502);
        VoPlacements& list = effect->Placements.Get();
        list[0].transform.Scale = VoDPoint2d(1500, 1500);
        for (double dx : {-0.25, 0.25}) {
            list.push_back(list[0]);
            list.back().transform.Center.x += dx * w;
            list.back().transform.Rotation = dx;
        }
    }
    void Render() { RenderGroupWhole(group, *effect, w, h, h); }
    // Each texture taken anew (the same bytes), so the next render makes every shadow again rather
    // than taking the kept ones.
    void Forget() {
        for (size_t i = 0; i < effect->Placements.Get().size(); ++i)
            if (VoShadowPlayPersData* r = effect->RecordOf(i); r && r->TextureImage)
                r->TextureImage = VoSmartPtr<VoImage>(r->TextureImage->Clone(true));
    }
    int32_t w, h;
    VoLayerManager group;
    VoSmartPtr<VoEffectShadowPlay> effect{new VoEffectShadowPlay()};
};

// args: width, height, threads (0 all).
void RenderShadowPlay(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    ShadowScene scene(w, h, false);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Forget();
        state.ResumeTiming();
        scene.Render();
        benchmark::DoNotOptimize(scene.effect->GetRenderedImage());
    }
    if (w == 2000 && state.range(2) == 0) BenchDumpPng(*scene.effect->GetRenderedImage(), "ShadowPlay.png");
    SetParallelThreads(0);
}

// The first render's own placement (the default door texture from the resources when present).
void RenderShadowPlayDefault(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    ShadowScene scene(w, h, true);
    if (VoShadowPlayPersData* first = scene.effect->RecordOf(0); first && !first->TextureImage)
        first->TextureImage = DoorTexture();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Forget();
        state.ResumeTiming();
        scene.Render();
        benchmark::DoNotOptimize(scene.effect->GetRenderedImage());
    }
    if (w == 2000 && state.range(2) == 0)
        BenchDumpPng(*scene.effect->GetRenderedImage(), "ShadowPlayDefault.png");
    SetParallelThreads(0);
}

// A slider step after a render of the default placement: the compose type (the kept shadow composed
// anew) or the softness (the shadow made anew). args: width, height, threads (0 all), step (0 compose,
// 1 softness).
void ShadowPlayStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    ShadowScene scene(w, h, true);
    VoShadowPlayPersData* first = scene.effect->RecordOf(0);
    if (first && !first->TextureImage) first->TextureImage = DoorTexture();
    scene.Render();
    int32_t step = 0;
    for (auto _ : state) {
        ++step;
        if (state.range(3) == 0)
            scene.effect->ComposeType.Set(step % 2 ? 503 : 502);
        else if (first)
            first->Softness.Set(step % 2 ? 4.0f : 3.0f);
        scene.Render();
        benchmark::DoNotOptimize(scene.effect->GetRenderedImage());
    }
    SetParallelThreads(0);
}

// args: width, height, threads (0 all), pass (0 shape, 1 warp, 2 softness).
void ShadowPlayPass(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSimpleTransform frame;
    frame.Center = VoDPoint2d(w * 0.5, h * 0.5);
    frame.Scale = VoDPoint2d(1500, 1500);
    VoRect bounds;
    QuadBoundingRect(bounds, nullptr, frame);
    frame.Update();
    VoSmartPtr<VoImage> texture = DoorTexture();
    VoPerspectivePoints corners;
    SetTilted(corners);
    const float s = static_cast<float>(h / 480.0);
    VoShadowSoftness soft{3.0f * s, 10.0f * s, 0.75f};
    auto shape = [&] {
        VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(2 * w, 2 * h));
        mask->Clear();
        DrawTextureThroughQuad(*mask, texture.Get(), frame, bounds, 0.4f, w, h);
        return mask;
    };
    VoShadowSoftWork work;
    VoSmartPtr<VoImage> drawn = shape();
    VoSmartPtr<VoImage> warped = drawn;
    WarpLightMask(warped, corners, bounds, w, h, VoMaskWarp::kOutOfCorners);
    for (auto _ : state) {
        if (state.range(3) == 0) {
            benchmark::DoNotOptimize(shape());
        } else if (state.range(3) == 1) {
            VoSmartPtr<VoImage> mask = drawn;
            WarpLightMask(mask, corners, bounds, w, h, VoMaskWarp::kOutOfCorners);
            benchmark::DoNotOptimize(mask);
        } else {
            state.PauseTiming();
            VoSmartPtr<VoImage> mask(warped->Clone(true));
            state.ResumeTiming();
            SoftenShadow(*mask, bounds, soft, VoRect(0, 0, w - 1, h - 1), work);
            benchmark::DoNotOptimize(mask);
        }
    }
    SetParallelThreads(0);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}, {8000, 6000}})
        for (int threads : {1, 0})
            b->Args({w, h, threads});
}

void Passes(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0})
            for (int pass : {0, 1, 2})
                b->Args({w, h, threads, pass});
}

// The 12 MP renders' digests at 1, 2 and all threads over the gradient picture, to compare builds: the
// three tilted doors at fade angles across the turn, each compose type of the tilted doors, and the
// default placement. PNGs of the tilted doors at fade 0 and of the default go to folder when given.
void PrintShadowDigests(const char* folder) {
    const int32_t w = 4000, h = 3000;
    const VoSmartPtr<VoImage> picture = BenchGradient(w, h);
    struct Case {
        const char* name;
        bool byDefault;
        float fade;
        int32_t compose;
    };
    const Case cases[] = {
        {"doors", false, 0.0f, 502},  {"doors", false, 0.125f, 502}, {"doors", false, 0.3f, 502},
        {"doors", false, 0.75f, 502}, {"doors", false, 0.0f, 501},   {"doors", false, 0.0f, 503},
        {"doors", false, 0.0f, 504},  {"doors", false, 0.0f, 505},   {"default", true, -1.0f, -1}};
    for (const Case& c : cases)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            ShadowScene scene(w, h, c.byDefault, picture);
            if (VoShadowPlayPersData* first = scene.effect->RecordOf(0); first && !first->TextureImage)
                first->TextureImage = DoorTexture();
            for (size_t i = 0; c.fade >= 0.0f && i < scene.effect->Placements.Get().size(); ++i)
                if (VoShadowPlayPersData* r = scene.effect->RecordOf(i)) r->FadeAngle.Set(c.fade);
            if (c.compose > 0) scene.effect->ComposeType.Set(c.compose);
            scene.Forget();
            scene.Render();
            const VoImage& out = *scene.effect->GetRenderedImage();
            std::printf("shadow play %s, fade %.3f, compose %d, %d threads: %016llx\n", c.name, c.fade,
                        c.compose, threads, static_cast<unsigned long long>(effect_bench::ImageDigest(out)));
            if (folder && threads == 0 && (c.byDefault || (c.fade == 0.0f && c.compose == 502)))
                effect_bench::WritePng(out, std::string(folder) + "/shadow_play_" + c.name + "_12mp.png");
        }
    SetParallelThreads(0);
}

BENCHMARK(RenderShadowPlay)
    ->Apply(Sizes)
    ->ArgNames({"w", "h", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(RenderShadowPlayDefault)
    ->Apply(Sizes)
    ->ArgNames({"w", "h", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(ShadowPlayStep)
    ->ArgsProduct({{4000}, {3000}, {1, 0}, {0, 1}})
    ->ArgNames({"w", "h", "threads", "step"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(ShadowPlayPass)
    ->Apply(Passes)
    ->ArgNames({"w", "h", "threads", "pass"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--shadow-digest") == 0) {
            PrintShadowDigests(effect_bench::OptionValue(argc, argv, "shadow-png"));
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
