// A document of a 12-megapixel picture and three image layers rendered through its layer stack: time
// of a first (full) render, of a render after the top layer changed (as a slider step of an effect on
// top) and of a clean one, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "image/core/VoTypedImage.h"

namespace {

// The three benchmarks share one document layout and one request, and differ in the state of the
// layer stack when it is rendered: a new document in each iteration, a rendered one whose top
// layer is marked dirty again, and a rendered one left alone. Each ends by reporting the peak
// memory of the whole process so far, so a later benchmark's figure also holds the peaks of those
// run before it.
constexpr int32_t kW = 4000, kH = 3000;

VoSmartPtr<VoDocument> TwelveMegapixelDocument() {
    VoSmartPtr<VoDocument> doc(new VoDocument());
    doc->SetPixelSize(VoPoint(kW, kH));
    doc->SetDocumentRect(0, 0, kW, kH);
    // The far corner is one less than the size, (3999, 2999) for 4000 x 3000, the same rectangle
    // that Request asks for.
    doc->SetCropping(VoRect(0, 0, kW - 1, kH - 1), true);
    for (int i = 0; i < 4; ++i) {
        VoImagePtr picture(new VoTypedImageRgbaBytes(kW, kH));
        picture->Clear();
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(picture.Get());
        if (i == 0) layer->SetKind(kLayerKindBase);
        layer->SetOpacity(i == 0 ? 1.0f : 0.5f);
        doc->Layers()->AppendSubLayer(layer.Get());
    }
    return doc;
}

VoRenderRequest Request() {
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, kW - 1, kH - 1);
    r.documentSize = VoPoint(kW, kH);
    r.documentBounds = VoRect(0, 0, kW - 1, kH - 1);
    return r;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 2097152 gives 2048. It is a high-water mark that does
    // not fall when memory is freed.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_DocumentFirstRender(benchmark::State& state) {
    for (auto _ : state) {
        // Making four pictures of 4000 * 3000 * 4 = 48,000,000 bytes each stays out of the
        // measured time.
        state.PauseTiming();
        VoSmartPtr<VoDocument> doc = TwelveMegapixelDocument();
        VoRenderRequest r = Request();
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->RenderComposite(r));
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DocumentFirstRender)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocumentTopLayerStep(benchmark::State& state) {
    VoSmartPtr<VoDocument> doc = TwelveMegapixelDocument();
    VoRenderRequest first = Request();
    // This untimed render does the full work, so that the first timed iteration starts from a
    // rendered stack as the later ones do.
    doc->RenderComposite(first);
    VoLayer* top = doc->Layers()->SubLayers().back().Get();
    for (auto _ : state) {
        // Marked again before each render; otherwise the second iteration onward would measure a
        // clean render.
        top->SetDirty(true, true);
        VoRenderRequest r = Request();
        benchmark::DoNotOptimize(doc->RenderComposite(r));
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DocumentTopLayerStep)->Unit(benchmark::kMillisecond);

void BM_DocumentCleanRender(benchmark::State& state) {
    VoSmartPtr<VoDocument> doc = TwelveMegapixelDocument();
    VoRenderRequest first = Request();
    doc->RenderComposite(first);
    for (auto _ : state) {
        VoRenderRequest r = Request();
        benchmark::DoNotOptimize(doc->RenderComposite(r));
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DocumentCleanRender)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
