// Scrolling a list of 2000 menu items of 16 pixels, 20 pixels a step, from the top to the end: one
// step (the move, the percent sent, the invalidation) and the application window's repaint of the
// scroller, per step, on one thread and on all. The scroller is 300 pixels high in a window of
// 1280 x 1024 on the headless platform.
//
// There is no peer tool for this. The run writes ui_scroller_end.png into the working folder: the window
// with the list scrolled to its end, for a person to look at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/scroll/VoScrollerView.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

constexpr int kItems = 2000;
constexpr int kRow = 16;  // 2000 rows stay within the 16-bit coordinates

void Ready() {
    static bool started = [] {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        new CP_Application();
        return true;
    }();
    (void)started;
}

struct Scene {
    VoSmartPtr<VOAppWindow> window;
    VoSmartPtr<VoScrollerView> scroller;
};

Scene Build() {
    Scene s;
    s.window = ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(1280,1024) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    s.scroller = ReadFromText<VoScrollerView>(
        "{ Pos(40,40) Size(200,300) IncAmount(20) ViewToScrollID(CONT) "
        "Skin(MLC0,MLT0,MLB0,MLL0,MLR0,MLTL,MLTR,MLBL,MLBR) }");
    // A plain container (no image of its own) as tall as the rows.
    VoSmartPtr<VoView> content =
        ReadFromText<VoView>("{ PaneID(CONT) DrawType(0) Size(200," + std::to_string(kItems * kRow) + ") }");
    for (int i = 0; i < kItems; ++i) {
        VoSmartPtr<VoMenuItem> item(new VoMenuItem());
        item->SetPosition(VoPoint(0, i * kRow), false);
        item->SetSize(CP_Size{200, kRow}, false, false);
        item->SetText("Item " + std::to_string(i + 1), false);
        item->ResetOffscreen();
        content->AddSubView(VoSmartPtr<VoView>(item), false);
    }
    s.scroller->AddSubView(content, false);
    s.window->AddSubView(VoSmartPtr<VoView>(s.scroller), false);
    s.window->Show(true);
    os::testing::PumpMessages();
    return s;
}

// Argument: threads (0 = every core). Items processed: steps.
void ScrollStep(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = Build();
    // The content came after reading: a pass action finds it by "ViewToScrollID".
    s.scroller->SetUpPassActionID(1);
    s.scroller->SetDownPassActionID(2);
    s.scroller->ReceivePassedAction(0, 2, nullptr);
    int64_t steps = 0;
    for (auto _ : state) {
        if (s.scroller->GetScrolledView()->GetPosition().y <= 300 - kItems * kRow) {
            state.PauseTiming();
            s.scroller->ScrollToZero();
            state.ResumeTiming();
        }
        s.scroller->ScrollDown();
        os::testing::PumpMessages();
        ++steps;
    }
    static bool written = false;
    if (!written) {
        written = true;
        s.scroller->ScrollToMax();
        s.window->Refresh(true);
        WritePng(*s.window->GetOffscreenImage(), "ui_scroller_end.png");
        std::fprintf(stderr, "wrote ui_scroller_end.png\n");
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(steps);
}
BENCHMARK(ScrollStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
