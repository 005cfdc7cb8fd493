// The typed and stepped fields:
// - keystrokes: 100 injected key presses (a letter, then Backspace, in turn) into a focused one-line
//   field holding 255 characters, through the message queue, the window's key routing and the field's
//   repaint of every character and the window's copy to its surface; at anti-alias 0 and 0.3 (target:
//   under 2 ms per key, inside one 60 Hz frame, 16.7 ms);
// - a held arrow's repeat tick: one idle pass on which the increment arrow repeats, the spin control
//   steps, shows and redraws its value.
// No other program times the same work, so there is no side-by-side comparison.
//
// With --show-panel SECONDS it instead opens tests/ui/data/FieldsPanel.iqu on the display
// (bench/screenshot_fields.sh photographs it under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "UiBenchSupport.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/PathMapping.h"
#include "os/WindowMessages.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/controls/fields/VoIdleControl.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/controls/fields/VoSpinControl.h"
#include "ui/windows/VOMainWindow.h"

namespace {

using namespace ui_bench;

void Ready() {
    StartPlatformOnce();
}

void Tap(int key) {
    os::input::Key(key, true);
    os::input::Key(key, false);
    os::testing::PumpMessages();
}

// Argument: anti-alias amount in hundredths.
void Keystrokes(benchmark::State& state) {
    Ready();
    os::testing::FreezeTickCount(true);
    const std::string aa = std::to_string(double(state.range(0)) / 100.0);
    VoSmartPtr<VOMainWindow> window = ReadFromText<VOMainWindow>(
        "{ Pos(0,0) Size(1600,40) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { VoNoWrapEditText { "
        "Pos(4,8) Size(1590,22) DrawType(2) TextInset(4,4) TextSize(9) TextColor(0.9,0.91,0.93,1) "
        "AntiAlias(" +
        aa + ") Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) } } }");
    window->Show(true);
    os::testing::PumpMessages();
    auto* field = dynamic_cast<VoNoWrapEditText*>(window->SubViews().front().Get());
    VoString text;
    for (int i = 0; i < 255; ++i)
        text += static_cast<char>('a' + i % 26);
    field->SetFocus();
    field->SetText(text);
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            Tap('K');
            Tap(os::VK_BACK);
        }
    }
    if (field->GetText().size() != 255) state.SkipWithError("the keys did not reach the field");
    // Seconds per key.
    state.counters["per_key"] = benchmark::Counter(100.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    VOMainWindow::ClearFocusView();
    window->Hide(false);
    os::testing::FreezeTickCount(false);
}
BENCHMARK(Keystrokes)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// One idle pass on which a held increment arrow repeats and its spin control steps and redraws.
void HeldArrowTick(benchmark::State& state) {
    Ready();
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VOMainWindow> window = ReadFromText<VOMainWindow>(
        "{ Pos(0,0) Size(200,40) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { "
        "VoIdleSpinController { "
        "Pos(10,8) Size(100,24) DrawType(0) SubViews { VoSpinFloatControl { PaneID(SPIN) Pos(0,1) "
        "Size(62,22) "
        "DrawType(2) ActionType(BSPN) ActionID(1) Accuracy(0.5) Max(1000000) TextInset(6,0) AntiAlias(0.3) "
        "TextColor(0.9,0.91,0.93,1) Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) } VoIdleControl { "
        "PaneID(INCR) Pos(64,1) Size(16,11) Skin(SAU1) OverSkin(SAU2) DownSkin(SAU3) DrawType(2) "
        "ActionType(BSPN) Idle(5) RenderText(false) } } } } }");
    window->Show(true);
    os::testing::PumpMessages();
    const os::HWND hwnd = window->GetFrameWindow();
    os::input::MouseButton(hwnd, 80, 14, os::input::Button::Left, true);
    os::testing::PumpMessages();
    auto* spin = dynamic_cast<VoSpinControl*>(window->FindSubView(Code("SPIN")));
    // Past the delay, the interval at its floor: every pass of 6 ticks (100 ms) repeats.
    for (int i = 0; i < 20; ++i) {
        os::testing::AdvanceTickCount(100);
        window->ProcessIdle();
    }
    const float before = spin->GetValue();
    for (auto _ : state) {
        state.PauseTiming();
        os::testing::AdvanceTickCount(100);
        state.ResumeTiming();
        window->ProcessIdle();
    }
    if (spin->GetValue() - before != float(state.iterations())) state.SkipWithError("a pass did not step");
    os::input::MouseButton(hwnd, 80, 14, os::input::Button::Left, false);
    os::testing::PumpMessages();
    window->Hide(false);
    os::testing::FreezeTickCount(false);
}
BENCHMARK(HeldArrowTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The test panel on the display: labels from the string table, the first field showing its text
// selected as a focused field does, the second focused with its caret at the end.
int ShowPanel(int seconds) {
    os::StartDisplay();
    LoadInstalledSettings();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    new CP_Application();
    VoStringTable& strings = VoGlobals::Get()->GetStringTable();
    const std::pair<const char*, const char*> texts[] = {{"tSEL", "Selection"},
                                                         {"tCAR", "Caret"},
                                                         {"tINT", "Integer 0..100"},
                                                         {"tDEC", "Decimal 0..10"},
                                                         {"tSPN", "Spin, 0.5 steps"}};
    for (const auto& [id, text] : texts)
        strings.Add(Code(id), text);
    VoSmartPtr<VoView> root(LoadSourceInterfaceView(".\\tests\\ui\\data\\FieldsPanel.iqu"));
    auto* window = dynamic_cast<VOMainWindow*>(root.Get());
    if (!window) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    window->Show(true);
    // The panel is a main window of its own, which no skinned window's activation reaches: its views are
    // made active as those of the front skinned window are, so that the caret shows.
    window->VoView::SetActive(true);
    window->VoView::Refresh(true);
    window->InvalidateAll();
    auto* selected = dynamic_cast<VoNoWrapEditText*>(window->FindSubView(Code("FSEL")));
    auto* caret = dynamic_cast<VoNoWrapEditText*>(window->FindSubView(Code("FCAR")));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int step = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (step++ == 10 && selected && caret) {
            // The caret field holds the focus, its caret after the last character (a click there).
            os::input::MouseButton(window->GetFrameWindow(), 395, 55, os::input::Button::Left, true);
            os::input::MouseButton(window->GetFrameWindow(), 395, 55, os::input::Button::Left, false);
            os::testing::PumpMessages();
            // The other shows what focus gives it: everything selected.
            selected->OnGetFocus();
        }
        // No idle passes: the caret stays as the click left it, shown.
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
