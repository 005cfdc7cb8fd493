// The abort check per call with nothing pending, and composing ten 12-megapixel RGBA layers with
// opacity (the time per layer is a tenth of the time shown).
#include <benchmark/benchmark.h>

#include "document/layers/VoImageLayer.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"

namespace {

void BM_CheckRenderAbort(benchmark::State& state) {
    SetRenderAbortEnabled(true);
    for (auto _ : state)
        CheckRenderAbort();
}
BENCHMARK(BM_CheckRenderAbort);

void BM_ComposeTenLayers(benchmark::State& state) {
    const int32_t w = 4000, h = 3000;
    VoSmartPtr<VoLayer> root(new VoLayer(kLayerKindGroup));
    for (int i = 0; i < 10; ++i) {
        VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
        picture->Fill(PxRgba64(uint16_t(i * 6000), 30000, 50000, 65535));
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(picture);
        layer->SetOpacity(0.6f);
        root->AppendSubLayer(layer);
    }
    for (auto _ : state) {
        for (const VoLayerPtr& l : root->SubLayers())
            l->MarkChanged(true);
        VoRenderRequest request;
        request.areaToRender = VoRect(0, 0, w - 1, h - 1);
        request.documentSize = VoPoint(w, h);
        request.documentBounds = request.areaToRender;
        benchmark::DoNotOptimize(root->Render(request).Get());
    }
}
BENCHMARK(BM_ComposeTenLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
