// The adjustment layer's render and the selection layer's stroke replay at 2000 x 2000 and 4000 x 3000,
// on one thread and on all. The adjustment has every amount set, with and without a selection, and its
// pixel loop is also timed without the per-pixel abort check to show what the check costs.
//
// VO_BENCH_PICTURE_DIR: a folder holding test_<w>x<h>.png (scripts/make_test_picture.py) to adjust, so
// that bench/compare_adjustment.sh times the peers on the same picture; without it a gradient is used.
// VO_BENCH_DUMP_DIR: the adjusted picture and the replayed selection mask are written there as PNGs
// for a person to look at.
#include <benchmark/benchmark.h>

#include "PictureBenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/loading/VoImageLoading.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"

namespace {

const int32_t kSizes[][2] = {{2000, 2000}, {4000, 3000}};

VoImagePtr Source(int size) {
    return BenchPicture(kSizes[size][0], kSizes[size][1]);
}

// An ellipse-ish selection: a lasso over the middle of the picture.
VoImagePtr Selection(int32_t w, int32_t h) {
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    mask->Clear();
    mask->FillRect(VoRect(w / 4, h / 4, w * 3 / 4, h * 3 / 4), PxRgba64(65535, 65535, 65535, 65535), true,
                   false, nullptr);
    return mask;
}

void SetEveryAmount(VoAdjustmentLayer& layer) {
    layer.Hue = 30;
    layer.Sat = 25;
    layer.Bright = 10;
    layer.Contrast = 20;
    layer.Red = 8;
    layer.Green = -4;
    layer.Blue = 6;
}

// Args: size, selection, threads (0: all).
void AdjustmentRender(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool selected = state.range(1) != 0;
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoImagePtr source = Source(size);
    const int32_t w = source->GetWidth(), h = source->GetHeight();
    VoImagePtr mask = selected ? Selection(w, h) : VoImagePtr();
    VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
    SetEveryAmount(*layer);
    if (selected) layer->SelectionUse = VoAdjustmentLayer::kInsideSelection;
    VoImagePtr out;
    for (auto _ : state) {
        VoRenderRequest r;
        r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.image = source;
        r.maskImage = mask;
        layer->SetDirty(true, true);
        out = layer->Render(r);
        benchmark::DoNotOptimize(out.Get());
    }
    if (out && state.range(2) == 0)
        BenchDumpPng(*out, "adjusted_" + std::to_string(w) + (selected ? "_selection" : "") + ".png");
    SetParallelThreads(0);
}

// Args: size, abort check, threads (0: all).
void AdjustmentPixelLoop(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoImagePtr source = Source(size);
    VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
    SetEveryAmount(*layer);
    VoImagePtr work(source->Clone(true));
    for (auto _ : state) {
        work->CopyFrom(source.Get());
        layer->AdjustPixels(*work, work->GetWidth(), work->GetHeight(), state.range(1) != 0);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}

VoStreamablePenStroke Stroke(int32_t id, std::vector<VoPoint> points, VoAuxiliaryData* setting) {
    VoStreamablePenStroke s;
    s.SetPoints(points);
    s.ID.Set(id);
    s.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(setting));
    return s;
}

// Args: stroke kind (3 wand, 5 lasso, 7 grow), threads (0: all). 2000 x 1500, 20 wand, 20 lasso or 10
// grow strokes.
void SelectionReplay(benchmark::State& state) {
    const int32_t kind = static_cast<int32_t>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    const int32_t w = 2000, h = 1500;
    VoImagePtr source = BenchGradient(w, h);
    VoStreamablePenStrokes strokes;
    const int count = kind == kSelectionGrowShrink ? 10 : 20;
    for (int i = 0; i < count; ++i) {
        const int32_t cx = 100 + i * 90, cy = 200 + (i % 5) * 250;
        if (kind == kSelectionWand) {
            auto* s = new VoAuxiliaryToleranceSetting();
            s->SetTolerance(6);
            strokes.push_back(Stroke(kind, {VoPoint(cx, cy)}, s));
        } else if (kind == kSelectionLasso) {
            auto* s = new VoAuxiliaryToleranceSetting();
            s->SetTolerance(8);
            strokes.push_back(Stroke(kind,
                                     {VoPoint(cx - 80, cy - 60), VoPoint(cx + 90, cy - 40),
                                      VoPoint(cx + 60, cy + 90), VoPoint(cx - 70, cy + 50)},
                                     s));
        } else {
            auto* s = new VoAuxiliaryBrushSetting();
            s->Diameter.Set(60);
            s->Strength.Set(i % 2 ? 6.0f : -6.0f);
            strokes.push_back(Stroke(kind, {VoPoint(cx, cy), VoPoint(cx + 200, cy + 40)}, s));
        }
    }
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    for (auto _ : state) {
        mask->Clear();
        mask->FillRect(VoRect(300, 300, 1700, 1200), PxRgba64(65535, 65535, 65535, 65535), true, false,
                       nullptr);
        PaintSelectionStrokes(strokes, *mask, source.Get(), static_cast<float>(w) / 480.0f);
        benchmark::ClobberMemory();
    }
    state.counters["strokes"] = count;
    if (state.range(1) == 0) BenchDumpPng(*mask, "selection_mask_kind" + std::to_string(kind) + ".png");
    SetParallelThreads(0);
}

}  // namespace

BENCHMARK(AdjustmentRender)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->ArgNames({"size", "selection", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AdjustmentPixelLoop)
    ->ArgsProduct({{0, 1}, {1, 0}, {1, 0}})
    ->ArgNames({"size", "abortcheck", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SelectionReplay)
    ->ArgsProduct({{3, 5, 7}, {1, 0}})
    ->ArgNames({"kind", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
