// The vector tool and the brush tool in a 1920 x 1080 document view: one drag step of a light caster's
// fade vector among 50 until its markers are redrawn, and one pointer move of a 2,048 pixel brush at
// zoom 2 and 4 until its outline is redrawn (targets within one 60 Hz frame, 16.7 ms); the first outline
// trace at a new zoom is timed on its own, since it resizes the tip to the zoom before tracing. At one
// thread and at all. The overlay work is hit tests and outline drawing; the trace is the brush's own
// resize and contour walk, not a loop a peer tool offers, so no peer is timed beside them.
//
// With --show-vectors SECONDS or --show-brush SECONDS it instead opens an application window on the
// display: a light caster over a picture with its fade vectors and the selected one's markers, or a
// 150 pixel brush's outline at zoom 4 (bench/screenshot_vector_brush.sh photographs both under xvfb-run).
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
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "tools/brush/VoToolWithBrush.h"
#include "tools/vector/VoVectorTool.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using docview_bench::At;
using docview_bench::HoldShown;
using docview_bench::OpenShown;
using docview_bench::Scene;
using docview_bench::Shown;
using docview_bench::SizedDocument;

Scene MakeScene(float zoom) {
    return docview_bench::MakePictureScene(1920, 1080, 2000, 2000, zoom);
}

// A light caster whose controls answer the vector tool, holding `count` fade vectors.
VoSmartPtr<VoEffectLightCaster> Caster(int count, double spacing, double length) {
    VoSmartPtr<VoEffectLightCaster> caster(new VoEffectLightCaster());
    caster->BuildControls(nullptr, caster.Get());
    VoSegmentPlacements& fades = caster->FadeList.Get();
    fades.clear();
    for (int i = 0; i < count; ++i) {
        VoSmartPtr<VoAuxiliaryData> data(new VoLightCastVectorFadeData());
        static_cast<VoLightCastVectorFadeData*>(data.Get())->Fade.Set(20.0f + i % 60);
        const VoDPoint2d a(40 + spacing * (i % 10), 40 + spacing * (i / 10));
        fades.push_back(
            VoSegmentPlace(VoDSegment(a, a + VoDPoint2d(length, length * 0.4)), data.Get(), FourCC("segm")));
    }
    return caster;
}

VoSmartPtr<VoVectorTool> VectorTool() {
    return ui_bench::ReadFromText<VoVectorTool>(
        "{ SourceAction('DOUB') SourceID(407) TransformAction('DOUB') TransformID(405) "
        "SelectAction('VSel') SelectVectorID(1) MarkerTypeA(1) }");
}

// Argument: threads (0: all). The end of vector 25 of 50 dragged back and forth.
void BM_VectorDragStep50(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = MakeScene(1.0f);
    VoSmartPtr<VoEffectLightCaster> caster = Caster(50, 180, 120);
    VoSmartPtr<VoVectorTool> tool = VectorTool();
    s.view->SetCurrentTool(tool.Get(), true);
    const VoDPoint2d end = caster->FadeList.Get()[25].GetSegment().end;
    const CP_Point press = At(static_cast<int>(end.x), static_cast<int>(end.y));
    tool->MouseMove(press, s.view.Get());
    docview_bench::TimeDragSteps(state, s, *tool, press);
    caster->DisconnectControls();
    SetParallelThreads(0);
}
BENCHMARK(BM_VectorDragStep50)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

VoSmartPtr<VoToolWithBrush> Brush(float diameter) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    tool->GetBrush()->SetDiameter(diameter);
    tool->PublishBrush(false);
    return tool;
}

