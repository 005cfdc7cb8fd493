// Effect panels shown and switched: the effect tab of an application window takes down one effect's panel
// and shows another's (the effect's links built, its panel file read, attached, refreshed and drawn),
// alternating between the light caster's and the mist's panels, on one thread and on all. The goal is one
// 60 Hz frame (16.7 ms) per switch. No peer tool shows these panels, so none runs beside it.
//
// With --show-panel SECONDS CLASS the program instead opens a window with a picture, the effect of that
// class rendered over it, and the effect's panel beside it (bench/screenshot_panels.sh photographs every
// panel under xvfb-run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/render/VoRenderRequest.h"
#include "effects/flare/FlareParameters.h"
#include "effects/messages/EffectMessages.h"
#include "effects/rainbow/RainbowParameters.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "ui/controls/buttons/VoImageCtrl.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

constexpr int kPictureW = 600, kPictureH = 450;

VoSmartPtr<VoEffectLayer> MakeEffect(const char* className) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(className));
    VoSmartPtr<VoEffectLayer> effect;
    effect = dynamic_cast<VoEffectLayer*>(made.Get());
    return effect;
}

void Activate(VoView* documentView, VoLayer* layer) {
    VoSmartPtr<VoLayerActiveActionData> data(new VoLayerActiveActionData(documentView, layer, false));
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, data.Get());
}

// The window: the picture at the left, the effect tab at the right.
struct PanelWindow {
    explicit PanelWindow(int w = 1280, int h = 1000) {
        window = ReadFromText<VOAppWindow>("{ Pos(0,0) Size(" + std::to_string(w) + "," + std::to_string(h) +
                                           ") MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { "
                                           "VoImageView { PaneID(PICT) Pos(10,10) Size(" +
                                           std::to_string(kPictureW) + "," + std::to_string(kPictureH) +
                                           ") DrawType(2) } VoEffectTabView { PaneID(TABV) Pos(" +
                                           std::to_string(kPictureW + 20) + ",10) Size(" +
                                           std::to_string(w - kPictureW - 30) + "," + std::to_string(h - 20) +
                                           ") DrawType(0) } } }");
        picture = dynamic_cast<VoImageView*>(window->FindSubView(Code("PICT")));
        tab = dynamic_cast<VoEffectTabView*>(window->FindSubView(Code("TABV")));
        window->Show(true);
        os::testing::PumpMessages();
    }
    VoSmartPtr<VOAppWindow> window;
    VoImageView* picture = nullptr;  // children of the window
    VoEffectTabView* tab = nullptr;
    // Counted: the activation payloads hold a reference to it.
    VoSmartPtr<VoView> documentView{new VoView()};
};

// Argument: threads (0 = every core). One iteration is one switch, alternating between the two panels.
void SwitchPanels(benchmark::State& state) {
    StartPlatformOnce();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    // One window and one pair of effects for every run, kept to the end of the program.
    struct Scene {
        PanelWindow shown;
        VoLayerManager* group = new VoLayerManager();
        VoEffectLayer* effects[2] = {MakeEffect("VoEffectLightCaster").Detach(),
                                     MakeEffect("VoEffectMist").Detach()};
        Scene() {
            for (VoEffectLayer* e : effects)
                group->AppendSubLayer(e);
        }
    };
    static Scene& scene = *new Scene();
    int64_t missing = 0;
    int n = 0;
    for (auto _ : state) {
        Activate(scene.shown.documentView.Get(), scene.effects[n++ % 2]);
        os::testing::PumpMessages();  // the tab's panel drawn
        if (!scene.shown.tab->GetPanel()) ++missing;
    }
    if (missing) state.SkipWithError("a panel did not show");
    Activate(scene.shown.documentView.Get(), nullptr);
    SetParallelThreads(0);
}
BENCHMARK(SwitchPanels)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sky over dark hills with a bright window, for the effects to light.
VoSmartPtr<VoImage> Picture() {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(kPictureW, kPictureH));
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            const double t = double(y) / kPictureH;
            const double hill =
                kPictureH * (0.62 + 0.08 * std::sin(x * 0.013) + 0.04 * std::sin(x * 0.041 + 1.0));
            PxRgbaBytes p = y > hill ? PxRgbaBytes(uint8_t(30 + 20 * t), uint8_t(48 + 30 * t), 36, 255)
                                     : PxRgbaBytes(uint8_t(70 + 120 * t), uint8_t(110 + 90 * t),
                                                   uint8_t(190 + 50 * t), 255);
            const double dx = x - 420, dy = y - 300;
            if (dx * dx + dy * dy < 22 * 22) p = PxRgbaBytes(250, 236, 170, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

// What the panel's first buttons add, so the effect has a shape to render.
const std::vector<std::pair<const char*, VoMessage>> kFirstShape = {
    {"VoEffectLightCaster", light_vector_msg::kAdd}, {"VoEffectSurfaceLight", light_vector_msg::kAdd},
    {"VoEffectShader", light_vector_msg::kAdd},      {"VoEffectFlare", flare::kAddFlare},
    {"VoEffectRainbow", rainbow::kAddSegment},
};

int ShowPanel(int seconds, const char* className) {
    os::StartDisplay();
    StartPlatformOnce();
    PanelWindow shown;
    VoSmartPtr<VoEffectLayer> effect = MakeEffect(className);
    if (!effect) {
        std::fprintf(stderr, "no effect class %s\n", className);
        return 1;
    }
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    base->SetSourceImage(Picture().Get());
    group.AppendSubLayer(base.Get());
    group.AppendSubLayer(effect.Get());
    effect->SetResolution(VoDPoint2d(kPictureW, kPictureH));
    Activate(shown.documentView.Get(), effect.Get());
    for (const auto& [name, message] : kFirstShape)
        if (std::strcmp(name, className) == 0) VoActionHandler::Get().SendAction(message, nullptr);
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, kPictureW - 1, kPictureH - 1);
    r.documentSize = VoPoint(kPictureW, kPictureH);
    r.documentBounds = r.areaToRender;
    r.resolution = kPictureW;
    group.DirtyAllLayers();
    group.Render(r);
    VoSmartPtr<VoImage> composite;
    composite = group.GetRenderedImage();
    shown.picture->SetImage(composite ? composite : Picture());
    shown.window->VoView::Refresh(true);
    shown.window->InvalidateAll();
    RunDisplayLoop(seconds, [](int) {});
    Activate(shown.documentView.Get(), nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--show-panel") == 0) return ShowPanel(std::atoi(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
