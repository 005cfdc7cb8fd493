// The brush panel and the image chooser:
// - drawing a 64 x 64 brush preview showing a 64 x 64, 512 x 512 and 2048 x 2048 tip (target under 5 ms
//   at 512), straight from the tip and from a fresh clone of it, on one thread and on all;
//   bench/compare_brushpreview_vips.sh sets the 2048 tip beside "vips thumbnail" of the same pixels
//   (VO_BENCH_DUMP_DIR receives the tip as raw RGBA);
// - a press in the panel's size area to the first redraw of a drag step of the pop-up's thumb (target:
//   inside one 60 Hz frame, 16.7 ms);
// - opening the image chooser over a document of 50 layers.
//
// The run writes ui_brush_preview.png into the working folder: the preview showing each tip, for a
// person to look at. With --show-panel SECONDS it instead opens the brush panel on the display with the
// size pop-up open, and with --show-chooser SECONDS an open chooser listing layers
// (bench/screenshot_brush.sh photographs both under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "render/brush/VoBrush.h"
#include "tests/support/OneDocumentView.h"
#include "ui/actions/VoBrushActionData.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/controls/brush/VoBrushPreview.h"
#include "ui/controls/brush/VoBrushSizeCtrl.h"
#include "ui/controls/brush/VoSelectImageMenu.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using namespace ui_bench;

void Ready() {
    StartPlatformOnce();
}

// A soft round tip of the given size, as the brush tools build them; the 2048 one is also dumped raw.
VoImage* Tip(int index) {
    static VoSmartPtr<VoImage> tips[3];
    static const int sizes[3] = {64, 512, 2048};
    if (!tips[index]) {
        VoSmartPtr<VoBrush> brush(new VoBrush(float(sizes[index]), 0.5f, 1.0f, 0.25f, nullptr));
        brush->BuildTip();
        tips[index] = brush->GetTip();
        if (const char* dir = std::getenv("VO_BENCH_DUMP_DIR"); dir && index == 2 && tips[index]) {
            VoImage& tip = *tips[index];
            std::vector<uint8_t> raw;
            raw.reserve(size_t(tip.GetWidth()) * tip.GetHeight() * 4);
            for (int32_t y = 0; y < tip.GetHeight(); ++y)
                for (int32_t x = 0; x < tip.GetWidth(); ++x) {
                    PxRgbaBytes p;
                    tip.GetPixelRgbaBytes(&p, x, y);
                    raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
                }
            if (FILE* f = std::fopen((std::string(dir) + "/tip2048.raw").c_str(), "wb")) {
                std::fwrite(raw.data(), 1, raw.size(), f);
                std::fclose(f);
            }
        }
    }
    return tips[index].Get();
}

VoSmartPtr<VoBrushPreview> Preview() {
    return ReadFromText<VoBrushPreview>(
        "{ Size(64,64) DrawType(2) Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) }");
}

