// The colour range dragged: 1000 drag steps of a stop among 10 on a 400-pixel track, each moving the stop,
// gathering, sorting and sending the list to a receiver and redrawing the track with its stops into the
// slider's offscreen image; and the list step alone (gather, sort, send, the slider's refresh) without
// moving a stop. On one thread and on all. A step must stay under 0.5 ms for the list and within one
// 60 Hz frame (16.7 ms) with the redraw. There is no peer tool for an interface drag, so none runs beside it.
//
// With --show-panel SECONDS it instead opens tests/ui/data/SlidersPanel.iqu on the display
// (bench/screenshot_sliders.sh photographs it under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoTypedAction.h"
#include "core/parallel/VoParallel.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "render/color/VoColorPosListActionData.h"
#include "ui/controls/colour/VoColorSliceCtrl.h"
#include "ui/controls/colour/VoColorWheel.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"
#include "ui/controls/sphere/VoLightSphere.h"
#include "ui/windows/VOMainWindow.h"

namespace {

// Counts the lists it is sent, as the gradient effect and strip would take them.
class ListReceiver : public VoTypedAction<VoColorPosListActionData, VoAction> {
public:
    VO_CLASS_NAME("ListReceiver")
    size_t stops = 0;

protected:
    void Take(void*, VoColorPosListActionData& list) override { stops += list.GetColorPosList().size(); }
};

// args: threads (0 all), redraw (0 the list step alone, 1 the whole drag step with the redraw).
void ColourRangeDrag(benchmark::State& state) {
    static bool loaded = false;
    if (!loaded) {
        ui_bench::LoadInstalledSettings();
        loaded = true;
    }
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoColorRangeSlider> slider = ui_bench::ReadFromText<VoColorRangeSlider>(
        "{ PaneID(SLID) Size(400,16) DrawType(6) Skin(SHC0,SHT0,SHB0,SHL0,SHR0,SHTL,SHTR,SHBL,SHBR) "
        "SendRangeActionType(BNCH) SendRangeActionID(1) SubViews { "
        "VoColorThumb { PaneID(MINP) Size(36,16) Skin(MTH1) DrawType(1) Moveable(false) } "
        "VoColorThumb { PaneID(MAXP) Pos(364,0) Size(36,16) Skin(MTH1) DrawType(1) PercentagePosition(100) "
        "Moveable(false) } } }");
    for (int i = 1; i <= 8; ++i)
        slider->AddColorThumb(i * 11, PxRgba64(uint16_t(i * 8000), 30000, uint16_t(65535 - i * 8000), 65535),
                              false);
    VoSmartPtr<ListReceiver> receiver(new ListReceiver());
    int owner = 0;
    constexpr VoFilePair kRange(FourCC("BNCH"), 1);  // the slider's, as its interface text gives it
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(receiver), &owner, kRange);
    VoColorThumb* stop = nullptr;
    for (const VoSmartPtr<VoView>& child : slider->SubViews())
        if (auto* s = dynamic_cast<VoColorThumb*>(child.Get()); s && s->IsMoveable()) stop = s;
    const bool redraw = state.range(1) != 0;
    for (auto _ : state) {
        for (int step = 0; step < 1000; ++step) {
            // Back and forth across the track, a few pixels a step.
            const int16_t x = step % 100 < 50 ? 4 : -4;
            if (redraw)
                stop->OnMouseDrag(CP_Point(x, 8));
            else
                slider->SendRange(nullptr, false, true);
        }
        benchmark::DoNotOptimize(receiver->stops);
    }
    VoActionHandler::Get().RemoveRecipient(&owner, kRange);
    state.counters["per_step"] = benchmark::Counter(
        1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetParallelThreads(0);
}

BENCHMARK(ColourRangeDrag)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"threads", "redraw"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The test panel on the display: the sphere's spot up and to the left, the ring's at a quarter turn,
// the wheel's tracker on a warm orange and the slice in its hue; the pointer rests over the ring.
int ShowPanel(int seconds) {
    os::StartDisplay();
    ui_bench::StartPlatformOnce();
    VoSmartPtr<VoView> root(ui_bench::LoadSourceInterfaceView(".\\tests\\ui\\data\\SlidersPanel.iqu"));
    auto* window = dynamic_cast<VOMainWindow*>(root.Get());
    if (!window) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    window->Show(true);
    if (auto* sphere = dynamic_cast<VoLightSphere*>(window->FindSubView(ui_bench::Code("SPHR"))))
        sphere->SetPolar(VoPolar(-0.375f, 0.55f));
    if (auto* ring = dynamic_cast<VoPolarSpotCtrl*>(window->FindSubView(ui_bench::Code("RING"))))
        ring->SetPolar(VoPolar(0.25f, 0.0f));
    if (auto* wheel = dynamic_cast<VoColorWheel*>(window->FindSubView(ui_bench::Code("WHEL"))))
        wheel->SetColor(PxRgba64(65535, 40000, 8000, 65535));
    if (auto* slice = dynamic_cast<VoColorSliceCtrl*>(window->FindSubView(ui_bench::Code("SLCE"))))
        slice->SetHSB(PxHsba{30, 70, 85, 255});
    window->VoView::Refresh(true);
    window->InvalidateAll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        if (step == 20) os::input::MouseMove(window->GetFrameWindow(), 470, 80);
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
