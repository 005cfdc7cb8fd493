// The colour dialog and the multi-light sphere under the pointer, through injected mouse input, the
// message queue and the action handler:
// - one picking drag step: the pointer moves over the application window outside the installed colour
//   dialog, the colour under it is taken and every control of the dialog (slice, hue slider, swatches,
//   number labels) has redrawn before the step ends;
// - one sphere drag step: a light of the installed lighting panel's light sphere follows the pointer and
//   the sphere has redrawn its skin and three dots.
// Each step must end well within one 60 Hz frame (16.7 ms); the run prints the mean step beside it.
//
// With --show-dialog SECONDS or --show-lighting SECONDS it instead opens the dialog over a colour strip,
// or the lighting panel with three lights, on the display (bench/screenshot_colour_sphere.sh photographs
// them under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/shading/VoLightListActionData.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/controls/colour/VoColorRange.h"
#include "ui/controls/sphere/VoMultiSphere.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

constexpr double kFrameMs = 1000.0 / 60.0;

void Report(const char* what, benchmark::State& state, std::chrono::steady_clock::duration spent) {
    if (state.iterations() == 0) return;
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations());
    state.counters["step_ms"] = ms;
    state.counters["frame_ms"] = kFrameMs;
    std::fprintf(stderr, "%s: %.3f ms per step, %s one 60 Hz frame (%.1f ms)\n", what, ms,
                 ms < kFrameMs ? "within" : "NOT within", kFrameMs);
}

// The application window: a strip blending red to blue across its top, the rest the panel background.
VoSmartPtr<VOAppWindow> AppWindowWithStrip(VoColorRange*& strip) {
    VoSmartPtr<VOAppWindow> app = ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(900,600) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { "
        "VoColorRange { PaneID(STRP) Pos(20,20) Size(360,60) DrawType(2) } } }");
    strip = dynamic_cast<VoColorRange*>(app->FindSubView(Code("STRP")));
    VoColorPosList stops;
    stops.push_back(VoColorPos(PxRgba64(65535, 0, 0, 65535), 0.0f));
    stops.push_back(VoColorPos(PxRgba64(65535, 65535, 0, 65535), 35.0f));
    stops.push_back(VoColorPos(PxRgba64(0, 40000, 65535, 65535), 100.0f));
    if (strip) strip->SetColorStops(stops);
    return app;
}

void PickDragStep(benchmark::State& state) {
    StartPlatformOnce();
    os::testing::FreezeTickCount(true);
    // One application window and one open dialog serve every run.
    static VoColorRange* strip = nullptr;
    static VoSmartPtr<VOAppWindow> app = [] {
        VoSmartPtr<VOAppWindow> w = AppWindowWithStrip(strip);
        w->Show(true);
        os::testing::PumpMessages();
        OpenColorPalette(Code("BNCH"), 1, PxRgba64(0, 0, 65535, 65535));
        os::testing::PumpMessages();
        return w;
    }();
    auto* dialog = dynamic_cast<VoColorPalette*>(app->GetTopModalWindow().Get());
    if (!dialog) {
        state.SkipWithError("the colour dialog could not be read");
        return;
    }
    const os::HWND hwnd = app->GetFrameWindow();
    os::input::MouseButton(hwnd, 30, 50, os::input::Button::Left, true);
    os::testing::PumpMessages();
    int x = 30;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        x = x >= 370 ? 30 : x + 7;
        os::input::MouseMove(hwnd, x, 50);
        os::testing::PumpMessages();
    }
    Report("colour dialog picking drag step", state, std::chrono::steady_clock::now() - start);
    os::input::MouseButton(hwnd, x, 50, os::input::Button::Left, false);
    os::testing::PumpMessages();
    os::testing::AdvanceTickCount(1000);  // the next press is no double click
    if (dialog->GetBytes().a != 255 || dialog->GetHSB().saturation == 0)
        state.SkipWithError("nothing was picked");
    os::testing::FreezeTickCount(false);
}
BENCHMARK(PickDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The effect's side of the lighting panel: the list and the linking switch.
struct Shading : VoAction {
    VO_CLASS_NAME("BenchShading")
    explicit Shading(VoLightList* l) : list(l) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t id) override {
        if (id == 7750) return VoSmartPtr<VoActionData>(new VoLightListActionData(list, true));
        if (id == 7722) return VoSmartPtr<VoActionData>(new VoBoolActionData(true, true));
        return nullptr;
    }
    VoLightList* list;
};

