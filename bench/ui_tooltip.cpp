// The tool-tip window as the program loads it (styles/Controls/ToolTipWin.iqu over a 1280 x 1024
// application window): a layer preview of a 2000 x 2000 and of a 4000 x 3000 picture fitted into the
// window and drawn (the fit samples the source, so its cost must not grow with the picture: target under
// 10 ms), and a short and a long text tip measured, sized, placed and composed (target: one 60 Hz frame,
// 16.7 ms). Previews on one thread and on all.
//
// bench/compare_tooltip_preview_vips.sh sets VO_BENCH_DUMP_DIR: the run then writes the pictures as raw
// RGBA for the peer (tip_preview_<w>x<h>.raw) and the window after each kind of tip as a PNG for a person
// to look at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "PictureBenchSupport.h"
#include "UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoPreferenceObj.h"
#include "os/DisplaySdl.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoToolTipActionData.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoToolTipWin.h"

namespace {

using namespace ui_bench;

struct Scene {
    Scene() {
        StartPlatformOnce();
        app = ReadFromText<VOAppWindow>(
            "{ Pos(0,0) Size(1280,1024) MinWindowSize(10,10) DrawType(10) Skin(BKG0) }");
        app->Show(true);
        window = LoadToolTipWindow();
        if (!window) {
            std::fprintf(stderr, "cannot read ToolTipWin.iqu from the build folder\n");
            std::exit(1);
        }
        action.SetTarget(window.Get());
    }
    void Post(int32_t id, VoActionData* data) { action.Execute(nullptr, FourCC("TTIP"), id, data); }

