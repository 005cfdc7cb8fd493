// The spline and push-brush tools in a document view: one spline drag step (an anchor of the current
// curve moved) until the overlay is redrawn in a 1920 x 1080 view, with 10 curves of 50 anchors beside
// 1 curve of 4 (a 60 Hz frame is 16.7 ms), at one thread and at all; the hit test over 10 curves of 100
// anchors at zoom 1, 8 and 32, between curves and on one (target under 2 ms at 8); one push-brush drag step
// at diameter 200.
#include <benchmark/benchmark.h>

#include "DocViewBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "tools/brush/VoToolPush.h"
#include "tools/spline/VoSplineTool.h"

using docview_bench::At;
using docview_bench::Curves;
using docview_bench::MakeScene;
using docview_bench::Scene;

namespace {

// Arguments: curves, anchors, threads (0: all). The picture fills the view at zoom 0.96; the first
// curve is current and its middle anchor dragged to and fro.
void BM_SplineDragStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    Scene s = MakeScene(1920, 1080, 2000, 1125, 0.96f);
    VoSmartPtr<VoBezierCurveList> list =
        Curves(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1100.0);
    VoSmartPtr<VoSplineTool> tool(new VoSplineTool());
    tool->SetMode(VoBezierMode::Move);
    s.view->SetCurrentTool(tool.Get(), true);
    tool->SetCurves(list.Get());
    s.view->Redraw();
    const int32_t middle = (*list)[0].PointCount() / 2;
    VoDPoint2d p((*list)[0].GetPoints()[middle].Anchor);
    s.view->DocumentToViewDPoint(p);
    tool->MouseDown(At(static_cast<int>(p.x), static_cast<int>(p.y)), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        tool->MouseDrag(At(static_cast<int>(p.x) + (i & 7), static_cast<int>(p.y) + 40 + (i & 3) * 10),
                        s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    tool->MouseUp(At(static_cast<int>(p.x), static_cast<int>(p.y)), s.view.Get());
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_SplineDragStep)
    ->ArgsProduct({{10}, {50}, {1, 0}})
    ->ArgsProduct({{1}, {4}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: zoom, and the pointer between two curves (0) or on the line of one (1). Mode 'C': anchors,
// handles and the segments near enough to matter are sampled.
void BM_SplineHitTest(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0));
    VoSmartPtr<VoBezierCurveList> list = Curves(10, 100);
    VoSmartPtr<VoSplineTool> tool(new VoSplineTool());
    tool->SetCurves(list.Get());
    const double s = std::sqrt(2.0) * zoom;
    const VoDPoint2d p(1003.0, state.range(1) ? 1000.0 + 5.0 * std::sin(50 * 0.7 + 5) : 1090.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool->HitTest(p, false, s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SplineHitTest)->ArgsProduct({{1, 8, 32}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the stroke segments, as a painting effect receives them.
class SegmentSink : public VoAction {
public:
    VO_CLASS_NAME("VoBenchSegmentSink")
    void Execute(void*, VoID, int32_t, VoActionData*) override { ++count; }
    int64_t count = 0;
};

// Argument: threads (0: all). A 200-pixel brush at zoom 1, larger than any cursor, so each step also
// moves the brush outline drawn over the view.
void BM_PushDragStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene(1920, 1080, 2000, 1125, 1.0f);
    VoSmartPtr<VoToolPush> tool(new VoToolPush());
    // The stroke's pair, as a push tool's interface file gives it.
    constexpr VoFilePair kStroke(FourCC("BNCH"), 1000);
    tool->SetStrokePair(kStroke.type, kStroke.id);
    tool->SetBrushDiameter(200.0f);
    VoSmartPtr<SegmentSink> sink(new SegmentSink());
    int key = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(sink), &key, kStroke);
    s.view->SetCurrentTool(tool.Get(), true);
    s.view->Redraw();
    tool->MouseDown(At(400, 400), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        tool->MouseDrag(At(400 + (i % 800), 400 + (i & 15)), s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    tool->MouseUp(At(400, 400), s.view.Get());
    state.counters["segments"] = static_cast<double>(sink->count);
    VoActionHandler::Get().RemoveRecipient(&key, kStroke);
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_PushDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