VoSmartPtr<VoLightList> ThreeLights() {
    VoSmartPtr<VoLightList> list(new VoLightList());
    const struct {
        VoPolar d;
        PxRgba64 c;
    } lights[] = {{VoPolar(-0.375f, 0.55f), PxRgba64(65535, 62000, 52000, 65535)},
                  {VoPolar(0.1f, 0.35f), PxRgba64(30000, 50000, 65535, 65535)},
                  {VoPolar(0.6f, 0.2f), PxRgba64(65535, 40000, 12000, 65535)}};
    for (const auto& l : lights) {
        VoShadingLight light;
        light.LightDir = l.d;
        light.ShadowDir = l.d;
        light.LightColor = l.c;
        list->push_back(light);
    }
    return list;
}

constexpr VoMessage kShadingMessages[] = {shading_msg::kLightList, shading_msg::kLinked};

// The lighting panel in a window of its size, attached to the list.
VoSmartPtr<VOMainWindow> LightingWindow(VoLightList* list, VoSmartPtr<Shading>& shading) {
    shading = VoSmartPtr<Shading>(new Shading(list));
    for (VoMessage message : kShadingMessages)
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(shading), shading.Get(), message);
    VoSmartPtr<VOMainWindow> window =
        ReadFromText<VOMainWindow>("{ Pos(0,0) Size(300,360) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
    VoSmartPtr<VoView> panel(LoadInterfaceView(".\\Styles\\Panels\\Lighting.iqu"));
    if (panel) window->AddSubView(panel);
    return window;
}

void SphereDragStep(benchmark::State& state) {
    StartPlatformOnce();
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VoLightList> list = ThreeLights();
    VoSmartPtr<Shading> shading;
    VoSmartPtr<VOMainWindow> window = LightingWindow(list.Get(), shading);
    auto* sphere = dynamic_cast<VoMultiSphere*>(window->FindSubView(Code("LSPH")));
    if (!sphere) {
        state.SkipWithError("the lighting panel could not be read");
        return;
    }
    window->Show(true);
    os::testing::PumpMessages();
    const os::HWND hwnd = window->GetFrameWindow();
    // Light 0 sits at (60 - 22.5 x 0.707, ...) of the sphere at (16, 30) in the window.
    float qx = 0, qy = 0;
    sphere->PolarToPoint((*list)[0].LightDir.Get(), qx, qy);
    os::input::MouseButton(hwnd, 16 + int(qx), 30 + int(qy), os::input::Button::Left, true);
    os::testing::PumpMessages();
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const double a = 0.05 * ++step;
        os::input::MouseMove(hwnd, 16 + 60 + int(35 * std::cos(a)), 30 + 60 + int(35 * std::sin(a)));
        os::testing::PumpMessages();
    }
    Report("sphere drag step", state, std::chrono::steady_clock::now() - start);
    if (sphere->GetSelectedIndex() != 0 || (*list)[0].LightDir.Get().nearness == 0.55f)
        state.SkipWithError("the light did not follow the pointer");
    os::input::MouseButton(hwnd, 76, 90, os::input::Button::Left, false);
    os::testing::PumpMessages();
    window->Hide(false);
    for (VoMessage message : kShadingMessages)
        VoActionHandler::Get().RemoveRecipient(shading.Get(), message);
    os::testing::FreezeTickCount(false);
}
BENCHMARK(SphereDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PumpFor(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int Show(bool dialog, int seconds) {
    os::StartDisplay();
    StartPlatformOnce();
    if (dialog) {
        VoColorRange* strip = nullptr;
        VoSmartPtr<VOAppWindow> app = AppWindowWithStrip(strip);
        app->Show(true);
        if (!OpenColorPalette(Code("BNCH"), 1, PxRgba64(52000, 30000, 9000, 65535))) {
            std::fprintf(stderr, "the colour dialog could not be read\n");
            return 1;
        }
        app->Refresh(true);
        app->InvalidateAll();
        PumpFor(seconds);
        return 0;
    }
    VoSmartPtr<VoLightList> list = ThreeLights();
    VoSmartPtr<Shading> shading;
    VoSmartPtr<VOMainWindow> window = LightingWindow(list.Get(), shading);
    auto* sphere = dynamic_cast<VoMultiSphere*>(window->FindSubView(Code("LSPH")));
    if (!sphere) {
        std::fprintf(stderr, "the lighting panel could not be read\n");
        return 1;
    }
    window->Show(true);
    sphere->SelectLight(1);
    window->VoView::Refresh(true);
    window->InvalidateAll();
    PumpFor(seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 &&
        (std::strcmp(argv[1], "--show-dialog") == 0 || std::strcmp(argv[1], "--show-lighting") == 0))
        return Show(std::strcmp(argv[1], "--show-dialog") == 0, argc >= 3 ? std::atoi(argv[2]) : 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
