// The light caster's render at 2000 x 2000 and 4000 x 3000 (resolution = height) with the default light
// vector and the default beam texture: compose 501 and 506, smoke off and on, the glow's worst case (the
// mask used as it is without a mask, so every pixel searches the whole reach), 0, 3 and 10 fade segments,
// and the abort check live and switched off; on one thread and on all. With VO_BENCH_DUMP_DIR set, the
// default render over the picture (VO_BENCH_PICTURE, else a generated gradient) is written there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "document/streamers/VoStreamerPng.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "image/core/VoTypedImage.h"
#include "core/streamers/VoStreamerRegistry.h"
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

VoImage* Render(VoEffectLightCaster& e, const VoImagePtr& picture) {
    VoRenderRequest r;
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

void WritePng(VoImage* image, const std::string& native) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(os::FromNativePath(native))));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    VoStreamerPng png;
    png.Write(*stream, image, VoEmptyStreamingInfo(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    if (const char* dump = std::getenv("VO_BENCH_DUMP_DIR")) {
        const VoImagePtr picture = Picture(1200, 800);
        VoSmartPtr<VoEffectLightCaster> e = Caster({1200, 800, 501, false, false, 0}, DefaultTexture());
        WritePng(Render(*e, picture), std::string(dump) + "/light_caster_default.png");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
