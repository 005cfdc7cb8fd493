// Live views and skinned windows on the headless platform: one idle pass over 1000 listed views, all
// due (the time per view); a control's hover redraw and the window's compose and blit in a 1024 x 768
// application window; reading a panel of 200 controls and attaching it under the open window; 200 drag
// steps of a 400 x 300 skinned window over a 1280 x 800 application window, the window's own union
// invalidation beside a full redraw of the application window at every step. Drawing benchmarks run on
// one thread and on all.
//
// There is no peer tool for these: the figures stand beside the targets (a hover far inside one 60 Hz
// frame of 16.7 ms). Run with --show SECONDS, the program instead opens a test window on the display
// (controls in their three states, four justifications, an active and an inactive skinned window) and
// keeps it up that long, for a screenshot (scripts/screenshot_live.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "UiBenchSupport.h"
#include "core/idle/VoIdleItem.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoParserText.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/controls/VoCtrl.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

namespace {

using namespace ui_bench;

void Ready() {
    static bool ready = [] {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        new CP_Application();
        return true;
    }();
    (void)ready;
}

VoSmartPtr<VOAppWindow> AppWindow(int w, int h) {
    VoSmartPtr<VOAppWindow> app =
        ReadFromText<VOAppWindow>("{ Pos(0,0) Size(" + std::to_string(w) + "," + std::to_string(h) +
                                  ") MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    app->Show(true);
    os::testing::PumpMessages();
    return app;
}

// A nine-slice set of the default skin in the interface files' form: "BNC0,BNT0,...".
std::string Tiles(const char* code) {
    std::string s;
    for (const char* piece : {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"})
        s += (s.empty() ? "" : ",") + std::string(code) + piece;
    return s;
}

// The button skins of the default skin as one control's members.
std::string ButtonSkins() {
    return "Skin(" + Tiles("BN") + ") OverSkin(" + Tiles("BO") + ") DownSkin(" + Tiles("BD") + ")";
}

std::string Control(int x, int y, int w, int h, const std::string& extra) {
    return "VoCtrl { Pos(" + std::to_string(x) + "," + std::to_string(y) + ") Size(" + std::to_string(w) +
           "," + std::to_string(h) + ") " + ButtonSkins() + " TextColor(0.9,0.9,0.9,1) TextSize(9) " + extra +
           " }";
}

// --- idle pass

void IdlePass(benchmark::State& state) {
    Ready();
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VOAppWindow> app = AppWindow(200, 100);
    std::vector<VoSmartPtr<VoView>> views;
    for (int i = 0; i < 1000; ++i) {
        VoSmartPtr<VoView> v(new VoView(nullptr, CP_Rect(0, 0, 10, 10)));
        v->SetIdle(0);
        v->StartIdle();
        views.push_back(v);
    }
    for (auto _ : state) {
        os::testing::AdvanceTickCount(17);  // every view is due again
        app->ProcessIdle();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["ns_per_view"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (const auto& v : views)
        v->StopIdle();
    os::testing::FreezeTickCount(false);
}
BENCHMARK(IdlePass)->Unit(benchmark::kMicrosecond);

// --- hover

// Argument: threads (0 = every core).
void HoverRedraw(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VOAppWindow> app = AppWindow(1024, 768);
    VoSmartPtr<VoCtrl> ctrl = ReadFromText<VoCtrl>("{ Pos(400,300) Size(120,24) " + ButtonSkins() + " }");
    ctrl->SetText("Hover", false);
    app->AddSubView(VoSmartPtr<VoView>(ctrl));
    app->VoView::Refresh(true);
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        if (inside)
            ctrl->OnMouseEnter(CP_Point(5, 5));
        else
            ctrl->OnMouseLeave(CP_Point(-5, -5));
    }
    app->RemoveSubView(ctrl.Get());
    VoView::ClearViewUnderMouse();
    SetParallelThreads(0);
}
BENCHMARK(HoverRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- reading and attaching a panel

void ReadAndAttachPanel(benchmark::State& state) {
    Ready();
    VoSmartPtr<VOAppWindow> app = AppWindow(1024, 768);
    std::string panel = "{ Pos(10,10) Size(1000,740) SubViews {";
    for (int i = 0; i < 200; ++i)
        panel += "\r\n" + Control(10 + (i % 8) * 120, 10 + (i / 8) * 28, 110, 24,
                                  "PaneID(C" + std::to_string(100 + i) + ") Justify(2)");
    panel += " } }";
    for (auto _ : state) {
        VoSmartPtr<VoView> view = ReadFromText<VoView>(panel);
        app->AddSubView(view);
        benchmark::DoNotOptimize(view->CountSubViews());
        state.PauseTiming();
        app->RemoveSubView(view.Get());
        view = nullptr;
        RunIdlePass();  // the post-attach items go
        state.ResumeTiming();
    }
}
BENCHMARK(ReadAndAttachPanel)->Unit(benchmark::kMillisecond);

// --- dragging a window

// Arguments: 0 = the window's union invalidation, 1 = a full redraw at every step; threads.
void DragWindow(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VOAppWindow> app = AppWindow(1280, 800);
    const std::string members = "Pos(100,100) Size(400,300) Skin(" + Tiles("DG") + ")";
    VoSmartPtr<VoWin> win = ReadFromText<VoWin>("{ " + members + " }");
    app->VoView::Refresh(true);
    const bool full = state.range(0) == 1;
    for (auto _ : state) {
        win->SetPosition(VoPoint(100, 100), false);
        win->OnMouseDown(CP_Point(50, 10));
        for (int step = 1; step <= 200; ++step) {
            // Each step the pointer is 2 pixels right and 1 down of the press point.
            const CP_Point p(52, 11);
            if (full) {
                win->SetPosition(VoPoint(win->GetPosition().x + 2, win->GetPosition().y + 1), false);
                app->InvalidateAll();
            } else {
                win->OnMouseDrag(p);
                win->OnMouseDrag(CP_Point(50, 10));  // the next event sees the moved window: no move
            }
        }
        win->OnMouseUp(CP_Point(50, 10));
    }
    app->RemoveFloatingWindow(win.Get());
    SetParallelThreads(0);
}
BENCHMARK(DragWindow)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- the test window for a screenshot

int Show(int seconds) {
    os::StartDisplay();  // the SDL display when there is one; headless otherwise
    LoadInstalledSettings();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    new CP_Application();
    VoSmartPtr<VOAppWindow> app = AppWindow(900, 520);
    // The inactive skin comes from "Skin", the active one from "ActiveSkin": the window opened first
    // goes back when the second opens.
    auto both = [&](const char* pane, int x, int y, int w, int h) {
        return "PaneID(" + std::string(pane) + ") Pos(" + std::to_string(x) + "," + std::to_string(y) +
               ") Size(" + std::to_string(w) + "," + std::to_string(h) + ") Skin(" + Tiles("DI") +
               ") ActiveSkin(" + Tiles("DG") + ")";
    };
    std::string back = "{ " + both("WINB", 470, 40, 400, 300) + " SubViews {";
    back += "\r\n" + Control(30, 60, 160, 26, "Justify(2)");
    back += " } }";
    VoSmartPtr<VoWin> behind = ReadFromText<VoWin>(back);
    std::string front = "{ " + both("WINF", 30, 40, 420, 440) + " SubViews {";
    const char* states[] = {"Normal", "Hover", "Pressed"};
    for (int i = 0; i < 3; ++i)
        front +=
            "\r\n" + Control(30, 50 + 36 * i, 170, 28, "Justify(2) PaneID(ST0" + std::to_string(i) + ")");
    const char* justify[] = {"Left", "Right", "Centre", "At the inset"};
    for (int i = 0; i < 4; ++i)
        // A right-justified label moves right by its inset: a negative one keeps it inside.
        front += "\r\n" + Control(30, 180 + 36 * i, 360, 28,
                                  "Justify(" + std::to_string(i) + ") TextInset(" + (i == 1 ? "-6" : "6") +
                                      ",0) PaneID(JU0" + std::to_string(i) + ")");
    front += " } }";
    VoSmartPtr<VoWin> win = ReadFromText<VoWin>(front);
    for (int i = 0; i < 3; ++i) {
        auto* c = dynamic_cast<VoCtrl*>(win->FindSubView(Code("ST0" + std::to_string(i))));
        c->SetText(states[i], false);
        c->SetCtrlState(static_cast<uint8_t>(i));
    }
    for (int i = 0; i < 4; ++i)
        dynamic_cast<VoCtrl*>(win->FindSubView(Code("JU0" + std::to_string(i))))->SetText(justify[i], false);
    if (auto* c = dynamic_cast<VoCtrl*>(behind->SubViews().front().Get()))
        c->SetText("Inactive window", false);
    app->Refresh(true);  // the application window's own: its floating windows too
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    os::StopDisplay();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) return Show(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
