// The curve tools in a document view: one hover cursor choice over 100 curves of 50 points at zoom 1, 4
// and 16 in modes 'C', 'M' and 'S', beside the literal loop that samples every segment (the target is
// 5 ms); one drag step of a curve until the overlay of 20 curves is redrawn in a 1600 x 1200 view (a
// 60 Hz frame is 16.7 ms); a path turned into a mask layer at 2000 x 2000 and 4000 x 3000, at one thread
// and at all.
#include <benchmark/benchmark.h>

#include <cmath>

#include "DocViewBenchSupport.h"
#include "app/docview/VoDocumentView.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoLayerManager.h"
#include "document/paths/VoBezierCurveList.h"
#include "tools/bezier/VoBezierTool.h"
#include "tools/pen/VoPenTool.h"

using docview_bench::At;
using docview_bench::Curves;
using docview_bench::MakeScene;
using docview_bench::Scene;

namespace {

// The pointer over the middle of the picture, between two curves: the hover hits nothing in step 4.
VoDPoint2d HoverPoint() {
    return VoDPoint2d(1003.0, 1010.0);
}

// Arguments: zoom, mode letter.
void BM_HoverAdjustCursor(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0));
    Scene s = MakeScene(1600, 1200, 2000, 2000, zoom);
    VoSmartPtr<VoBezierCurveList> list = Curves(100, 50);
    VoSmartPtr<VoBezierTool> tool(new VoBezierTool());
    tool->SetMode(static_cast<VoBezierMode>(state.range(1)));
    tool->SetCurves(list.Get());
    VoDPoint2d p = HoverPoint();
    s.view->DocumentToViewDPoint(p);
    const CP_Point where = At(static_cast<int>(p.x), static_cast<int>(p.y));
    for (auto _ : state) {
        tool->AdjustCursor(where, s.view.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HoverAdjustCursor)
    ->ArgsProduct({{1, 4, 16}, {'C', 'M', 'S'}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The hit test's segment search as written: every segment sampled at 0.02 / z, none skipped.
void BM_LiteralSegmentSampling(benchmark::State& state) {
    const double z = std::sqrt(2.0) * static_cast<double>(state.range(0));
    VoSmartPtr<VoBezierCurveList> list = Curves(100, 50);
    const VoDPoint2d p = HoverPoint();
    for (auto _ : state) {
        double best = static_cast<float>(10.0f / static_cast<float>(z)) * 2.0f;
        const double step = 0.02 / z, bias = 5.0 / z;
        for (const VoBezierCurve& curve : *list)
            for (int32_t i = 0; i < curve.SegmentCount(); ++i) {
                const VoCubicSegment seg = curve.GetSegment(i);
                for (double u = 0.0; u <= 1.0; u += step) {
                    const double dd = p.Distance(seg.Evaluate(u)) + bias;
                    if (dd < best) best = dd;
                }
            }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_LiteralSegmentSampling)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// One 'S' drag step of a curve among 20 until the overlay is painted over and redrawn.
void BM_DragStepOverlay20(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene(1600, 1200, 2000, 2000, 0.6f);
    VoSmartPtr<VoBezierCurveList> list = Curves(20, 50);
    VoSmartPtr<VoBezierTool> tool(new VoBezierTool());
    tool->SetMode(VoBezierMode::SelectCurve);
    s.view->SetCurrentTool(tool.Get(), true);
    tool->SetCurves(list.Get());
    s.view->Redraw();
    // On the first curve's line, 1000 units along.
    VoDPoint2d p((*list)[0].GetPoints()[25].Anchor);
    s.view->DocumentToViewDPoint(p);
    tool->MouseDown(At(static_cast<int>(p.x), static_cast<int>(p.y)), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        tool->MouseDrag(At(static_cast<int>(p.x) + (i & 7), static_cast<int>(p.y) + 300 + (i & 3)),
                        s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    tool->MouseUp(At(static_cast<int>(p.x), static_cast<int>(p.y)), s.view.Get());
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_DragStepOverlay20)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: width, height, threads (0: all). A closed path of 8 points round the picture's middle,
// turned into a mask layer and brought back, as action 117 then 118 do.
void BM_PathToMask(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    Scene s = MakeScene(1600, 1200, w, h, 0.25f);
    VoSmartPtr<VoPenTool> pen(new VoPenTool());
    s.view->SetCurrentTool(pen.Get(), true);
    VoBezierCurve path(0);
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        path.AppendPoint(VoDPoint2d(w / 2 + 0.45 * w * std::cos(a), h / 2 + 0.45 * h * std::sin(a)));
    }
    path.Closed = true;
    s.document->Paths().push_back(path);
    for (auto _ : state) {
        pen->ApplyActionData(0, 117, nullptr);
        state.PauseTiming();
        pen->ApplyActionData(0, 118, nullptr);
        s.document->Layers()->RemoveAllMaskLayers();
        state.ResumeTiming();
    }
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_PathToMask)
    ->ArgsProduct({{2000}, {2000}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
