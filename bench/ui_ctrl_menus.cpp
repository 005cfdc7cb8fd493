// The control menus and the expandable window on the headless platform, over an application window of
// 1280 x 1024 with 300 skinned views:
// - opening a control menu of 40 entries (shortcuts from the key bindings, a separator every tenth): the
//   injected press through the message queue, the layout that measures every label and shortcut, the
//   pop-up added, placed and refreshed, and the window's repaint of that area; the close (untimed)
//   between openings. Target: under 5 ms.
// - one expansion and one collapse of a 400 x 300 skinned window by its option pair, with the
//   recomposition of the area each uncovers or covers and the repaint. Target: within one 60 Hz frame
//   (16.7 ms).
// Each on one thread and on all. There is no peer tool for these: the figures stand beside the targets.
//
// With --show-panel SECONDS the program instead opens tests/ui/data/ControlMenusPanel.iqu on the display
// with its control menu open and one check row under the pointer (bench/screenshot_ctrl_menus.sh
// photographs it under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoKeyBinding.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/controls/menus/VoCtrlMenu.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

namespace {

using namespace ui_bench;

constexpr int kItems = 40;

void Ready() {
    StartPlatformOnce();
    static bool bound = (BindCtrlKeys(FourCC("BNCH"), kItems), true);
    (void)bound;
}

// The application window with `front` first among its children (it takes the clicks over the rows).
VoSmartPtr<VOAppWindow> AppWindow(const VoSmartPtr<VoView>& front) {
    VoSmartPtr<VOAppWindow> window = ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(1280,1024) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    window->AddSubView(front, false);
    BuildViewRows(*window, 1280, 1024);
    window->Show(true);
    os::testing::PumpMessages();
    return window;
}

// A 140 x 24 button at (600, 40) whose menu holds 40 entries of labels of different lengths.
std::string MenuText() {
    std::string entries;
    for (int i = 0; i < kItems; ++i) {
        if (i % 10 == 9)
            entries += "'' 0 \"Separator Bar\" SelectionNu(0) ";
        else
            entries += "BNCH " + std::to_string(i + 1) + " \"Choice " + std::to_string(i + 1) +
                       std::string(size_t(i % 7), '.') + "\" SelectionNu(" + std::to_string(i) + ") ";
    }
    return "{ Pos(600,40) Size(140,24) DrawType(2) Skin(BNC0,BNT0,BNB0,BNL0,BNR0,BNTL,BNTR,BNBL,BNBR) "
           "TextColor(0.9,0.91,0.93,1) } 20 0 20 20 VoMenuWindow { DrawType(2) "
           "Skin(MLC0,MLT0,MLB0,MLL0,MLR0,MLTL,MLTR,MLBL,MLBR) } MenuItems(" +
           std::to_string(kItems) + ") " + entries;
}

// Argument: threads (0 = every core).
void OpenControlMenu(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VoCtrlMenu> menu = ReadFromText<VoCtrlMenu>(MenuText());
    VoSmartPtr<VOAppWindow> window = AppWindow(VoSmartPtr<VoView>(menu));
    const os::HWND hwnd = window->GetFrameWindow();
    int64_t missed = 0;
    for (auto _ : state) {
        os::input::MouseButton(hwnd, 610, 45, os::input::Button::Left, true);
        os::testing::PumpMessages();
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (window->Popups().size() != 1) ++missed;
        os::input::MouseButton(hwnd, 610, 45, os::input::Button::Left, false);
        os::input::MouseButton(hwnd, 20, 1000, os::input::Button::Left, true);
        os::input::MouseButton(hwnd, 20, 1000, os::input::Button::Left, false);
        os::testing::PumpMessages();
        os::testing::AdvanceTickCount(1000);  // never a double click
        state.ResumeTiming();
    }
    if (missed) state.SkipWithError("the menu did not open");
    state.counters["menu_w"] = menu->GetMenuWindow()->GetWidth();
    state.counters["menu_h"] = menu->GetMenuWindow()->GetHeight();
    window->Hide(false);
    os::testing::FreezeTickCount(false);
    SetParallelThreads(0);
}
BENCHMARK(OpenControlMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0 = every core).
void ExpandAndCollapse(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoWin> win = ReadFromText<VoWin>(
        "{ Pos(300,200) Size(400,150) DrawType(2) Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR) "
        "ActiveSkin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR) Actions { VoOptionExpansionAction { "
        "ActionType(BNCX) ActionID(1) } 150 300 { XIC0 XIT0 XIB0 XIL0 XIR0 XITL XITR XIBL XIBR } "
        "{ XAC0 XAT0 XAB0 XAL0 XAR0 XATL XATR XABL XABR } } }");
    VoSmartPtr<VOAppWindow> window = AppWindow(VoSmartPtr<VoView>(win));
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true)), off(new VoBoolActionData(false));
    constexpr VoFilePair kExpand(FourCC("BNCX"), 1);  // the expansion's, as the window's text gives it
    int64_t missed = 0;
    for (auto _ : state) {
        VoActionHandler::Get().SendAction(kExpand, on.Get());
        os::testing::PumpMessages();
        if (win->GetHeight() != 300) ++missed;
        VoActionHandler::Get().SendAction(kExpand, off.Get());
        os::testing::PumpMessages();
        benchmark::ClobberMemory();
    }
    if (missed) state.SkipWithError("the window did not expand");
    if (win->GetHeight() != 150) state.SkipWithError("the window did not collapse");
    window->Hide(false);
    SetParallelThreads(0);
}
BENCHMARK(ExpandAndCollapse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The test panel on the display: the pointer rests on the check row "Hard light", then the control menu
// is opened under its button (by its press handler, so the pointer stays where it is); the loop runs for
// the given seconds.
int ShowPanel(int seconds) {
    os::StartDisplay();
    LoadInstalledSettings();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    new CP_Application();
    auto* bindings = new VoKeyBinding();
    const std::tuple<const char*, int, const char*> keys[] = {{"O", 1, ""}, {"S", 2, ""}, {"S", 3, "Shift"}};
    for (const auto& [key, id, key3] : keys)
        bindings->AddItem(VoSmartPtr<VoKeyBindingItem>(
            new VoKeyBindingItem(key, FourCC("PFIL"), id, "Ctrl", key3, true, false, true)));
    VoSmartPtr<VoStreamable> held(bindings);
    VoGlobals::Get()->SetPreference(FourCC("KEYB"), bindings);
    VoStringTable& strings = VoGlobals::Get()->GetStringTable();
    const std::pair<const char*, const char*> texts[] = {
        {"mFIL", "File"},        {"cSOF", "Soft light"},   {"cHRD", "Hard light"},
        {"cSPT", "Spot light"},  {"eMOR", "More options"}, {"eOP1", "Keep highlights"},
        {"eOP2", "Warm shadows"}};
    for (const auto& [id, text] : texts)
        strings.Add(Code(id), text);
    VoSmartPtr<VoView> root(LoadSourceInterfaceView(".\\tests\\ui\\data\\ControlMenusPanel.iqu"));
    auto* window = dynamic_cast<VOAppWindow*>(root.Get());
    auto* menu = window ? dynamic_cast<VoCtrlMenu*>(window->FindSubView(Code("CMNU"))) : nullptr;
    VoView* row = window ? window->FindSubView(Code("ROW2")) : nullptr;
    if (!menu || !row) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    window->Show(true);
    window->VoView::Refresh(true);
    window->InvalidateAll();
    const os::HWND hwnd = window->GetFrameWindow();
    RunDisplayLoop(seconds, [&](int step) {
        if (step == 10) {
            const VoRect r = row->GetRootFrame();
            os::input::MouseMove(hwnd, r.left + 60, (r.top + r.bottom) / 2);
        }
        if (step == 20) menu->OnMouseDown(CP_Point(10, 10));
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
