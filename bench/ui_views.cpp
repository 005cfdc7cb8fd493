// The view tree's drawing: a full Refresh(true) of 300 skinned views (half opaque, half at opacity 0.8) in
// a 1280 x 1024 tree and in a 4000 x 3000 one, composed into the window's image, beside one memcpy of that
// image; the Redraw of one 160 x 20 view with its repaint; each on one thread and on all.
//
// The run reads the installed preferences and the default skin beside the program (the build folder) and
// writes ui_views_tree.png into the working folder: the composed 1280 x 1024 tree, for a person to look at.
// bench/compare_view_composite_vips.sh sets the 12-megapixel runs beside vips composite2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Module.h"
#include "ui/skins/VoSkin.h"
#include "ui/skins/VoSkinTiles.h"
#include "ui/views/VoView.h"

#include "UiBenchSupport.h"

namespace {

using namespace ui_bench;

// The root of the tree as a window: an invalidation that reaches it composes that rectangle of the tree
// into the window's own image (kept apart from the root view's offscreen).
class VoBenchWindow : public VoView {
public:
    VoBenchWindow(int16_t w, int16_t h) : VoView(nullptr, CP_Rect(0, 0, w, h)), image_(w, h) {}
    void InvalidateRect(const CP_Rect& rect, bool erase) override {
        if (IsDrawingSuspended()) return;
        VoView::InvalidateRect(rect, erase);
        Draw(&image_, this, VoRect::ConstructFromShortRect(rect));
    }
    VoTypedImageRgbaBytes& Image() { return image_; }

private:
    VoTypedImageRgbaBytes image_;
};

struct Tree {
    VoSmartPtr<VoBenchWindow> window;
    VoView* item = nullptr;  // the 160 x 20 view
};

// A backdrop and the 300 views of BuildViewRows; the first is a 160 x 20 item.
Tree BuildTree(int16_t w, int16_t h) {
    Tree t;
    t.window = VoSmartPtr<VoBenchWindow>(new VoBenchWindow(w, h));
    VoBenchWindow& root = *t.window;
    root.SetDrawType(kVoDrawOffscreen | kVoDrawOpaque);
    root.SetSkinTiles(VoSkinTiles::ConstructWithID(FourCC("BKG0")));
    t.item = BuildViewRows(root, w, h);
    root.Refresh(true);
    return t;
}

struct Setup {
    Setup() {
        LoadInstalledSettings();
        Tree t = BuildTree(1280, 1024);
        t.item->SetSkinTiles(VoSkinTiles::ConstructWithID(FourCC("MIC0")));
        t.item->Redraw();
        WritePng(t.window->Image(), "ui_views_tree.png");
        std::fprintf(stderr, "wrote ui_views_tree.png\n");
    }
};

void Ready() {
    static Setup setup;
}

// Arguments: width, height, threads (0 = every core).
void RefreshTree(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    Tree t = BuildTree(int16_t(state.range(0)), int16_t(state.range(1)));
    for (auto _ : state) {
        t.window->Refresh(true);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(RefreshTree)
    ->Args({1280, 1024, 1})
    ->Args({1280, 1024, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void RedrawItem(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    Tree t = BuildTree(int16_t(state.range(0)), int16_t(state.range(1)));
    for (auto _ : state) {
        t.item->Redraw();
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(RedrawItem)
    ->Args({1280, 1024, 1})
    ->Args({1280, 1024, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// What the compositing of a view at 0.8 costs by itself: one 12-megapixel layer over another, the work
// vips composite2 is timed on. Argument: threads (0 = every core).
void CompositeLayer12MP(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoTypedImageRgbaBytes base(4000, 3000), layer(4000, 3000);
    base.Fill(PxRgba64(10000, 20000, 30000, 65535));
    layer.Fill(PxRgba64(60000, 40000, 20000, 50000));
    for (auto _ : state) {
        base.CompositeRectFrom(&layer, layer.GetBounds(), VoPoint(0, 0), 0.8f);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
}
BENCHMARK(CompositeLayer12MP)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one copy of the window's buffer.
void MemcpyWindow(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(MemcpyWindow)->Args({1280, 1024})->Args({4000, 3000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
