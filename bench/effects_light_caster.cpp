// The light caster's render at 2000 x 2000 and 4000 x 3000 (resolution = height) with the default light
// vector and the default beam texture: compose 501 and 506, smoke off and on (at both sizes), the glow's
// worst case (the mask used as it is without a mask, so every pixel searches the whole reach), 0, 3 and 10
// fade segments, and the abort check live and switched off; on one thread and on all. With
// VO_BENCH_DUMP_DIR set, the default render over the picture (VO_BENCH_PICTURE, else a generated gradient)
// and the same with smoke are written there. With --caster-digest the renders' digests over the test picture
// are printed at 1, 2 and all threads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EffectBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "document/streamers/VoStreamerPng.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"

namespace {

VoImagePtr LoadNative(const char* native) {
    VoSmartPtr<VoImage> picture;
    if (native && *native) LoadImageFromPath(picture, os::FromNativePath(native));
    return picture;
}

VoImagePtr Picture(int32_t w, int32_t h) {
    if (VoImagePtr file = LoadNative(std::getenv("VO_BENCH_PICTURE")))
        if (file->GetWidth() == w && file->GetHeight() == h) return file;
    VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxRgbaBytes p(static_cast<uint8_t>(30 + 120 * x / w), static_cast<uint8_t>(40 + 90 * y / h), 90,
                          255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// The installed default beam texture (VO_BENCH_TEXTURE, else from the repository's resources seen from
// the build folder).
VoImagePtr DefaultTexture() {
    if (VoImagePtr given = LoadNative(std::getenv("VO_BENCH_TEXTURE"))) return given;
    const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/LightCasts/Noise1.jpg";
    return LoadNative(path.c_str());
}

struct Case {
    int32_t w, h;
    VoID compose;
    bool smoke, glowWorst;
    int32_t fades;
};

VoSmartPtr<VoEffectLightCaster> Caster(const Case& c, const VoImagePtr& texture) {
    VoSmartPtr<VoEffectLightCaster> e(new VoEffectLightCaster());
    e->lastDocumentSize = VoPoint(c.w, c.h);
    e->ComposeType.Set(c.compose);
    if (c.glowWorst) e->DarkenType.Set(VoEffectLightCaster::kMaskAsIs);
    VoTDistanceSegment segment;
    e->MakeDefaultLightVector(segment, c.h);
    VoSmartPtr<VoAuxiliaryData> data;
    e->panelVector.Clone(data);
    auto* record = static_cast<VoLightCastVectorData*>(data.Get());
    record->texture = texture;
    if (c.smoke) record->SmokeStrength.Set(60.0f);
    e->LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
    for (int32_t i = 0; i < c.fades; ++i) {
        const double x = c.w * (0.1 + 0.8 * i / c.fades);
        VoSmartPtr<VoAuxiliaryData> fade(new VoLightCastVectorFadeData());
        e->FadeList.Get().push_back(VoSegmentPlace(
            VoDSegment(VoDPoint2d(x, 0), VoDPoint2d(x + c.w * 0.05, c.h)), fade.Get(), FourCC("segm")));
    }
    return e;
}

VoImage* Render(VoEffectLightCaster& e, const VoImagePtr& picture, const VoImagePtr& mask = nullptr) {
    VoRenderRequest r;
    r.maskImage = mask;
    r.areaToRender = r.documentBounds = VoRect(0, 0, picture->GetWidth() - 1, picture->GetHeight() - 1);
    r.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    r.image = picture;
    r.resolution = picture->GetHeight();
    e.SetDirty(true, true);
    e.RenderImage(r);
    return e.GetRenderedImage();
}

// Arguments: width, height, threads (0: all), compose, smoke, glow worst case, fade segments, abort live.
void BM_LightCaster(benchmark::State& state) {
    const Case c{static_cast<int32_t>(state.range(0)),
                 static_cast<int32_t>(state.range(1)),
                 static_cast<VoID>(state.range(3)),
                 state.range(4) != 0,
                 state.range(5) != 0,
                 static_cast<int32_t>(state.range(6))};
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    SetRenderAbortEnabled(state.range(7) != 0);
    const VoImagePtr picture = Picture(c.w, c.h);
    VoSmartPtr<VoEffectLightCaster> e = Caster(c, DefaultTexture());
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(*e, picture));
    SetRenderAbortEnabled(true);
    SetParallelThreads(0);
    state.counters["threads"] = state.range(2) ? static_cast<double>(state.range(2)) : ParallelThreads();
}

void Cases(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0})
            for (int compose : {501, 506})
                b->Args({w, h, threads, compose, 0, 0, 0, 1});
    for (int threads : {1, 0}) {
        b->Args({2000, 2000, threads, 501, 1, 0, 0, 1});   // smoke
        b->Args({4000, 3000, threads, 501, 1, 0, 0, 1});   // smoke at 12 MP
        b->Args({2000, 2000, threads, 501, 0, 1, 0, 1});   // glow worst case
        b->Args({2000, 2000, threads, 501, 0, 0, 3, 1});   // 3 fades
        b->Args({2000, 2000, threads, 501, 0, 0, 10, 1});  // 10 fades
        b->Args({2000, 2000, threads, 501, 0, 0, 0, 0});   // abort check off
    }
}

