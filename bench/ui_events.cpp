// The view tree's events, bindings and adorners:
// - DispatchMouseMove alternating between two leaves of a tree ten deep, 20 children at every level
//   (the path child last, so every level tests the 19 before it), click masks on half the path; each
//   move leaves one leaf and enters the other, posting ('HELP', 4) both ways (target: under 10 us);
// - the root's SetSize over 300 children bound by every value 0-32, then Refresh(true);
// - VoTintAdorner over 800 x 600 and 4000 x 3000 offscreens, on one thread and on all, beside
//   CopyRectFrom of the same size; bench/compare_tint_vips.sh sets the 12-megapixel run beside vips
//   maplut through the same tables.
//
// The run reads the installed preferences and skin beside the program and writes ui_events_adorners.png
// into the working folder: a panel carrying every adorner, each in a labelled cell, for a person to look at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImage.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/views/VoView.h"
#include "ui/views/adorners/VoColorAdorners.h"
#include "ui/views/adorners/VoEdgeAdorners.h"
#include "ui/views/adorners/VoTintAdorner.h"

#include "UiBenchSupport.h"

namespace {

using namespace ui_bench;

struct DeepTree {
    VoSmartPtr<VoView> root;
    CP_Point a, b;  // a point inside each leaf, in root coordinates
};

// Ten levels below the root; at each, 19 small children along the top edge and then the path child,
// one pixel in from its parent's sides; the path views of even depth carry a click mask, which is
// tested at every move. The deepest
// path view holds the two leaves side by side.
DeepTree BuildDeepTree() {
    DeepTree t;
    t.root = VoSmartPtr<VoView>(new VoView(CP_Rect(0, 0, 1024, 768)));
    VoView* level = t.root.Get();
    int16_t w = 1024, h = 768;
    for (int depth = 0; depth < 10; ++depth) {
        for (int16_t i = 0; i < 19; ++i)
            new VoView(level, CP_Rect(int16_t(i * 4), 0, int16_t(i * 4 + 3), 3));
        const int16_t cw = int16_t(w - 2), ch = int16_t(h - 8);
        auto* next = new VoView(level, CP_Rect(1, 6, int16_t(1 + cw), int16_t(6 + ch)));
        next->SetDrawType(0);
        // A mask of the view's size, white but for a black band down its right edge.
        if (depth % 2 == 0) {
            VoSmartPtr<VoImage> mask(new VoTypedImage<PxGrayBit>(cw, ch));
            mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
            mask->FillRect(VoRect(cw - 4, 0, cw - 1, ch - 1), PxRgba64(0, 0, 0, 65535), true, false, nullptr);
            next->SetClickMask(mask);
        }
        level = next;
        w = cw;
        h = ch;
    }
    auto* left = new VoView(level, CP_Rect(0, 0, int16_t(w / 2), h));
    auto* right = new VoView(level, CP_Rect(int16_t(w / 2), 0, w, h));
    left->SetTableID(FourCC("LEFT"));
    right->SetTableID(FourCC("RGHT"));
    const VoPoint pa = left->LocalToRoot(VoPoint(100, 100)), pb = right->LocalToRoot(VoPoint(100, 100));
    t.a = CP_Point(int16_t(pa.x), int16_t(pa.y));
    t.b = CP_Point(int16_t(pb.x), int16_t(pb.y));
    return t;
}

// A panel carrying every adorner, one per labelled cell over a light grey fill.
void WriteAdornerPanel() {
    const int16_t cellW = 150, cellH = 70, columns = 4;
    VoSmartPtr<VoView> panel(new VoView(CP_Rect(0, 0, cellW * columns, cellH * 5)));
    const char* names[] = {"VOSunkenEdge",
                           "VORaisedEdge",
                           "VORaisedBottomEdge",
                           "VOBreakerBar",
                           "VOBreakerBarBottom",
                           "VoBreakerBarVertical",
                           "VOBreakerBarTop",
                           "VOGrayBreakerBarBottom",
                           "VOTanBreakerBarBottom",
                           "VOBorder",
                           "VoColorBorderAdorner",
                           "VoFillAdorner",
                           "VoColorLineTopAdorner",
                           "VoColorLineHorizontalAdorner",
                           "VoBottomRightRaisedEdgeAdorner",
                           "VoTintAdorner",
                           "VoSelectiveTintAdorner"};
    int i = 0;
    for (const char* name : names) {
        const int16_t x = int16_t((i % columns) * cellW + 10), y = int16_t((i / columns) * cellH + 22);
        ++i;
        auto* cell = new VoView(panel.Get(), CP_Rect(x, y, int16_t(x + cellW - 20), int16_t(y + cellH - 30)));
        // A light ground under the adorner, so that dark and light lines both show.
        VoSmartPtr<VoFillAdorner> ground(new VoFillAdorner());
        ground->SetColor(PxRgba64(50000, 50000, 50000, 65535));
        cell->AddPreAdorner(ground);
        VoSmartPtr<VoAdorner> adorner(dynamic_cast<VoAdorner*>(ClassRegistry::Instance().Create(name)));
        if (auto* border = dynamic_cast<VoColorBorderAdorner*>(adorner.Get())) {
            border->SetWidth(3);
            border->SetColor(PxRgba64(52000, 8000, 8000, 65535));
        } else if (auto* fill = dynamic_cast<VoFillAdorner*>(adorner.Get())) {
            fill->SetColor(PxRgba64(12000, 30000, 52000, 65535));
        } else if (auto* top = dynamic_cast<VoColorLineTopAdorner*>(adorner.Get())) {
            top->SetWidth(4);
            top->SetColor(PxRgba64(8000, 40000, 8000, 65535));
        } else if (auto* line = dynamic_cast<VoColorLineHorizontalAdorner*>(adorner.Get())) {
            line->SetWidth(3);
            line->SetVertPosition(20);
            line->SetColor(PxRgba64(52000, 30000, 0, 65535));
        } else if (auto* tint = dynamic_cast<VoTintAdorner*>(adorner.Get())) {
            tint->SetTints(-0.5f, 0.0f, 0.0f, 0.0f);
            tint->SetLifts(0.0f, 0.0f, 0.3f, 0.0f);
        }
        cell->AddPostAdorner(adorner);
    }
    panel->Refresh(false);
    VoTypedImageRgbaBytes image(panel->GetWidth(), panel->GetHeight());
    image.Fill(PxRgba64(60000, 62000, 65535, 65535));
    panel->Draw(&image, panel.Get(), panel->GetLocalBounds());
    VOCanvas canvas(&image, nullptr);
    VoTextStyle style;
    i = 0;
    for (const char* name : names) {
        const int32_t x = (i % columns) * cellW + 10, y = (i / columns) * cellH + 4;
        ++i;
        canvas.DrawText(VoRect(x, y, x + cellW - 12, y + 16), name, VoPoint(x, y), PxRgba64(0, 0, 0, 65535),
                        style, 1.0f);
    }
    WritePng(image, "ui_events_adorners.png");
    std::fprintf(stderr, "wrote ui_events_adorners.png\n");
}

struct Setup {
    Setup() {
        LoadInstalledSettings();
        WriteAdornerPanel();
    }
};

void Ready() {
    static Setup setup;
}

void DispatchMouseMove(benchmark::State& state) {
    Ready();
    DeepTree t = BuildDeepTree();
    // Both points must reach their leaf, or the figure would time a shorter walk.
    t.root->DispatchMouseMove(t.a);
    const bool reachesA =
        VoView::GetViewUnderMouse() && VoView::GetViewUnderMouse()->GetTableID() == FourCC("LEFT");
    t.root->DispatchMouseMove(t.b);
    const bool reachesB =
        VoView::GetViewUnderMouse() && VoView::GetViewUnderMouse()->GetTableID() == FourCC("RGHT");
    if (!reachesA || !reachesB) {
        state.SkipWithError("a move does not reach its leaf");
        return;
    }
    bool toA = true;
    for (auto _ : state) {
        t.root->DispatchMouseMove(toA ? t.a : t.b);
        toA = !toA;
    }
    VoView::ClearViewUnderMouse();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DispatchMouseMove)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Root SetSize over 300 children of bindings 0-32 (growing and shrinking in turn), then Refresh(true).
// Argument: threads (0 = every core).
void ResizeBindings300(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoView> root(new VoView(CP_Rect(0, 0, 1280, 1024)));
    root->SetSkinTiles(VoSkinTiles::ConstructWithID(FourCC("BKG0")));
    for (int i = 0; i < 300; ++i) {
        const int16_t x = int16_t(20 + (i % 15) * 80), y = int16_t(20 + (i / 15) * 48);
        auto* v = new VoView(root.Get(), CP_Rect(x, y, int16_t(x + 70), int16_t(y + 40)));
        v->SetSkinTiles(Set("BN"));
        v->SetResizeMode(uint8_t(i % 33));
    }
    root->Refresh(true);
    bool grow = true;
    for (auto _ : state) {
        root->SetSize(grow ? CP_Size{1300, 1040} : CP_Size{1280, 1024}, false, false);
        root->Refresh(true);
        grow = !grow;
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(ResizeBindings300)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: width, height, threads (0 = every core).
void SizesAndThreads(benchmark::internal::Benchmark* b) {
    for (int64_t size : {800, 4000})
        for (int64_t threads : {1, 0})
            b->Args({size, size == 800 ? 600 : 3000, threads});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void TintAdorner(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const int16_t w = int16_t(state.range(0)), h = int16_t(state.range(1));
    VoSmartPtr<VoView> view(new VoView(CP_Rect(0, 0, w, h)));
    view->GetOffscreen()->Fill(PxRgba64(30000, 40000, 50000, 60000));
    VoTintAdorner tint;
    tint.SetTints(0.5f, 0.0f, -0.5f, 0.0f);
    tint.SetLifts(0.0f, 0.1f, 0.0f, 0.0f);
    // The whole image, so that the last row and column are mapped too.
    const VoRect all(0, 0, w, h);
    for (auto _ : state) {
        tint.Draw(view.Get(), all);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(TintAdorner)->Apply(SizesAndThreads);

// The floor beside the tint: copying the same area from one image to another.
void CopyRect(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    VoTypedImageRgbaBytes from(w, h), to(w, h);
    from.Fill(PxRgba64(30000, 40000, 50000, 60000));
    for (auto _ : state) {
        to.CopyRectFrom(&from, from.GetBounds(), VoPoint(0, 0));
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(CopyRect)->Apply(SizesAndThreads);

}  // namespace

BENCHMARK_MAIN();