// Arguments: zoom, threads (0: all). The pointer moves 10 view pixels each step, the outline already
// traced at that zoom.
void BM_BrushMove2048(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    Scene s = MakeScene(static_cast<float>(state.range(0)));
    VoSmartPtr<VoToolWithBrush> tool = Brush(2048.0f);
    s.view->SetCurrentTool(tool.Get(), true);
    tool->MouseEnter(At(900, 500), s.view.Get());
    tool->MouseMove(At(900, 500), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        tool->MouseMove(At(900 + 10 * (i & 15), 500 + 5 * ((i >> 4) & 7)), s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    SetParallelThreads(0);
}
BENCHMARK(BM_BrushMove2048)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: zoom, threads (0: all). The outline traced afresh each time: the zoom alternates by a
// ten-thousandth, which the brush takes as a new scale.
void BM_BrushFirstTrace2048(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoToolWithBrush> tool = Brush(2048.0f);
    const float zoom = static_cast<float>(state.range(0));
    size_t points = 0;
    int i = 0;
    for (auto _ : state) {
        const VoPolyPolyLine& outline = tool->GetBrush()->GetOutline((i++ & 1) ? zoom * 1.0001f : zoom);
        points = 0;
        for (const VoPointList& list : outline.lists)
            points += list.points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
    SetParallelThreads(0);
}
BENCHMARK(BM_BrushFirstTrace2048)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int ShowVectors(int seconds) {
    Shown shown;
    if (!OpenShown(shown, 1.0f)) return 1;
    VoSmartPtr<VoEffectLightCaster> caster = Caster(0, 0, 0);
    caster->DisconnectControls();
    shown.document->Layers()->AddLayer(caster.Get(), false, true, false);
    caster->BuildControls(shown.view, caster.Get());
    VoSegmentPlacements& fades = caster->FadeList.Get();
    const double ends[3][4] = {{120, 110, 330, 190}, {420, 380, 640, 300}, {200, 470, 360, 520}};
    for (int i = 0; i < 3; ++i) {
        VoSmartPtr<VoAuxiliaryData> data(new VoLightCastVectorFadeData());
        static_cast<VoLightCastVectorFadeData*>(data.Get())->Fade.Set(40.0f + 20 * i);
        fades.push_back(
            VoSegmentPlace(VoDSegment(VoDPoint2d(ends[i][0], ends[i][1]), VoDPoint2d(ends[i][2], ends[i][3])),
                           data.Get(), FourCC("segm")));
    }
    fades.SelectOnly(1);
    // One light across the picture for the fades to shape.
    caster->lastDocumentSize = VoPoint(800, 600);
    VoTDistanceSegment light;
    caster->MakeDefaultLightVector(light, 600);
    VoSmartPtr<VoAuxiliaryData> lightData;
    caster->panelVector.Clone(lightData);
    caster->LightVectors.Get().push_back(VoSegmentTriPlace(light, lightData.Get(), FourCC("segm")));
    // The view shows the layers up to the selected one: only the caster is.
    for (const VoLayerPtr& layer : shown.document->Layers()->SubLayers())
        layer->SetSelected(layer.Get() == caster.Get());
    caster->SetDirty(true, true);
    shown.view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    VoSmartPtr<VoVectorTool> tool = VectorTool();
    shown.view->SetCurrentTool(tool.Get(), true);
    shown.view->Redraw();
    os::testing::PumpMessages();
    // The pointer rests on the selected vector's end.
    os::input::MouseMove(shown.app->GetFrameWindow(), 640, 300);
    os::testing::PumpMessages();
    HoldShown(shown, seconds);
    caster->DisconnectControls();
    return 0;
}

int ShowBrush(int seconds) {
    Shown shown;
    if (!OpenShown(shown, 4.0f)) return 1;
    VoSmartPtr<VoToolWithBrush> tool = Brush(150.0f);
    tool->GetBrush()->SetSoftness(0.5f);
    tool->PublishBrush(false);
    shown.view->SetCurrentTool(tool.Get(), true);
    shown.view->Redraw();
    os::testing::PumpMessages();
    os::input::MouseMove(shown.app->GetFrameWindow(), 390, 290);
    os::testing::PumpMessages();
    os::input::MouseMove(shown.app->GetFrameWindow(), 400, 300);
    os::testing::PumpMessages();
    HoldShown(shown, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc >= 3 ? std::atoi(argv[2]) : 5;
    if (argc >= 2 && std::strcmp(argv[1], "--show-vectors") == 0) return ShowVectors(seconds);
    if (argc >= 2 && std::strcmp(argv[1], "--show-brush") == 0) return ShowBrush(seconds);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
