// Working in the document view, a 1920 x 1080 view over 2000 x 2000 and 4000 x 3000 (12 MP) pictures:
// one zoom rubber-band drag step until its overlay is drawn and queued for the window (a 60 Hz frame is
// 16.7 ms); a payload of 50 outlines drawn through the once-only mask, its mask cleared over the
// payload's bounds or whole; a scroll step's redraw; at one thread and at all. A counter gives the ticks
// from a change to the start of its render for 'REND' 0, 1 and 2.
#include <benchmark/benchmark.h>

#include "app/docview/VoDocumentView.h"
#include "bench/PictureBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleItem.h"
#include "core/idle/VoIdleList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "os/testing_wm.h"
#include "tools/messages/ToolMessages.h"
#include "tools/navigation/VoToolZoom.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

namespace {

constexpr int16_t kViewW = 1920, kViewH = 1080;

// Records the tick at which each render starts.
class VoTimedView : public VoDocumentView {
public:
    void RenderDocument(VoImagePtr& out, const VoRect& area) override {
        renderTicks.push_back(CurrentTick());
        VoDocumentView::RenderDocument(out, area);
    }
    std::vector<uint32_t> renderTicks;
};

struct Scene {
    VoSmartPtr<VoView> root;
    VoSmartPtr<VoTimedView> view;
    VoSmartPtr<VoDocument> document;
};

// A view under a root view (no window), showing the picture at 100 % from its top-left corner, rendered
// once.
Scene MakeScene(int32_t w, int32_t h) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    if (!VoGlobals::Get()) VoGlobals::SetPrimary(new VoGlobals());
    Scene s;
    s.root = VoSmartPtr<VoView>(new VoView(CP_Rect(0, 0, kViewW, kViewH)));
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    const std::string body = "{ PaneID(DOCA) Size(1920,1080) DrawType(2) } END";
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    s.view = VoSmartPtr<VoTimedView>(new VoTimedView());
    s.view->ReadFrom(stream);
    s.root->AddSubView(VoSmartPtr<VoView>(s.view), false);
    s.view->OnAttached();
    s.document = VoSmartPtr<VoDocument>(new VoDocument());
    s.document->SetPixelSize(VoPoint(w, h));
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(BenchPicture(w, h).Get());
    s.document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    s.view->AddDocument(s.document);
    s.view->SetZoom(1.0f, 1.0f);
    s.view->SetScrollOffset(VoPoint(0, 0));
    s.view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    s.view->Redraw();
    return s;
}

CP_Point At(int x, int y) {
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// Arguments: width, height, threads (0: all).
void BM_ZoomRubberBandStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    Scene s = MakeScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    zoom->MouseDown(At(200, 150), s.view.Get());
    int i = 0;
    for (auto _ : state) {
        // A large rectangle that changes every step, as a fast drag does.
        zoom->MouseDrag(At(1600 + (i & 15), 900 - (i & 7)), s.view.Get());
        ++i;
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_ZoomRubberBandStep)
    ->ArgsProduct({{2000}, {2000}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Argument: 1 clears the mask over the payload's bounds (what the view does), 0 clears it whole first.
void BM_OutlinePayload50(benchmark::State& state) {
    Scene s = MakeScene(2000, 2000);
    VoPointLists set;
    for (int k = 0; k < 50; ++k)
        set.AddRect(VoRect(100 + k * 7, 100 + k * 5, 900 + k * 11, 700 + k * 6), false,
                    PxRgba64(65535, 65535, 0, 65535));
    set.UpdateBounds();
    VoSmartPtr<VoActionDataPolyPolyLine> payload(new VoActionDataPolyPolyLine(set, false, true, nullptr));
    VoImage* mask = s.view->GetOverlayImage(VoRect(0, 0, kViewW - 1, kViewH - 1));
    const bool bounded = state.range(0) == 1;
    for (auto _ : state) {
        if (!bounded) mask->Clear();
        VoActionHandler::Get().SendAction(overlay_msg::kOutlines, payload.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OutlinePayload50)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: width, height, threads (0: all). Eight pixels right and back: each step redraws the
// union of the visible areas grown by 22 pixels, nearly the whole view.
void BM_ScrollStep(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    Scene s = MakeScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    s.view->SetScrollOffset(VoPoint(-40, -40));
    int i = 0;
    for (auto _ : state) {
        s.view->Scroll(VoPoint((i++ & 1) ? 8 : -8, 0), true, false);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({{2000}, {2000}, {1, 0}})
    ->ArgsProduct({{4000}, {3000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Argument: the 'REND' seconds. On the frozen clock, one change and then idle ticks until its render
// starts; the counter holds the ticks in between.
void BM_RenderDelayTicks(benchmark::State& state) {
    Scene s = MakeScene(200, 200);
    auto* rend = new VoInt32Preference();
    rend->SetValue(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoStreamable> held(rend);
    VoGlobals::Get()->SetPreference(FourCC("REND"), rend);
    os::testing::FreezeTickCount(true);
    double ticks = 0;
    for (auto _ : state) {
        s.view->renderTicks.clear();
        const uint32_t start = CurrentTick();
        s.view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
        for (int n = 0; s.view->renderTicks.empty() && n < 1000; ++n) {
            const uint32_t next = CurrentTick() + 1;
            while (CurrentTick() < next)
                os::testing::AdvanceTickCount(1);
            RunIdlePass();
        }
        ticks = s.view->renderTicks.empty() ? -1 : s.view->renderTicks.front() - start;
    }
    state.counters["ticks"] = ticks;
    os::testing::FreezeTickCount(false);
}
BENCHMARK(BM_RenderDelayTicks)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
