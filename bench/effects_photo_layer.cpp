// The photo layer's render at 2000 x 2000 and 4000 x 3000, on one thread and on all: a picture of the
// document's size placed over it, turned by 0.3 radians, with contrast 50 and brightness 20. The pixel
// loop alone (the mapping, sample and tables, without the copies and the composition) is timed too.
//
// VO_BENCH_PICTURE_DIR: a folder holding test_<w>x<h>.png (scripts/make_test_picture.py), used as both
// the document and the placed picture, so that bench/compare_photo_layer.sh times the peers on the same
// picture; without it a gradient is used.
// VO_BENCH_DUMP_DIR: the render is written there as a PNG for a person to look at.
#include <benchmark/benchmark.h>

#include "PictureBenchSupport.h"

#include <string>

#include "effects/special/VoPhotoLayer.h"
#include "image/core/VoTypedImage.h"

namespace {

const int32_t kSizes[][2] = {{2000, 2000}, {4000, 3000}};

VoImagePtr Source(int size) {
    return BenchPicture(kSizes[size][0], kSizes[size][1]);
}

// A render of the whole document, the layer dirty over it.
VoImagePtr RenderOnce(VoPhotoLayer& layer, const VoImagePtr& source) {
    VoRenderRequest r;
    r.documentBounds = VoRect(0, 0, source->GetWidth() - 1, source->GetHeight() - 1);
    r.documentSize = VoPoint(source->GetWidth(), source->GetHeight());
    r.image = source;
    layer.SetDirty(true, true);
    return layer.Render(r);
}

// The picture over the document, centred, of the document's size, turned by 0.3.
VoSmartPtr<VoPhotoLayer> PlacedLayer(const VoImagePtr& picture) {
    const int32_t w = picture->GetWidth(), h = picture->GetHeight();
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(w, h, nullptr);
    VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    t.Rotation = 0.3;
    t.Update();
    layer->PictureRef() = picture;
    layer->PhotoContrast = 50.0f;
    layer->PhotoBrightness = 20.0f;
    return layer;
}

// Args: size, threads (0: all).
void PhotoLayerRender(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoImagePtr source = Source(size);
    VoSmartPtr<VoPhotoLayer> layer = PlacedLayer(source);
    VoImagePtr out;
    for (auto _ : state) {
        out = RenderOnce(*layer, source);
        benchmark::DoNotOptimize(out.Get());
    }
    if (out && state.range(1) == 0)
        BenchDumpPng(*out, "photo_layer_" + std::to_string(source->GetWidth()) + ".png");
    SetParallelThreads(0);
}

// The whole render without a picture: the copies, the mask and the composition the pixel loop sits in.
void PhotoLayerFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoImagePtr source = Source(size);
    VoSmartPtr<VoPhotoLayer> layer = PlacedLayer(source);
    layer->PictureRef() = nullptr;
    for (auto _ : state) {
        VoImagePtr out = RenderOnce(*layer, source);
        benchmark::DoNotOptimize(out.Get());
    }
    SetParallelThreads(0);
}

}  // namespace

BENCHMARK(PhotoLayerRender)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"size", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PhotoLayerFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"size", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
