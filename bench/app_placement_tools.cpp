// The placement and lasso tools in a 1920 x 1080 document view over a 2000 x 2000 picture: one hover
// step over 200 placements until the outline is redrawn (target under 2 ms), one corner-drag step of the
// selected placement until its outline is redrawn (target within one 60 Hz frame, 16.7 ms), and one
// lasso drag step once the lasso holds 2,000 points; at one thread and at all. The overlay work is the
// tool's hit tests over the list and the view's outline drawing; no whole-picture loop is involved, so
// no peer tool is timed beside it.
//
// With --show SECONDS it instead opens an application window on the display holding a document with
// placements, the selected one outlined with its handles by the lasso placement tool, and a lasso held
// mid-drag (bench/screenshot_placement.sh photographs it under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
#include "tools/lasso/VoToolLasso.h"
#include "tools/lasso/VoToolLassoPlacement.h"
#include "tools/placement/VoPlacementTool.h"
#include "ui/windows/VOAppWindow.h"

namespace {

// The placements' pair, as the tools' interface text below gives it.
constexpr VoFilePair kPlacements(FourCC("PLay"), 214);

// Lends a list of 200 placements in a 20 x 10 grid, 90 x 90 each, 96 apart.
struct Placements : CP_M_ReferenceCounted {
    struct Answer : VoAction {
        VO_CLASS_NAME("VoBenchPlacementsAnswer")
        explicit Answer(Placements* owner) : owner(owner) {}
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoPhotoPlacementsActionData(&owner->list, true, owner));
        }
        Placements* owner;
    };
    Placements() {
        for (int i = 0; i < 200; ++i) {
            VoPlacement p;
            p.transform.Center = VoDPoint2d(60 + 96 * (i % 20), 60 + 96 * (i / 20));
            p.transform.Scale = VoDPoint2d(90, 90);
            p.transform.Rotation = 0.01 * i;
            p.transform.Update();
            list.push_back(p);
        }
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer(this)), this, kPlacements);
    }
    ~Placements() override { VoActionHandler::Get().RemoveRecipient(this, kPlacements); }
    VoPlacements list;
};

using docview_bench::At;
using docview_bench::Scene;

Scene MakeScene() {
    return docview_bench::MakePictureScene(1920, 1080, 2000, 2000, 1.0f);
}

VoSmartPtr<VoPlacementTool> PlacementTool() {
    VoSmartPtr<VoPlacementTool> tool(new VoPlacementTool());
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    const std::string body = "{ TransformAction(PLay) TransformID(214) } END";
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    tool->ReadFrom(stream);
    tool->SetMode('M');
    return tool;
}

// Argument: threads (0: all). The pointer moves between two placements, so every step changes the
// hovered one and redraws the outline.
void BM_PlacementHoverStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    VoSmartPtr<Placements> layer(new Placements());
    VoSmartPtr<VoPlacementTool> tool = PlacementTool();
    s.view->SetCurrentTool(tool.Get(), true);
    int i = 0;
    for (auto _ : state) {
        tool->MouseMove((i++ & 1) ? At(60 + 96 * 7, 60 + 96 * 4) : At(60 + 96 * 12, 60 + 96 * 5),
                        s.view.Get());
        benchmark::ClobberMemory();
    }
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_PlacementHoverStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0: all). A corner of the selected placement dragged back and forth.
void BM_PlacementDragStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    VoSmartPtr<Placements> layer(new Placements());
    layer->list.SelectOnly(105);
    VoSmartPtr<VoPlacementTool> tool = PlacementTool();
    s.view->SetCurrentTool(tool.Get(), true);
    const VoDPoint2d corner = layer->list[105].transform.GetCorner(3);
    const CP_Point press = At(static_cast<int>(corner.x), static_cast<int>(corner.y));
    docview_bench::TimeDragSteps(state, s, *tool, press);
    SetParallelThreads(0);
}
BENCHMARK(BM_PlacementDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0: all). One step of a lasso that already holds 2,000 points.
void BM_LassoDragStep2000(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene();
    VoSmartPtr<VoToolLasso> lasso(new VoToolLasso());
    lasso->MouseDown(At(960, 540), s.view.Get());
    for (int k = 1; k < 2000; ++k)
        lasso->MouseDrag(At(960 + static_cast<int>(400 * std::cos(k * 0.0031)),
                            540 + static_cast<int>(400 * std::sin(k * 0.0031))),
                         s.view.Get());
    int i = 0;
    for (auto _ : state) {
        lasso->MouseDrag(At(560 + (i & 31), 540 + ((i >> 5) & 31)), s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_LassoDragStep2000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int Show(int seconds) {
    docview_bench::Shown shown;
    if (!docview_bench::OpenShown(shown, 1.0f)) return 1;
    VoDocumentView* view = shown.view;
    VOAppWindow* app = shown.app.Get();
    VoSmartPtr<Placements> layer(new Placements());
    layer->list.resize(3);
    const double frames[3][5] = {
        {220, 200, 240, 160, 0.3}, {520, 260, 200, 200, -0.2}, {380, 430, 260, 120, 0.0}};
    for (int i = 0; i < 3; ++i) {
        VoSimpleTransform& t = layer->list[static_cast<size_t>(i)].transform;
        t.Center = VoDPoint2d(frames[i][0], frames[i][1]);
        t.Scale = VoDPoint2d(frames[i][2], frames[i][3]);
        t.Rotation = frames[i][4];
        t.Update();
    }
    layer->list.SelectOnly(1);
    VoSmartPtr<VoToolLassoPlacement> tool =
        ui_bench::ReadFromText<VoToolLassoPlacement>("{ TransformAction(PLay) TransformID(214) }");
    view->SetCurrentTool(tool.Get(), true);
    view->Redraw();
    os::testing::PumpMessages();
    const os::HWND hwnd = app->GetFrameWindow();
    // A lasso around the third placement, held before it closes.
    const int cx = 380, cy = 430;
    os::input::MouseMove(hwnd, cx + 170, cy);
    os::input::MouseButton(hwnd, cx + 170, cy, os::input::Button::Left, true);
    os::testing::PumpMessages();
    for (int k = 1; k <= 60; ++k) {
        const double a = k * 0.09;
        os::input::MouseMove(hwnd, cx + static_cast<int>((170 + 12 * std::sin(a * 5)) * std::cos(a)),
                             cy + static_cast<int>((95 + 8 * std::sin(a * 3)) * std::sin(a)));
        os::testing::PumpMessages();
    }
    docview_bench::HoldShown(shown, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--show") == 0) return Show(argc >= 3 ? std::atoi(argv[2]) : 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
