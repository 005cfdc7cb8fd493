// The document view's composite blit into a 1920 x 1080 view: the whole view at 100 % (the fast path),
// at the first-fit zoom and at 200 %, a 64 x 64 update area, beside a memcpy of the view's bytes; at one
// thread and at all threads. Picture sizes 2000 x 2000 and 4000 x 3000.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "bench/PictureBenchSupport.h"

namespace {

constexpr int32_t kViewW = 1920, kViewH = 1080;

// Zoom 0: the first-drawing fit, 1/(r + 0.99) for a picture r times the view.
float ZoomFor(int32_t code, int32_t w, int32_t h) {
    if (code == 0) {
        const float r = std::max(static_cast<float>(w) / kViewW, static_cast<float>(h) / kViewH);
        return 1.0f / (r + 0.99f);
    }
    return static_cast<float>(code) / 100.0f;
}

// Arguments: width, height, zoom in percent (0: the fit), update side (0: the whole view), threads
// (0: all).
void BM_DocumentViewBlit(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const float z = ZoomFor(static_cast<int32_t>(state.range(2)), w, h);
    const int32_t side = static_cast<int32_t>(state.range(3));
    SetParallelThreads(static_cast<int32_t>(state.range(4)));
    VoImagePtr picture = BenchPicture(w, h);
    VoImagePtr target(new VoTypedImageRgbaBytes(kViewW, kViewH));
    const VoRect s(0, 0, w - 1, h - 1);
    const int32_t dw = static_cast<int32_t>(w * z), dh = static_cast<int32_t>(h * z);
    const VoPoint at((kViewW - dw) / 2, (kViewH - dh) / 2);
    const VoRect d(at.x, at.y, at.x + dw - 1, at.y + dh - 1);
    const VoRect c = side ? VoRect(kViewW / 2, kViewH / 2, kViewW / 2 + side - 1, kViewH / 2 + side - 1)
                          : VoRect(0, 0, kViewW - 1, kViewH - 1);
    VoGlobalTransparency settings;
    for (auto _ : state) {
        VoDocumentView::BlitComposite(target.Get(), picture.Get(), s, d, settings, c);
        benchmark::ClobberMemory();
    }
    state.counters["zoom"] = z;
    SetParallelThreads(0);
}
BENCHMARK(BM_DocumentViewBlit)
    ->ArgsProduct({{2000}, {2000}, {100, 0, 200}, {0}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {100, 0, 200}, {0}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {100}, {64}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: copying the view's bytes once.
void BM_ViewMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kViewW) * kViewH * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ViewMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
