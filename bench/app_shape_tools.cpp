// The shape tools in a 1920 x 1080 document view over a 2000 x 2000 picture: one drag step of a
// three-point vector's end with 50 vectors until the overlay is redrawn (target within one 60 Hz frame,
// 2 ms for the overlay), one perspective corner drag step, and one selection-rectangle drag step (the
// picture put back and the rectangle drawn again; target within one 60 Hz frame, 16.7 ms, at one
// thread); at one thread and at all. The steps are the tools' hit tests and outlines and the view's
// overlay drawing; only the selection's translucent interior runs through the shared parallel loop, over
// the rectangle's area, and no peer tool is timed beside them.
//
// With --show KIND SECONDS it instead opens an application window on the display with one tool at work
// over a picture: "vectors" (four wide vectors, the second selected), "perspective" (a corner of the
// quadrilateral held mid-drag over the dashed reference frame) or "selection" (a selection rectangle
// held mid-drag); bench/screenshot_shapes.sh photographs each under xvfb-run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/docview/VoDocumentView.h"
#include "bench/DocViewBenchSupport.h"
#include "bench/PictureBenchSupport.h"
#include "bench/ShownDocumentBenchSupport.h"
#include "bench/UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"
#include "tools/perspective/VoPerspectiveTool.h"
#include "tools/selection/VoToolRect.h"
#include "tools/trivector/VoTriVectorTool.h"
#include "ui/windows/VOAppWindow.h"

namespace {

// The vectors' and the quadrilateral's pairs, as the tools' interface texts below give them.
constexpr VoFilePair kVectors(FourCC("BNCH"), 1);
constexpr VoFilePair kCorners(FourCC("BNCH"), 2);

// Lends 50 wide vectors in a 10 x 5 grid and a perspective quadrilateral, as an effect does.
struct Effect : CP_M_ReferenceCounted {
    struct Answer : VoAction {
        VO_CLASS_NAME("VoBenchShapesAnswer")
        explicit Answer(Effect* owner) : owner(owner) {}
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t id) override {
            if (id == kCorners.id)
                return VoSmartPtr<VoActionData>(new VoPerspectiveTransformData(owner->corners));
            return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&owner->vectors, true, owner));
        }
        Effect* owner;
    };
    Effect() {
        for (int i = 0; i < 50; ++i) {
            const double x = 100 + 180 * (i % 10), y = 100 + 200 * (i / 10);
            VoTDistanceSegment s(VoDPoint2d(x, y), VoDPoint2d(x + 120, y + 30));
            s.width = 40;
            vectors.push_back(VoSegmentTriPlace(s, nullptr, FourCC("segm")));
        }
        for (VoFilePair pair : {kVectors, kCorners})
            VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer(this)), this, pair);
    }
    ~Effect() override {
        for (VoFilePair pair : {kVectors, kCorners})
            VoActionHandler::Get().RemoveRecipient(this, pair);
    }
    VoSegmentTriPlacements vectors;
    VoPerspectivePoints corners;
};

using docview_bench::At;
using docview_bench::Scene;

Scene MakeScene() {
    return docview_bench::MakePictureScene(1920, 1080, 2000, 2000, 1.0f);
}

