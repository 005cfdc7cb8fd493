// Sets of layers as one picture: CondenseVisibleLayers of a picture and three procedural effects (mist,
// haze, rainbow) in a 1600 x 1000 document view, beside VoDocument::RenderComposite of the same layers
// (condensing should stay within about 1.2 times the render), and a group save of the composite as PNG
// and as JPEG. 2000 x 2000 and 4000 x 3000, one thread and all threads. With VO_BENCH_DUMP_DIR set the
// layers' own pictures are written there as PNG for the peer's composite (bench/compare_condense_vips.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "EffectBenchSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/layers/VoLayerView.h"
#include "bench/DocViewBenchSupport.h"
#include "bench/UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "effects/atmosphere/VoEffectHaze.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/rainbow/VoEffectRainbow.h"
#include "os/testing_files.h"

namespace {

struct CondenseBench {
    docview_bench::Scene scene;
    VoSmartPtr<VoLayerView> palette;
    VoLayerList layers;  // the picture and the three effects, bottom first
};

VoLayerList PictureAndEffects(int32_t w, int32_t h) {
    VoLayerList list;
    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    picture->SetKind(kLayerKindBase);
    picture->SetSourceImage(effect_bench::TestPicture(w, h).Get());
    list.push_back(VoLayerPtr(picture));
    VoSmartPtr<VoEffectLayer> effects[] = {VoSmartPtr<VoEffectLayer>(new VoEffectMist()),
                                           VoSmartPtr<VoEffectLayer>(new VoEffectHaze()),
                                           VoSmartPtr<VoEffectLayer>(new VoEffectRainbow())};
    for (const auto& effect : effects) {
        effect->SetResolution(VoDPoint2d(w, h));
        list.push_back(VoLayerPtr(effect));
    }
    return list;
}

// Puts the layers back as the only top-level layers and the rows in step.
void Restore(CondenseBench& b) {
    VoLayerManager* root = b.scene.document->Layers();
    root->RemoveAllSubLayers();
    for (const VoLayerPtr& layer : b.layers)
        root->AppendSubLayer(layer.Get());
    root->DirtyAllLayers();
    b.palette->RebuildRows();
}

CondenseBench& Bench(int32_t w, int32_t h) {
    static std::unique_ptr<CondenseBench> b;
    static int32_t bw = 0, bh = 0;
    if (b && bw == w && bh == h) return *b;
    b = nullptr;
    effect_bench::EnsureStarted();
    ui_bench::LoadInstalledSettings();
    static const bool late = [] {
        ModuleInit::StartLate();
        return true;
    }();
    (void)late;
    b = std::make_unique<CondenseBench>();
    b->scene = docview_bench::MakeScene(1600, 1000, w, h, 0.5f);
    b->palette = VoSmartPtr<VoLayerView>(
        static_cast<VoLayerView*>(LoadInterfaceView(".\\Styles\\LayerView\\LayerView.iqu")));
    b->layers = PictureAndEffects(w, h);
    Restore(*b);
    bw = w;
    bh = h;
    return *b;
}

void BM_CondenseVisibleLayers(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    CondenseBench& b = Bench(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    SetRenderAbortEnabled(false);
    for (auto _ : state) {
        b.palette->CondenseVisibleLayers();
        state.PauseTiming();
        if (b.scene.document->Layers()->SubLayers().size() != 1) state.SkipWithError("nothing condensed");
        Restore(b);
        state.ResumeTiming();
    }
    SetRenderAbortEnabled(true);
    SetParallelThreads(0);
}

// The same four layers rendered by the document, every layer changed before each render.
void BM_DocumentRenderComposite(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    CondenseBench& b = Bench(w, h);
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    SetRenderAbortEnabled(false);
    for (auto _ : state) {
        b.scene.document->Layers()->DirtyAllLayers();
        VoRenderRequest request;
        request.areaToRender = request.documentBounds = request.documentRect = VoRect(0, 0, w - 1, h - 1);
        request.documentSize = VoPoint(w, h);
        benchmark::DoNotOptimize(b.scene.document->RenderComposite(request).Get());
    }
    // The layers' own pictures for the peer's composite of the same four images.
    if (const char* dump = std::getenv("VO_BENCH_DUMP_DIR"); dump && state.range(2) == 0) {
        int i = 0;
        for (const VoLayerPtr& layer : b.layers) {
            VoImage* image = layer->GetSourceImage() ? layer->GetSourceImage() : layer->GetRenderedImage();
            if (image)
                effect_bench::WritePng(*image, std::string(dump) + "/layer" + std::to_string(w) + "_" +
                                                   std::to_string(i++) + ".png");
        }
    }
    SetRenderAbortEnabled(true);
    SetParallelThreads(0);
}

void SizeArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"w", "h", "threads"});
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0})
            bench->Args({w, h, threads});
}
BENCHMARK(BM_CondenseVisibleLayers)->Apply(SizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DocumentRenderComposite)->Apply(SizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// A group save: the visible layers' composite written as PNG or JPEG (no dialog).
void BM_GroupSave(benchmark::State& state) {
    CondenseBench& b = Bench(4000, 3000);
    SetRenderAbortEnabled(false);
    os::testing::TempFolder temp;
    VoSmartPtr<VoStreamer> writer;
    if (state.range(0) == 0)
        writer = VoSmartPtr<VoStreamer>(new VoStreamerPng());
    else
        writer = VoSmartPtr<VoStreamer>(new VoStreamerJpeg());
    const std::string path = temp.Internal(state.range(0) == 0 ? "group.png" : "group.jpg");
    for (auto _ : state) {
        VoImagePtr picture = b.palette->ComposeVisibleLayers();
        if (!picture || !WriteObjectFile(*writer, picture.Get(), path, false, VoEmptyStreamingInfo()))
            state.SkipWithError("not written");
    }
    SetRenderAbortEnabled(true);
}
BENCHMARK(BM_GroupSave)->ArgNames({"jpeg"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
