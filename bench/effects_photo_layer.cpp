// The photo layer's render at 2000 x 2000 and 4000 x 3000, on one thread and on all: a picture of the
// document's size placed over it, turned by 0.3 radians, with contrast 50 and brightness 20. The pixel
// loop alone (the mapping, sample and tables, without the copies and the composition) is timed too.
//
// VO_BENCH_PICTURE_DIR: a folder holding test_<w>x<h>.png (scripts/make_test_picture.py), used as both
// the document and the placed picture, so that bench/compare_photo_layer.sh times the peers on the same
// picture; without it a gradient is used.
// VO_BENCH_DUMP_DIR: the render is written there as a PNG for a person to look at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/loading/VoImageLoading.h"
#include "effects/special/VoPhotoLayer.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"

namespace {

const int32_t kSizes[][2] = {{2000, 2000}, {4000, 3000}};

VoImagePtr Gradient(int32_t w, int32_t h) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                p.r = static_cast<uint8_t>(x * 255 / w);
                p.g = static_cast<uint8_t>(y * 255 / h);
                p.b = static_cast<uint8_t>(((x / 64 + y / 64) % 2) ? 200 : 60);
                p.a = 255;
                image->SetPixelRgbaBytes(&p, x, y);
            }
    });
    return image;
}

VoImagePtr Source(int size) {
    static VoImagePtr cache[2];
    if (cache[size]) return cache[size];
    const int32_t w = kSizes[size][0], h = kSizes[size][1];
    if (const char* dir = std::getenv("VO_BENCH_PICTURE_DIR")) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoImagePtr loaded;
        LoadImageFromPath(loaded,
                          std::string(dir) + "/test_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        if (loaded && loaded->GetWidth() == w && loaded->GetHeight() == h) {
            VoImagePtr rgba(new VoTypedImageRgbaBytes(w, h));
            rgba->CopyFrom(loaded.Get());
            return cache[size] = rgba;
        }
    }
    return cache[size] = Gradient(w, h);
}

void Dump(const VoImage& image, const std::string& name) {
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    if (!dir) return;
    VoMemoryStream png;
    png.Open();
    if (!VoWritePngImage(png, image)) return;
    if (FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "wb")) {
        std::fwrite(png.Data(), 1, png.GetLength(), f);
        std::fclose(f);
    }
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
    const int32_t w = source->GetWidth(), h = source->GetHeight();
    VoSmartPtr<VoPhotoLayer> layer = PlacedLayer(source);
    VoImagePtr out;
    for (auto _ : state) {
        VoRenderRequest r;
        r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.image = source;
        layer->SetDirty(true, true);
        out = layer->Render(r);
        benchmark::DoNotOptimize(out.Get());
    }
    if (out && state.range(1) == 0) Dump(*out, "photo_layer_" + std::to_string(w) + ".png");
    SetParallelThreads(0);
}

// The whole render without a picture: the copies, the mask and the composition the pixel loop sits in.
void PhotoLayerFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoImagePtr source = Source(size);
    const int32_t w = source->GetWidth(), h = source->GetHeight();
    VoSmartPtr<VoPhotoLayer> layer = PlacedLayer(source);
    layer->PictureRef() = nullptr;
    for (auto _ : state) {
        VoRenderRequest r;
        r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.image = source;
        layer->SetDirty(true, true);
        VoImagePtr out = layer->Render(r);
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
