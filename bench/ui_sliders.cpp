// The slider's drag step on a panel of 20 sliders in a 1024 x 768 window, through injected mouse moves:
// the send, the receiver (a fake effect link that stores the value), the thumb move, the invalidation
// and the window's compose and blit; beside the same steps with no receiver. And one ('LAYA', 1) swap
// of the effect tab view to an effect whose one-slider panel file is read each time. Each on one thread
// and on all.
//
// There is no peer tool for these: the figures stand beside the targets (a drag step within one 60 Hz
// frame, 16.7 ms, the control side well under 1 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "os/DisplayInput.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/windows/VOMainWindow.h"

namespace {

using namespace ui_bench;

constexpr const char* kPanelFolder = "/tmp/orvelle_bench_sliders/";

struct Platform {
    Platform() {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        app = new CP_Application();
    }
    CP_Application* app;
};

void Ready() {
    static Platform platform;
}

// A slider of the default skin: groove, thumb with its three states, pair ('BNCH', id).
std::string Slider(int x, int y, int id) {
    std::string track = "Skin(";
    const char* pieces[] = {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"};
    for (int i = 0; i < 9; ++i)
        track += std::string(i ? "," : "") + "SH" + pieces[i];
    return "VoCtrlSlider { Pos(" + std::to_string(x) + "," + std::to_string(y) + ") Size(200,16) " + track +
           ") DrawType(1) ActionType(BNCH) ActionID(" + std::to_string(id) +
           ") SubViews { VoThumb { PaneID(THUM) Size(12,16) Skin(THH1) OverSkin(THH2) DownSkin(THH3) "
           "DrawType(1) } } "
           "}";
}

std::string Panel() {
    std::string sliders;
    for (int i = 0; i < 20; ++i)
        sliders += Slider(20 + (i / 10) * 240, 20 + (i % 10) * 30, i + 1) + " ";
    return sliders;
}

// The fake effect link: keeps the last value.
struct Link : VoAction {
    VO_CLASS_NAME("BenchLink")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        if (auto* f = dynamic_cast<VoFloatActionData*>(data)) value = f->GetValue();
    }
    float value = 0.0f;
};

// Arguments: receiver (0 none, 1 a fake link), threads (0 = every core).
void SliderDragStep(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VOMainWindow> window = ReadFromText<VOMainWindow>(
        "{ Pos(0,0) Size(1024,768) MinWindowSize(10,10) Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR) "
        "SubViews { " +
        Panel() + " } }");
    window->Show(true);
    os::testing::PumpMessages();
    int owner = 0;
    VoSmartPtr<Link> link(new Link());
    if (state.range(0))
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(link), &owner, FourCC("BNCH"), 1);
    const os::HWND hwnd = window->GetFrameWindow();
    // The first slider's thumb sits at (20, 20); the steps go back and forth along its track.
    os::input::MouseButton(hwnd, 26, 28, os::input::Button::Left, true);
    os::testing::PumpMessages();
    int step = 0;
    for (auto _ : state) {
        const int x = 30 + (step++ % 150);
        os::input::MouseMove(hwnd, x, 28);
        os::testing::PumpMessages();
    }
    os::input::MouseButton(hwnd, 30, 28, os::input::Button::Left, false);
    os::testing::PumpMessages();
    state.counters["last_value"] = link->value;  // the receiver really got the steps
    if (state.range(0)) VoActionHandler::Get().RemoveRecipient(&owner, FourCC("BNCH"), 1);
    SetParallelThreads(0);
}
BENCHMARK(SliderDragStep)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"receiver", "threads"})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// An effect with one slider on ('BNCH', 1) that answers 30.
class BenchEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("BenchEffect")
    BenchEffect() { SetPanelFileName("OneSlider.iqu"); }
    void BuildControls(VoStreamable*, VoEffectLayer*) override { AddControlLink(FourCC("BNCH"), 1); }
    bool ReceiveAction(VoID, int32_t, VoActionData* data) override {
        if (auto* f = dynamic_cast<VoFloatActionData*>(data)) amount = f->GetValue();
        return true;
    }
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoFloatActionData(amount));
    }
    float amount = 30.0f;
};

// Arguments: threads (0 = every core).
void EffectPanelSwap(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    std::system((std::string("mkdir -p ") + kPanelFolder).c_str());
    if (FILE* f = std::fopen((std::string(kPanelFolder) + "OneSlider.iqu").c_str(), "wb")) {
        const std::string text =
            "IQUI \"panel\" Version(1.31)\r\nVoView { Size(300,60) Skin(PNC0) SubViews { " +
            Slider(20, 20, 1) + " } }\r\nEND\r\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    VoSmartPtr<VoStreamable> folder(new VoPathPreference("C:\\tmp\\orvelle_bench_sliders\\"));
    VoGlobals::Get()->SetPreference(FourCC("EPAT"), folder.Get());
    VoSmartPtr<VOMainWindow> window = ReadFromText<VOMainWindow>(
        "{ Pos(0,0) Size(1024,768) MinWindowSize(10,10) Skin(PNC0) SubViews { VoEffectTabView { "
        "Size(320,100) } } }");
    window->Show(true);
    os::testing::PumpMessages();
    VoSmartPtr<BenchEffect> effect(new BenchEffect());
    VoSmartPtr<VoLayerActiveActionData> data(new VoLayerActiveActionData(nullptr, effect.Get(), false));
    for (auto _ : state) {
        VoActionHandler::Get().SendAction(FourCC("LAYA"), 1, data.Get());
        os::testing::PumpMessages();
    }
    VoSmartPtr<VoLayerActiveActionData> none(new VoLayerActiveActionData(nullptr, nullptr, false));
    VoActionHandler::Get().SendAction(FourCC("LAYA"), 1, none.Get());
    SetParallelThreads(0);
}
BENCHMARK(EffectPanelSwap)->Arg(1)->Arg(0)->ArgNames({"threads"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