// Argument: threads (0: all). The end of vector 22 dragged back and forth.
void BM_TriVectorDragStep50(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    VoSmartPtr<Effect> effect(new Effect());
    VoSmartPtr<VoTriVectorTool> tool = ui_bench::ReadFromText<VoTriVectorTool>(
        "{ SourceAction(BNCH) SourceID(1) TransformAction(BNCH) TransformID(1) } END");
    s.view->SetCurrentTool(tool.Get(), true);
    const VoDPoint2d end = effect->vectors[22].GetSegment().end;
    const CP_Point press = At(static_cast<int>(end.x), static_cast<int>(end.y));
    tool->MouseMove(press, s.view.Get());
    docview_bench::TimeDragSteps(state, s, *tool, press);
    SetParallelThreads(0);
}
BENCHMARK(BM_TriVectorDragStep50)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0: all). The bottom-right corner, document (1600, 1600), dragged back and forth.
void BM_PerspectiveCornerDragStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    s.view->SetScrollOffset(VoPoint(-700, -700));  // view (900, 900) shows it
    s.view->Redraw();
    VoSmartPtr<Effect> effect(new Effect());
    VoSmartPtr<VoPerspectiveTool> tool =
        ui_bench::ReadFromText<VoPerspectiveTool>("{ SelectAction(BNCH) SelectActionID(2) } END");
    s.view->SetCurrentTool(tool.Get(), true);
    const CP_Point press = At(900, 900);
    tool->MouseMove(press, s.view.Get());
    docview_bench::TimeDragSteps(state, s, *tool, press);
    SetParallelThreads(0);
}
BENCHMARK(BM_PerspectiveCornerDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0: all). A selection rectangle from (200, 150) stretched back and forth.
void BM_SelectionRectDragStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    VoSmartPtr<VoToolRect> tool = ui_bench::ReadFromText<VoToolRect>("{ ActionType(BNSL) ActionID(7) } END");
    s.view->SetCurrentTool(tool.Get(), true);
    tool->MouseDown(At(200, 150), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        const int d = i++ & 63;
        tool->MouseDrag(At(1500 + d, 900 + d / 2), s.view.Get());
        benchmark::ClobberMemory();
    }
    tool->MouseUp(At(1500, 900), s.view.Get());
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_SelectionRectDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int Show(const std::string& kind, int seconds) {
    docview_bench::Shown shown;
    if (!docview_bench::OpenShown(shown, 1.0f)) return 1;
    VoDocumentView* view = shown.view;
    VOAppWindow* app = shown.app.Get();
    VoSmartPtr<Effect> effect(new Effect());
    effect->vectors.clear();
    const double vectors[4][5] = {{120, 150, 300, 110, 40},
                                  {420, 200, 620, 320, 60},
                                  {160, 420, 330, 500, 30},
                                  {520, 460, 700, 440, 50}};
    for (const auto& v : vectors) {
        VoTDistanceSegment seg(VoDPoint2d(v[0], v[1]), VoDPoint2d(v[2], v[3]));
        seg.width = v[4];
        effect->vectors.push_back(VoSegmentTriPlace(seg, nullptr, FourCC("segm")));
    }
    effect->vectors.SelectOnly(1);
    effect->corners.SetTopLeft(VoDPoint2d(0.1, 0.15));
    effect->corners.SetTopRight(VoDPoint2d(0.85, 0.0));
    effect->corners.SetBottomLeft(VoDPoint2d(0.0, 1.0));
    effect->corners.SetBottomRight(VoDPoint2d(1.05, 0.9));
    VoSmartPtr<VoTool> tool;
    if (kind == "perspective")
        tool = ui_bench::ReadFromText<VoPerspectiveTool>(
            "{ SelectAction(BNCH) SelectActionID(2) MarkerTypeA(1) MarkerRadius1(4) "
            "MarkerRadius2(3) MarkerRadius3(3) } END");
    else if (kind == "selection")
        tool = ui_bench::ReadFromText<VoToolRect>("{ ActionType(BNSL) ActionID(7) } END");
    else
        tool = ui_bench::ReadFromText<VoTriVectorTool>(
            "{ SourceAction(BNCH) SourceID(1) TransformAction(BNCH) TransformID(1) "
            "MarkerTypeA(1) MarkerTypeC(1) MarkerRadius1(3) MarkerRadius2(3) "
            "MarkerRadius3(4) } END");
    view->SetCurrentTool(tool.Get(), true);
    view->Redraw();
    os::testing::PumpMessages();
    const os::HWND hwnd = app->GetFrameWindow();
    auto drag = [&](int x0, int y0, int x1, int y1) {
        os::input::MouseMove(hwnd, x0, y0);
        os::testing::PumpMessages();
        os::input::MouseButton(hwnd, x0, y0, os::input::Button::Left, true);
        os::testing::PumpMessages();
        for (int k = 1; k <= 20; ++k) {
            os::input::MouseMove(hwnd, x0 + (x1 - x0) * k / 20, y0 + (y1 - y0) * k / 20);
            os::testing::PumpMessages();
        }
    };
    if (kind == "perspective") {
        // The bottom-right corner at (160 + 1.05 * 480, 120 + 0.9 * 360), pulled in and held.
        drag(664, 444, 610, 470);
    } else if (kind == "selection") {
        drag(520, 140, 230, 390);
    }
    docview_bench::HoldShown(shown, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--show") == 0)
        return Show(argv[2], argc >= 4 ? std::atoi(argv[3]) : 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