BENCHMARK(BM_LightCaster)
    ->Apply(Cases)
    ->ArgNames({"w", "h", "threads", "compose", "smoke", "glow", "fades", "abort"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The kept caster rendered again over a picture a layer below rendered anew (the request's dirty
// rectangle the whole picture), as in a document where a layer under the caster changed.
// Arguments: width, height, threads (0: all).
void BM_LightCasterOverAChangedPicture(benchmark::State& state) {
    const Case c{
        static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), 501, false, false, 0};
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const VoImagePtr picture = Picture(c.w, c.h);
    VoSmartPtr<VoEffectLightCaster> e = Caster(c, DefaultTexture());
    Render(*e, picture);
    for (auto _ : state) {
        VoRenderRequest r;
        r.areaToRender = r.documentBounds = VoRect(0, 0, c.w - 1, c.h - 1);
        r.documentSize = VoPoint(c.w, c.h);
        r.image = picture;
        r.resolution = c.h;
        r.AddDirtyRect(r.documentBounds);
        e->SetDirty(true, true);
        e->RenderImage(r);
        benchmark::DoNotOptimize(e->GetRenderedImage());
    }
    SetParallelThreads(0);
}

BENCHMARK(BM_LightCasterOverAChangedPicture)
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->ArgNames({"w", "h", "threads"})
    ->Unit(benchmark::kMillisecond);

void WritePng(VoImage* image, const std::string& native) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(os::FromNativePath(native))));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    VoStreamerPng png;
    png.Write(*stream, image, VoEmptyStreamingInfo(), 0);
}

// A selection over the middle third of the picture, its values rising from left to right.
VoImagePtr MiddleSelection(int32_t w, int32_t h) {
    VoImagePtr mask = effect_bench::MaskOf(w, h, 0);
    auto& m = static_cast<VoTypedImageAlphaByte&>(*mask);
    for (int32_t y = h / 3; y < 2 * h / 3; ++y)
        for (int32_t x = w / 4; x < 3 * w / 4; ++x)
            m.Row(y)[x] = static_cast<uint8_t>(64 + 191 * (x - w / 4) / (w / 2));
    return mask;
}

// The benchmark's cases, every compose mode, the smoke, glow and fades at 12 MP, a selection (used
// inverted and as it is), colours across the fan and along the beam, and a second render of the same
// effect, over the test picture.
void PrintCasterDigests() {
    const VoImagePtr large = effect_bench::TestPicture(4000, 3000);
    const VoImagePtr small = effect_bench::TestPicture(2000, 2000);
    const VoImagePtr texture = DefaultTexture();
    struct Variant {
        Case c;
        bool selection = false;
        VoID mix = 0;
        int32_t renders = 1;
    };
    std::vector<Variant> variants = {
        {{4000, 3000, 501, false, false, 0}}, {{4000, 3000, 506, false, false, 0}},
        {{4000, 3000, 501, true, false, 0}},  {{4000, 3000, 501, false, true, 0}},
        {{4000, 3000, 501, false, false, 3}}, {{2000, 2000, 501, false, false, 10}},
        {{2000, 2000, 503, true, true, 3}}};
    for (VoID compose = 501; compose <= 507; ++compose)
        variants.push_back({{2000, 2000, compose, false, false, 0}});
    variants.push_back({{2000, 2000, 501, false, false, 0}, true});
    variants.push_back({{2000, 2000, 506, false, true, 0}, true});
    variants.push_back({{2000, 2000, 501, false, false, 0}, false, VoLightCastVectorData::kMixAcrossFan});
    variants.push_back({{2000, 2000, 505, false, false, 0}, true, VoLightCastVectorData::kMixAlongBeam});
    variants.push_back({{4000, 3000, 501, false, false, 0}, false, 0, 2});
    for (const Variant& v : variants) {
        const VoImagePtr& picture = v.c.w == 4000 ? large : small;
        const VoImagePtr mask = v.selection ? MiddleSelection(v.c.w, v.c.h) : nullptr;
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoSmartPtr<VoEffectLightCaster> e = Caster(v.c, texture);
            if (v.mix)
                static_cast<VoLightCastVectorData*>(e->LightVectors.Get()[0].GetAuxData())
                    ->ColorMixType.Set(v.mix);
            const VoImage* out = nullptr;
            for (int32_t i = 0; i < v.renders; ++i)
                out = Render(*e, picture, mask);
            std::printf(
                "light caster %dx%d compose %d smoke %d glow %d fades %d selection %d mix %d renders %d, %d "
                "threads: %016llx\n",
                v.c.w, v.c.h, static_cast<int>(v.c.compose), v.c.smoke, v.c.glowWorst, v.c.fades, v.selection,
                static_cast<int>(v.mix), v.renders, threads,
                static_cast<unsigned long long>(effect_bench::ImageDigest(*out)));
        }
    }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--caster-digest") == 0) {
            PrintCasterDigests();
            return 0;
        }
    if (const char* dump = std::getenv("VO_BENCH_DUMP_DIR")) {
        const VoImagePtr picture = Picture(1200, 800);
        VoSmartPtr<VoEffectLightCaster> e = Caster({1200, 800, 501, false, false, 0}, DefaultTexture());
        WritePng(Render(*e, picture), std::string(dump) + "/light_caster_default.png");
        VoSmartPtr<VoEffectLightCaster> smoky = Caster({1200, 800, 501, true, false, 0}, DefaultTexture());
        WritePng(Render(*smoky, picture), std::string(dump) + "/light_caster_smoke.png");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
