// A binary document of two 12-megapixel image layers, one of them inside a group, saved to and opened
// from memory: the member entries around the sub-layer lists are sized after they are written, so the
// bytes pass once; the read is bounded by each entry.
#include <benchmark/benchmark.h>

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "image/core/VoTypedImage.h"

namespace {

constexpr int32_t kW = 4000, kH = 3000;

VoSmartPtr<VoDocument> GroupedDocument() {
    VoSmartPtr<VoDocument> doc(new VoDocument());
    doc->SetPixelSize(VoPoint(kW, kH));
    VoLayerPtr group(new VoLayer(kLayerKindGroup));
    for (int i = 0; i < 2; ++i) {
        VoImagePtr picture(new VoTypedImageRgbaBytes(kW, kH));
        picture->Clear();
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(picture.Get());
        layer->SetOpacity(0.5f);
        (i == 0 ? group.Get() : static_cast<VoLayer*>(doc->Layers()))->AppendSubLayer(layer.Get());
    }
    doc->Layers()->AppendSubLayer(group.Get());
    return doc;
}

void Save(VoDocument& doc, VoMemoryStream& s) {
    s.Open();
    VoStreamerRvo().Write(s, &doc, VoEmptyStreamingInfo(), 0);
}

void BM_BinaryDocumentSave(benchmark::State& state) {
    VoSmartPtr<VoDocument> doc = GroupedDocument();
    uint64_t bytes = 0;
    for (auto _ : state) {
        VoMemoryStream s;
        Save(*doc, s);
        bytes += s.GetLength();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BinaryDocumentSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BinaryDocumentOpen(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoDocument> doc = GroupedDocument();
    VoMemoryStream saved;
    Save(*doc, saved);
    doc = nullptr;
    uint64_t bytes = 0;
    for (auto _ : state) {
        saved.Open();
        VoSmartPtr<VoStreamable> result;
        VoStreamerRvo().Read(saved, result, VoEmptyStreamingInfo(), 0);
        benchmark::DoNotOptimize(result.Get());
        bytes += saved.GetLength();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BinaryDocumentOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
