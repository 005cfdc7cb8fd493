// The windows on the headless platform: the refresh of an application window of 300 skinned views at
// 1280 x 1024 and at 4000 x 3000, the blit to the OS window's surface included; the hover repaint of one
// 160 x 20 item; one idle pass with 500 idle views and 500 tooltip views of which none is due, with one
// window and with three. Each on one thread and on all where the drawing is parallel.
//
// There is no peer tool for these: the figures stand beside the targets (refresh under 50 ms at the
// smaller size, hover under 1 ms, idle pass under 50 us). The run writes ui_windows_app.png into the
// working folder: the window's offscreen image after a refresh, for a person to look at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streaming/VoParserText.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

struct Platform {
    Platform() {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        app = new CP_Application();
        auto* on = new VoBoolPreferenceObj();
        on->SetValue(true);
        VoSmartPtr<VoStreamable> held(on);
        VoGlobals::Get()->SetPreference(FourCC("ToTp"), on);
    }
    CP_Application* app;
};

void Ready() {
    static Platform platform;
}

template <class W>
VoSmartPtr<W> ReadWindow(const std::string& body) {
    return ReadFromText<W>(body);
}

struct AppWindow {
    VoSmartPtr<VOAppWindow> window;
    VoView* item = nullptr;  // the 160 x 20 view
};

// The backdrop and the 300 views of BuildViewRows; the first is a 160 x 20 item.
AppWindow Build(int16_t w, int16_t h) {
    AppWindow a;
    a.window = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(" + std::to_string(w) + "," + std::to_string(h) +
                                       ") MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    a.item = BuildViewRows(*a.window, w, h);
    VOAppWindow& root = *a.window;
    root.Show(true);
    return a;
}

// Arguments: width, height, threads (0 = every core).
void WindowRefresh(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    AppWindow a = Build(int16_t(state.range(0)), int16_t(state.range(1)));
    static bool written = false;
    if (!written && state.range(0) == 1280) {
        written = true;
        WritePng(*a.window->GetOffscreenImage(), "ui_windows_app.png");
        std::fprintf(stderr, "wrote ui_windows_app.png\n");
    }
    for (auto _ : state) {
        a.window->Refresh(true);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(WindowRefresh)
    ->Args({1280, 1024, 1})
    ->Args({1280, 1024, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The item's rebuild, its invalidation, the window's redraw of that rectangle and the blit.
void HoverRepaint(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    AppWindow a = Build(int16_t(state.range(0)), int16_t(state.range(1)));
    for (auto _ : state) {
        a.item->Redraw();
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(HoverRepaint)
    ->Args({1280, 1024, 1})
    ->Args({1280, 1024, 0})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The copy of the whole offscreen image to the OS window's surface.
void PaintWhole(benchmark::State& state) {
    Ready();
    AppWindow a = Build(int16_t(state.range(0)), int16_t(state.range(1)));
    const VoRect all(0, 0, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        a.window->PaintRect(all);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(PaintWhole)->Args({1280, 1024})->Args({4000, 3000})->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: how many windows run their pass (each walks the shared lists).
void IdlePass(benchmark::State& state) {
    Ready();
    std::vector<VoSmartPtr<VOMainWindow>> windows;
    windows.push_back(VoSmartPtr<VOMainWindow>(Build(400, 300).window));
    for (int64_t i = 1; i < state.range(0); ++i)
        windows.push_back(ReadWindow<VOMainWindow>("{ Size(200,100) MinWindowSize(10,10) }"));
    std::vector<VoSmartPtr<VoView>> views;
    for (int i = 0; i < 500; ++i) {
        VoSmartPtr<VoView> idler(new VoView(CP_Rect(0, 0, 10, 10)));
        idler->SetIdle(0x7FFFFFFF);  // never due
        idler->StartIdle();
        VoSmartPtr<VoView> tip(new VoView(CP_Rect(0, 0, 10, 10)));
        tip->SetToolTipIdle(0xFFFFFFFFu);
        tip->StartToolTip();
        views.push_back(idler);
        views.push_back(tip);
    }
    if (VoView::IdleList().size() != 500 || VoView::ToolTipList().size() != 500)
        state.SkipWithError("the lists are not filled");
    // The jobs the window builds queued (one post-attach call a view) run before the timing.
    windows.front()->ProcessIdle();
    for (auto _ : state)
        for (const auto& w : windows)
            w->ProcessIdle();
    for (const auto& v : views) {
        v->StopIdle();
        v->StopToolTip();
    }
}
BENCHMARK(IdlePass)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
