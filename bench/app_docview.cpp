// The document view's composite blit into a 1920 x 1080 view: the whole view at 100 % (the fast path),
// at the first-fit zoom and at 200 %, a 64 x 64 update area, beside a memcpy of the view's bytes; at one
// thread and at all threads. Picture sizes 2000 x 2000 and 4000 x 3000. The selection outline of a
// 4000 x 3000 disc at 100 % and 50 % beside one plain read of the mask per view pixel, one marching step
// over a selected 1800 x 1000 rectangle, and the transparency scan of an opened 12 MP picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "app/docview/VoTransparencyMask.h"
#include "bench/PictureBenchSupport.h"
#include "bench/UiBenchSupport.h"
#include "document/layers/VoMaskLayer.h"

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

// A mask of the size selecting what `inside` holds, as its only layer, shown in a view of the bench size.
template <class Inside>
VoSmartPtr<VoDocumentView> SelectionView(int32_t w, int32_t h, Inside inside) {
    VoSmartPtr<VoImage> mask(new VoTypedImage<PxAlphaByte>(w, h));
    auto* bytes = static_cast<VoTypedImage<PxAlphaByte>*>(mask.Get());
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x)
                bytes->Row(y)[x] = inside(x, y) ? 255 : 0;
    });
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(w, h));
    VoSmartPtr<VoMaskLayer> layer(new VoMaskLayer());
    layer->SetSourceImage(mask.Get());
    document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    VoSmartPtr<VoDocumentView> view = ui_bench::ReadFromText<VoDocumentView>(
        "{ Size(" + std::to_string(kViewW) + "," + std::to_string(kViewH) + ") DrawType(2) } END");
    view->AddDocument(document);
    return view;
}

VoSmartPtr<VoDocumentView> DiscView(float zoom) {
    VoSmartPtr<VoDocumentView> view = SelectionView(4000, 3000, [](int32_t x, int32_t y) {
        return int64_t(x - 2000) * (x - 2000) + int64_t(y - 1500) * (y - 1500) < 1200 * 1200;
    });
    view->SetZoom(zoom, zoom);
    // The disc's centre in the middle of the view.
    view->SetScrollOffset(VoPoint(kViewW / 2 - int32_t(2000 * zoom), kViewH / 2 - int32_t(1500 * zoom)));
    return view;
}

// Arguments: zoom in percent, threads (0: all).
void BM_SelectionOutlineBuild(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VoDocumentView> view = DiscView(static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state) {
        view->BuildSelectionEdges();
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_SelectionOutlineBuild)
    ->ArgsProduct({{100, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor for the build: each view pixel's mask byte read once, on all cores.
void BM_SelectionMaskPlainPass(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    VoSmartPtr<VoDocumentView> view = DiscView(zoom);
    const VoPoint scroll = view->GetScrollOffset();
    auto* mask = static_cast<VoTypedImage<PxAlphaByte>*>(
        view->GetDocument()->Layers()->GetMaskLayerUpToActive()->GetMaskImage());
    std::vector<uint8_t> out(static_cast<size_t>(kViewW) * kViewH);
    for (auto _ : state) {
        ParallelRows(0, kViewH, kViewW, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                const int32_t row = static_cast<int32_t>((y - scroll.y) / zoom);
                for (int32_t x = 0; x < kViewW; ++x) {
                    const int32_t col = static_cast<int32_t>((x - scroll.x) / zoom);
                    out[size_t(y) * kViewW + x] =
                        row >= 0 && row < 3000 && col >= 0 && col < 4000 && mask->Row(row)[col] > 127;
                }
            }
        });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SelectionMaskPlainPass)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// One marching step over the outline of a selected 1800 x 1000 rectangle; argument threads (0: all).
void BM_MarchingAntsStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoDocumentView> view = SelectionView(
        kViewW, kViewH, [](int32_t x, int32_t y) { return x >= 60 && x < 1860 && y >= 40 && y < 1040; });
    view->SetNeedsRender(false);
    view->AnimateSelectionOutline();
    for (auto _ : state) {
        view->AnimateSelectionOutline();
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_MarchingAntsStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The transparency scan of an opened 4000 x 3000 picture with a transparent top row; argument threads.
void BM_TransparencyMaskScan(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoImagePtr picture = BenchGradient(4000, 3000);
    for (int32_t x = 0; x < 4000; ++x) {
        const PxRgbaBytes clear(0, 0, 0, 0);
        picture->SetPixelRgbaBytes(&clear, x, 0);
    }
    for (auto _ : state) {
        VoImagePtr mask = MakeTransparencyMask(picture.Get());
        benchmark::DoNotOptimize(mask.Get());
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_TransparencyMaskScan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
