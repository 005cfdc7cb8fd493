// Opening a drop-down menu of 40 items with shortcuts over an application window of 1280 x 1024 on the
// headless platform: placement, the pop-up list, the fit on showing, the refresh of the list and its
// items and the window's repaint of that area, with the close (untimed) between openings. On one thread
// and on all. Reading the menu (the shortcut column) is timed on its own.
//
// There is no peer tool for this: the figure stands beside the target (opening under 30 ms). The run
// writes ui_menus_open.png into the working folder: the window with the list open, for a person to look
// at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoKeyBinding.h"
#include "core/streaming/VoParserText.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/menus/VoMenu.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

constexpr int kItems = 40;

void Ready() {
    static bool started = [] {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        new CP_Application();
        BindCtrlKeys(FourCC("BNCH"), kItems);
        return true;
    }();
    (void)started;
}

// A title with a list of 40 rows of 20 pixels in the default skin's light menu frame.
std::string MenuText() {
    std::string items;
    for (int i = 0; i < kItems; ++i)
        items += "VoMenuItem { Pos(0," + std::to_string(4 + 20 * i) +
                 ") Size(180,20) Resize(1) ActionType(BNCH) ActionID(" + std::to_string(i + 1) +
                 ") OverSkin(MIC0,MIT0,MIB0,MIL0,MIR0,MITL,MITR,MIBL,MIBR) } ";
    return "{ Pos(20,0) Size(60,20) SubViews { VoMenuView { PaneID(mMVW) Size(180," +
           std::to_string(8 + 20 * kItems) +
           ") ItemHeight(20) Insets1(0,4) Insets2(0,4) Skin(MLC0,MLT0,MLB0,MLL0,MLR0,MLTL,MLTR,MLBL,MLBR) "
           "SubViews { " +
           items + "} } } }";
}

struct Scene {
    VoSmartPtr<VOAppWindow> window;
    VoSmartPtr<VoMenu> menu;
};

Scene Build() {
    Scene s;
    s.window = ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(1280,1024) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    BuildViewRows(*s.window, 1280, 1024);
    s.menu = ReadFromText<VoMenu>(MenuText());
    s.window->AddSubView(VoSmartPtr<VoView>(s.menu), false);
    s.window->Show(true);
    os::testing::PumpMessages();
    return s;
}

// Argument: threads (0 = every core).
void OpenMenu(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    Scene s = Build();
    static bool written = false;
    if (!written) {
        written = true;
        s.menu->OpenMenu();
        os::testing::PumpMessages();
        int i = 0;
        for (const VoSmartPtr<VoView>& item : s.menu->GetDropDown()->SubViews())
            if (auto* ctrl = dynamic_cast<VoCtrl*>(item.Get()))
                ctrl->SetText("Item " + std::to_string(++i), true);
        os::testing::PumpMessages();
        WritePng(*s.window->GetOffscreenImage(), "ui_menus_open.png");
        std::fprintf(stderr, "wrote ui_menus_open.png\n");
        s.menu->CloseMenu();
    }
    for (auto _ : state) {
        s.menu->OpenMenu();
        os::testing::PumpMessages();
        benchmark::ClobberMemory();
        state.PauseTiming();
        s.menu->CloseMenu();
        os::testing::PumpMessages();
        state.ResumeTiming();
    }
    SetParallelThreads(0);
}
BENCHMARK(OpenMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the menu file: 40 items with their shortcuts, the width measured and the column set.
void ReadMenu(benchmark::State& state) {
    Ready();
    const std::string text = MenuText();
    for (auto _ : state) {
        VoSmartPtr<VoMenu> menu = ReadFromText<VoMenu>(text);
        benchmark::DoNotOptimize(menu.Get());
    }
}
BENCHMARK(ReadMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