// Arguments: tip (0: 64, 1: 512, 2: 2048), cloned first (1) or straight (0), threads (0 = every core).
void BrushPreviewDraw(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoImage* tip = Tip(int(state.range(0)));
    VoSmartPtr<VoBrushPreview> preview = Preview();
    const bool cloned = state.range(1) != 0;
    for (auto _ : state) {
        if (cloned) {
            VoSmartPtr<VoImage> copy(tip->Clone(true));
            preview->SetBrushImage(copy.Get());
        } else {
            preview->SetBrushImage(tip);
        }
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BrushPreviewDraw)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

VoSmartPtr<VOAppWindow> OpenAppWindow(const std::string& subViews) {
    VoSmartPtr<VOAppWindow> app = ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(800,600) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { " + subViews +
        " } }");
    app->Show(true);
    os::testing::PumpMessages();
    return app;
}

// The shipped panel at (40, 40) in an application window.
VoBrushSizeCtrl* ShippedPanel(VOAppWindow& app) {
    VoSmartPtr<VoView> root(LoadInterfaceView(".\\Styles\\Controls\\BrushSizePanel.iqu"));
    auto* panel = dynamic_cast<VoBrushSizeCtrl*>(root.Get());
    if (!panel) return nullptr;
    panel->SetPosition(VoPoint(40, 40), false);
    app.AddSubView(root, true);
    return panel;
}

void PopupToFirstDrag(benchmark::State& state) {
    Ready();
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VOAppWindow> app = OpenAppWindow("");
    VoBrushSizeCtrl* panel = ShippedPanel(*app);
    if (!panel) {
        state.SkipWithError("the shipped panel could not be read");
        return;
    }
    const os::HWND hwnd = app->GetFrameWindow();
    // The middle of the size area, in the window.
    const VoRect area = panel->GetSizeRect();
    const int x = 40 + (area.left + area.right) / 2, y = 40 + (area.top + area.bottom) / 2;
    int64_t opened = 0;
    for (auto _ : state) {
        os::input::MouseButton(hwnd, x, y, os::input::Button::Left, true);
        os::testing::PumpMessages();
        os::input::MouseMove(hwnd, x, y);
        os::input::MouseMove(hwnd, x + 5, y);
        os::testing::PumpMessages();
        state.PauseTiming();
        if (panel->GetSizePopup() && panel->GetSizePopup()->IsVisible()) ++opened;
        os::input::MouseButton(hwnd, x + 5, y, os::input::Button::Left, false);
        os::testing::PumpMessages();
        os::testing::AdvanceTickCount(1000);
        state.ResumeTiming();
    }
    if (opened != state.iterations()) state.SkipWithError("the pop-up did not open");
    os::testing::FreezeTickCount(false);
}
BENCHMARK(PopupToFirstDrag)->Unit(benchmark::kMicrosecond)->UseRealTime();

test_support::OneDocumentView& LayeredDocument(int count) {
    static test_support::OneDocumentView view;
    static int made = 0;
    for (; made < count; ++made) {
        VoSmartPtr<VoLayer> layer(new VoImageLayer());
        layer->SetName(made == 0 ? "Background" : "Layer " + std::to_string(made));
        view.document.Layers()->AppendSubLayer(layer.Get());
    }
    SetActiveDocumentView(&view);
    return view;
}

void ChooserOver50Layers(benchmark::State& state) {
    Ready();
    LayeredDocument(50);
    VoSmartPtr<VOAppWindow> app = OpenAppWindow("");
    size_t listed = 0;
    for (auto _ : state) {
        VoSmartPtr<VoSelectImageMenu> menu =
            ShowSelectImageMenu(CP_Point(60, 40), Code("BNCH"), 1, Code("BNCH"), 2, true, true);
        os::testing::PumpMessages();
        state.PauseTiming();
        if (menu && menu->GetDropDown()) listed = menu->GetDropDown()->CountSubViews();
        if (menu) menu->CloseMenu();
        app->RemoveSubViewByID(Code("SIMR"));
        state.ResumeTiming();
    }
    if (listed < 50) state.SkipWithError("the chooser did not list the layers");
    SetActiveDocumentView(nullptr);
}
BENCHMARK(ChooserOver50Layers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview showing each tip, side by side on a dark strip.
void WritePreviewPng() {
    Ready();
    VoSmartPtr<VoImage> sheet(new VoTypedImageRgbaBytes(3 * 64 + 4 * 8, 80));
    const PxRgbaBytes dark(40, 42, 46, 255);
    for (int32_t y = 0; y < sheet->GetHeight(); ++y)
        for (int32_t x = 0; x < sheet->GetWidth(); ++x)
            sheet->SetPixelRgbaBytes(&dark, x, y);
    for (int i = 0; i < 3; ++i) {
        VoSmartPtr<VoBrushPreview> preview = Preview();
        preview->SetBrushImage(Tip(i));
        VoImage* drawn = preview->GetOffscreen();
        if (!drawn) continue;
        for (int32_t y = 0; y < drawn->GetHeight(); ++y)
            for (int32_t x = 0; x < drawn->GetWidth(); ++x) {
                PxRgbaBytes p;
                drawn->GetPixelRgbaBytes(&p, x, y);
                // Over the dark strip, as the panel shows it.
                const int a = p.a;
                PxRgbaBytes out(uint8_t((p.r * a + dark.r * (255 - a)) / 255),
                                uint8_t((p.g * a + dark.g * (255 - a)) / 255),
                                uint8_t((p.b * a + dark.b * (255 - a)) / 255), 255);
                sheet->SetPixelRgbaBytes(&out, 8 + i * 72 + x, 8 + y);
            }
    }
    WritePng(*sheet, "ui_brush_preview.png");
}

// Keeps the window on the display, pumping, for the given time.
void Hold(VOAppWindow& app, int seconds) {
    app.VoView::Refresh(true);
    app.InvalidateAll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int ShowPanel(int seconds) {
    os::StartDisplay();
    Ready();
    VoSmartPtr<VOAppWindow> app = OpenAppWindow("");
    VoBrushSizeCtrl* panel = ShippedPanel(*app);
    if (!panel) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    // A tool's brush: its tip in the preview and the cursor window, its settings on the sliders.
    VoSmartPtr<VoBrush> brush(new VoBrush(48.0f, 0.6f, 0.8f, 0.25f, nullptr));
    brush->BuildTip();
    VoSmartPtr<VoImageActionData> tip(new VoImageActionData(brush->GetTip(), true));
    VoActionHandler::Get().SendAction(brush_msg::kTip, tip.Get());
    VoSmartPtr<VoBrushActionData> settings(new VoBrushActionData(brush.Get()));
    VoActionHandler::Get().SendAction(brush_msg::kBrush, settings.Get());
    const os::HWND hwnd = app->GetFrameWindow();
    const VoRect area = panel->GetSizeRect();
    const int x = 40 + (area.left + area.right) / 2, y = 40 + (area.top + area.bottom) / 2;
    os::input::MouseButton(hwnd, x, y, os::input::Button::Left, true);
    os::testing::PumpMessages();
    os::input::MouseMove(hwnd, x, y);
    os::input::MouseMove(hwnd, x + 23, y);
    os::testing::PumpMessages();
    Hold(*app, seconds);
    return 0;
}

int ShowChooser(int seconds) {
    os::StartDisplay();
    Ready();
    LayeredDocument(4);
    VoSmartPtr<VOAppWindow> app = OpenAppWindow("");
    VoSmartPtr<VoSelectImageMenu> menu =
        ShowSelectImageMenu(CP_Point(60, 40), Code("BNCH"), 1, Code("BNCH"), 2, true, true);
    if (!menu) {
        std::fprintf(stderr, "the chooser could not be read\n");
        return 1;
    }
    os::testing::PumpMessages();
    // The pointer over the second listed layer.
    os::input::MouseMove(app->GetFrameWindow(), 120, 40 + 4 + 5 * 20 + 10);
    Hold(*app, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--show-panel") == 0)
        return ShowPanel(argc >= 3 ? std::atoi(argv[2]) : 5);
    if (argc >= 2 && std::strcmp(argv[1], "--show-chooser") == 0)
        return ShowChooser(argc >= 3 ? std::atoi(argv[2]) : 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    WritePreviewPng();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