    VoSmartPtr<VOAppWindow> app;
    VoSmartPtr<VoToolTipWin> window;
    VoToolTipAction action;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DumpRaw(const VoImage& image, int32_t w, int32_t h) {
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    if (!dir) return;
    const std::string path =
        std::string(dir) + "/tip_preview_" + std::to_string(w) + "x" + std::to_string(h) + ".raw";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x)
            image.GetPixelRgbaBytes(reinterpret_cast<PxRgbaBytes*>(&row[size_t(x) * 4]), x, y);
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

// The tip as the user sees it: the application window's composed picture around the tip window, so the
// text views drawn in their own buffers are in it.
void DumpShown(Scene& s, const std::string& name) {
    if (!std::getenv("VO_BENCH_DUMP_DIR")) return;
    s.app->Refresh(true);
    os::testing::PumpMessages();
    const VoImage* shown = s.app->GetOffscreenImage();
    if (!shown) return;
    const VoPoint at = s.window->GetPosition(), size = s.window->GetSize();
    VoTypedImageRgbaBytes crop(size.x + 40, size.y + 40);
    crop.CopyRectFrom(shown, VoRect(at.x - 20, at.y - 20, at.x + size.x + 19, at.y + size.y + 19),
                      VoPoint(0, 0));
    BenchDumpPng(crop, name);
}

// Arguments: picture width, height, threads (0 = every core). One iteration is the ('TTIP', 3) post
// (place, size, draw with the preview) and the ('TTIP', 4) that takes it down again.
void TipPreview(benchmark::State& state) {
    Scene& s = TheScene();
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoImagePtr picture = BenchPicture(w, h);
    static bool dumped2000 = false, dumped4000 = false;
    bool& dumped = w == 2000 ? dumped2000 : dumped4000;
    for (auto _ : state) {
        VoShowPreviewActionData data(CP_Point(200, 200), picture);
        s.Post(3, &data);
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (!dumped) {
            dumped = true;
            DumpRaw(*picture, w, h);
            DumpShown(s, "tip_preview_" + std::to_string(w) + ".png");
        }
        s.Post(4, nullptr);
        s.Post(2, nullptr);
        state.ResumeTiming();
    }
    SetParallelThreads(0);
}

// Argument: 1 a short tip, 2 a long one that wraps. One iteration is the ('TTIP', 1) post and the
// window's compose of the tip.
void TextTip(benchmark::State& state) {
    Scene& s = TheScene();
    const int32_t kind = int32_t(state.range(0));
    const VoString text = kind == 1 ? VoString("Zoom")
                                    : VoString(
                                          "Zoom: The magnification the picture is shown at. Drag the "
                                          "slider or type a percentage; the view keeps the point under "
                                          "the pointer where it was.");
    static bool dumped[3] = {};
    for (auto _ : state) {
        VoToolTipActionData data(text, CP_Point(400, 300), kind);
        s.Post(1, &data);
        s.window->Refresh(true);
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (!dumped[kind]) {
            dumped[kind] = true;
            DumpShown(s, kind == 1 ? "tip_short.png" : "tip_long.png");
        }
        s.Post(2, nullptr);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(TipPreview)
    ->Args({2000, 2000, 1})
    ->Args({2000, 2000, 0})
    ->Args({4000, 3000, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TextTip)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The chips test panel (tests/ui/data/ChipsPanel.iqu) on the display with one tip: VO_TIP_KIND "short"
// (beside the first chip), "long" (beside the picker button) or "preview" (a layer preview); then the
// loop runs for the given seconds.
int ShowPanel(int seconds) {
    os::StartDisplay();
    StartPlatformOnce();
    VoStringTable& strings = VoGlobals::Get()->GetStringTable();
    strings.Add(Code("kCHP"), "Colour chips");
    strings.Add(Code("kSWT"), "Swatches");
    strings.Add(Code("kPCK"), "Pick a colour");
    VoSmartPtr<VoView> root(LoadSourceInterfaceView(".\\tests\\ui\\data\\ChipsPanel.iqu"));
    VoSmartPtr<VOAppWindow> window;
    window = dynamic_cast<VOAppWindow*>(root.Get());
    if (!window) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    const PxRgba64 colours[] = {{65535, 42000, 9000, 65535},  {12000, 30000, 60000, 65535},
                                {40000, 58000, 20000, 65535}, {65535, 65535, 65535, 65535},
                                {52000, 8000, 8000, 65535},   {8000, 8000, 8000, 65535},
                                {30000, 30000, 30000, 65535}, {65535, 60000, 30000, 65535}};
    int i = 0;
    for (const char* id : {"CHP0", "CHP1", "CHP2", "SWT0", "SWT1", "SWT2", "SWT3", "SWT4"})
        if (auto* chip = dynamic_cast<VoColorChip*>(window->FindSubView(Code(id))))
            chip->SetColor(colours[i++]);
    window->Show(true);
    VoSmartPtr<VoToolTipWin> tip = LoadToolTipWindow();
    if (!tip) {
        std::fprintf(stderr, "cannot read ToolTipWin.iqu from the build folder\n");
        return 1;
    }
    VoToolTipAction action;
    action.SetTarget(tip.Get());
    const char* kindText = std::getenv("VO_TIP_KIND");
    const std::string kind = kindText ? kindText : "short";
    VoImagePtr picture = BenchGradient(400, 300);
    RunDisplayLoop(seconds, [&](int step) {
        if (step != 10) return;
        if (kind == "preview") {
            VoShowPreviewActionData data(CP_Point(170, 30), picture);
            action.Execute(nullptr, tooltip_msg::kShowPreview.type, tooltip_msg::kShowPreview.id, &data);
        } else if (kind == "long") {
            VoToolTipActionData data(
                "Pick a colour: Opens the colour palette on the last colour picked; the "
                "colour you confirm goes to the chosen layer.",
                CP_Point(152, 134), 2);
            action.Execute(nullptr, tooltip_msg::kShow.type, tooltip_msg::kShow.id, &data);
        } else {
            VoToolTipActionData data("Light colour", CP_Point(172, 38), 1);
            action.Execute(nullptr, tooltip_msg::kShow.type, tooltip_msg::kShow.id, &data);
        }
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
