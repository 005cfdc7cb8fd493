// The rainbow's render at 2000 x 2000, 4000 x 3000 and 8000 x 6000 (resolution = height): one segment,
// then five curves of four anchors, with a 1 x 256 texture strip, on one thread and on all. With
// VO_BENCH_DUMP_DIR set, the default rainbow over the picture (VO_BENCH_PICTURE, else a generated
// gradient) along a segment's arc and along a curve is written there as PNGs to look at. With
// --rainbow-digest the 12-megapixel renders' digests (a first render and the one after it, over the same
// picture) are printed at 1, 2 and all threads, to compare builds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/streamers/VoStreamerPng.h"
#include "effects/rainbow/VoEffectRainbow.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"

namespace {

VoImagePtr Gradient(int32_t w, int32_t h) {
    VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxRgbaBytes p(static_cast<uint8_t>(40 + 100 * y / h), static_cast<uint8_t>(70 + 90 * y / h),
                          static_cast<uint8_t>(120 + 100 * y / h), 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

VoImagePtr LoadNative(const char* native) {
    VoSmartPtr<VoImage> picture;
    if (native && *native) LoadImageFromPath(picture, os::FromNativePath(native));
    return picture;
}

VoImagePtr Picture(int32_t w, int32_t h) {
    if (VoImagePtr file = LoadNative(std::getenv("VO_BENCH_PICTURE")))
        if (file->GetWidth() == w && file->GetHeight() == h) return file;
    return Gradient(w, h);
}

// The default strip, from the repository's resources.
VoImagePtr DefaultStrip() {
    const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/Rainbows/Rainbow1.jpg";
    return LoadNative(path.c_str());
}

VoImagePtr Strip256() {
    VoImagePtr strip(new VoTypedImageRgbaBytes(1, 256));
    for (int32_t i = 0; i < 256; ++i) {
        PxRgbaBytes p(static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i < 128 ? 2 * i : 510 - 2 * i),
                      static_cast<uint8_t>(i), 255);
        strip->SetPixelRgbaBytes(&p, 0, i);
    }
    return strip;
}

VoSmartPtr<VoEffectRainbow> Effect(int32_t w, int32_t h, bool curves, const VoImagePtr& texture) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoSmartPtr<VoRainbowData> record(new VoRainbowData());
    record->TextureImage = texture;
    if (!curves) {
        VoSegmentPlace p;
        p.GetSegment() = VoDSegment(VoDPoint2d(w * 0.2, h * 0.75), VoDPoint2d(w * 0.8, h * 0.75));
        p.SetAuxData(record.Get());
        e->GetSegments().push_back(p);
        return e;
    }
    for (int i = 0; i < 5; ++i) {
        VoBezierCurve c;
        const double y = h * (0.2 + 0.13 * i);
        for (int a = 0; a < 4; ++a)
            c.AppendPoint(VoDPoint2d(w * (0.1 + 0.27 * a), y + (a % 2 ? -0.08 : 0.05) * h));
        VoSmartPtr<VoAuxiliaryData> copy;
        record->Clone(copy);
        c.SetAuxData(copy);
        e->GetCurves().push_back(c);
    }
    return e;
}

// The layer's own image: the effect keeps its reference (adopting it into a VoImagePtr here once freed
// the layer's image after the first iteration, and the next render wrote into freed memory).
VoImage* Render(VoEffectRainbow& e, const VoImagePtr& picture) {
    VoRenderRequest r;
    r.areaToRender = r.documentBounds = VoRect(0, 0, picture->GetWidth() - 1, picture->GetHeight() - 1);
    r.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    r.image = picture;
    r.resolution = picture->GetHeight();
    e.RenderImage(r);
    return e.GetRenderedImage();
}

// Arguments: width, height, curves (0: one segment), threads (0: all).
void BM_Rainbow(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoImagePtr picture = Picture(w, h);
    VoSmartPtr<VoEffectRainbow> e = Effect(w, h, state.range(2) != 0, Strip256());
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(*e, picture));
    SetParallelThreads(0);
    state.counters["threads"] = state.range(3) ? static_cast<double>(state.range(3)) : ParallelThreads();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Rainbow)
    ->ArgsProduct({{2000}, {2000}, {0, 1}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {0, 1}, {1, 0}})
    ->ArgsProduct({{8000}, {6000}, {0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void WritePng(VoImage* image, const std::string& native) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(os::FromNativePath(native))));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    VoStreamerPng png;
    png.Write(*stream, image, VoEmptyStreamingInfo(), 0);
}

void DumpLookAtRenders(const char* folder) {
    const int32_t w = 1200, h = 800;
    VoImagePtr picture = Picture(w, h);
    const VoImagePtr strip = DefaultStrip();
    if (!strip) std::fprintf(stderr, "the default strip did not load: the band is the hue circle\n");
    WritePng(Render(*Effect(w, h, false, strip), picture), std::string(folder) + "/rainbow_arc.png");
    VoSmartPtr<VoEffectRainbow> curve(new VoEffectRainbow());
    VoSmartPtr<VoRainbowData> record(new VoRainbowData());
    record->TextureImage = strip;
    VoBezierCurve c;
    for (VoDPoint2d a :
         {VoDPoint2d(100, 650), VoDPoint2d(350, 250), VoDPoint2d(750, 200), VoDPoint2d(1100, 500)})
        c.AppendPoint(a);
    VoSmartPtr<VoAuxiliaryData> copy;
    record->Clone(copy);
    c.SetAuxData(copy);
    curve->GetCurves().push_back(c);
    WritePng(Render(*curve, picture), std::string(folder) + "/rainbow_curve.png");
}

void PrintRainbowDigests() {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = Picture(w, h);
    for (bool curves : {false, true})
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoSmartPtr<VoEffectRainbow> e = Effect(w, h, curves, Strip256());
            const uint64_t first = effect_bench::ImageDigest(*Render(*e, picture));
            const uint64_t again = effect_bench::ImageDigest(*Render(*e, picture));
            std::printf("rainbow %s, %d threads: %016llx then %016llx\n", curves ? "5 curves" : "1 segment",
                        threads, static_cast<unsigned long long>(first),
                        static_cast<unsigned long long>(again));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    // The file formats register at start-up; without them the strip and the picture do not load and the
    // look-at renders fall back to the hue-circle band.
    ModuleInit::RunAll();
    if (const char* dump = std::getenv("VO_BENCH_DUMP_DIR")) DumpLookAtRenders(dump);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--rainbow-digest") == 0) {
            PrintRainbowDigests();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
