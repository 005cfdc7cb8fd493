// The picture path out and in: the full-size render an export makes while the image proxy works on a
// reduced copy, the writes of each export format (through the replacing file write), the transparency
// mask of an opened 6000 x 4000 picture, and the open dialog's preview of a 24-megapixel JPEG. With
// VO_BENCH_DUMP_DIR set, the pictures written are left there for the peer tools to write again
// (bench/compare_export_vips.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/docview/VoTransparencyMask.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"
#include "bench/DocViewBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/dialogs/VoOpenPreview.h"
#include "document/images/VoProxy.h"
#include "document/streamers/VoPsdImageStreamInfo.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerPsd.h"
#include "document/streamers/VoStreamerTiff.h"
#include "os/CommonDialogs.h"
#include "os/PathMapping.h"

namespace {

std::string Folder() {
    const char* dump = std::getenv("VO_BENCH_DUMP_DIR");
    return dump ? dump : "/tmp";
}
VoString Internal(const std::string& native) {
    return os::FromNativePath(native);
}

// A document view over a working copy of a w x h picture reduced to the 1024 x 768 limit, the proxy
// holding the full picture.
struct ProxyScene {
    ProxyScene(int32_t w, int32_t h) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        if (!VoGlobals::Get()) VoGlobals::SetPrimary(new VoGlobals());
        VoSmartPtr<VoStreamable> limit(new VoInt32Preference(1024));
        VoGlobals::Get()->SetPreference(FourCC("PrxS"), limit.Get());
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        proxy->SetEnabled(true);
        proxy->SetFullImage(BenchPicture(w, h).Get());
        VoImagePtr working = proxy->GetWorkingImage();
        scene = docview_bench::MakeScene(800, 600, working->GetWidth(), working->GetHeight(), 1.0f);
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(working.Get());
        scene.document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    }
    VoSmartPtr<VoProxy> proxy;
    docview_bench::Scene scene;
};

// Arguments: width, height, threads (0: all).
void BM_RenderFullResolution(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    ProxyScene s(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    for (auto _ : state) {
        VoImagePtr full;
        RenderFullResolutionComposite(full);
        if (!full || full->GetWidth() != w) state.SkipWithError("no full-size picture");
        benchmark::DoNotOptimize(full.Get());
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_RenderFullResolution)
    ->ArgsProduct({{2000}, {2000}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->ArgsProduct({{6000}, {4000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

enum Format { kJpeg, kPng, kTiff, kPsd };
const char* const kExtensions[] = {"jpg", "png", "tif", "psd"};

// Arguments: format, width, height. The file written is export_<w>x<h>.<ext> in the dump folder.
void BM_ExportWrite(benchmark::State& state) {
    const auto format = static_cast<Format>(state.range(0));
    const int32_t w = static_cast<int32_t>(state.range(1)), h = static_cast<int32_t>(state.range(2));
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoImagePtr picture = BenchPicture(w, h);
    if (format == kJpeg)
        BenchDumpPng(*picture, "export_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    const std::string name =
        Folder() + "/export_" + std::to_string(w) + "x" + std::to_string(h) + "." + kExtensions[format];
    const VoString path = Internal(name);
    for (auto _ : state) {
        bool ok = false;
        if (format == kJpeg) {
            VoStreamerJpeg jpeg;
            jpeg.SetQuality(100);
            ok = WriteObjectFile(jpeg, picture.Get(), path, false, VoEmptyStreamingInfo());
        } else if (format == kPng) {
            VoStreamerPng png;
            ok = WriteObjectFile(png, picture.Get(), path, false, VoEmptyStreamingInfo());
        } else if (format == kTiff) {
            VoStreamerTiff tiff;
            ok = WriteObjectFile(tiff, picture.Get(), path, false, VoEmptyStreamingInfo());
        } else {
            VoStreamerPsd psd;
            VoSmartPtr<VoStreamingInfo> info(new VoPsdImageStreamInfo("Picture", false));
            ok = WriteObjectFile(psd, picture.Get(), path, false, info);
        }
        if (!ok) state.SkipWithError("not written");
    }
    state.SetLabel(kExtensions[format]);
}
BENCHMARK(BM_ExportWrite)
    ->ArgsProduct({{kJpeg, kPng, kTiff, kPsd}, {2000}, {2000}})
    ->ArgsProduct({{kJpeg, kPng, kTiff, kPsd}, {4000}, {3000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The mask of an opened 6000 x 4000 picture with a transparent strip down its left edge; argument
// threads.
void BM_OpenedPictureMask(benchmark::State& state) {
    VoImagePtr picture(BenchPicture(6000, 4000)->Clone(true));
    const PxRgbaBytes clear(0, 0, 0, 0);
    for (int32_t y = 0; y < 4000; ++y)
        for (int32_t x = 0; x < 16; ++x)
            picture->SetPixelRgbaBytes(&clear, x, y);
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        VoImagePtr mask = MakeTransparencyMask(picture.Get());
        if (!mask) state.SkipWithError("no mask");
        benchmark::DoNotOptimize(mask.Get());
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_OpenedPictureMask)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview of a 6000 x 4000 JPEG for a 160 x 160 area, read, converted and fitted; argument threads.
void BM_OpenDialogPreview24MP(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::string name = Folder() + "/preview_6000x4000.jpg";
    const VoString path = Internal(name);
    static bool written = false;
    if (!written) {
        VoStreamerJpeg jpeg;
        jpeg.SetQuality(90);
        written = WriteObjectFile(jpeg, BenchPicture(6000, 4000).Get(), path, false, VoEmptyStreamingInfo());
    }
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        os::FilePreview preview;
        MakeOpenDialogPreview(path, 160, 160, preview);
        if (preview.width != 160) state.SkipWithError("no preview");
        benchmark::DoNotOptimize(preview.bgr.data());
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_OpenDialogPreview24MP)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
