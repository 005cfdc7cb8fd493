// The buttons and picture views:
// - press to send: an injected press and release over a push button in a headless window, through the
//   message queue, the window's routing and the action handler, until the receiver has run (target: far
//   inside one 60 Hz frame, 16.7 ms);
// - drawing a 2000 x 2000 and a 12-megapixel picture into 150 x 150 and 400 x 300 picture views, both
//   kinds, on one thread and on all; bench/compare_imageview_vips.sh sets them beside "vips thumbnail" of
//   the same pixels (VO_BENCH_DUMP_DIR receives them as raw RGBA).
//
// The run writes ui_buttons_imageviews.png into the working folder: the four views side by side, for a
// person to look at. With --show-panel SECONDS it instead opens tests/ui/data/ButtonsPanel.iqu on the
// display (bench/screenshot_buttons.sh photographs it under xvfb-run).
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
#include "core/streaming/VoParserText.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplayInput.h"
#include "os/DisplaySdl.h"
#include "os/PathMapping.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/buttons/VoImageCtrl.h"
#include "ui/controls/buttons/VoImageFrames.h"
#include "ui/windows/VOMainWindow.h"

namespace {

using namespace ui_bench;

void Ready() {
    StartPlatformOnce();
}

struct Counter : VoAction {
    VO_CLASS_NAME("BenchCounter")
    void Execute(void*, VoID, int32_t, VoActionData*) override { ++count; }
    int64_t count = 0;
};

void PressToSend(benchmark::State& state) {
    Ready();
    os::testing::FreezeTickCount(true);
    VoSmartPtr<VOMainWindow> window = ReadFromText<VOMainWindow>(
        "{ Pos(0,0) Size(200,100) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { VoActionCtrl { "
        "Pos(10,10) Size(80,24) ActionType(BNCH) ActionID(1) DrawType(2) Skin(" +
        std::string(
            "BNC0,BNT0,BNB0,BNL0,BNR0,BNTL,BNTR,BNBL,BNBR) OverSkin(BOC0,BOT0,BOB0,BOL0,BOR0,BOTL,BOTR,"
            "BOBL,BOBR) DownSkin(BDC0,BDT0,BDB0,BDL0,BDR0,BDTL,BDTR,BDBL,BDBR) } } }"));
    window->Show(true);
    os::testing::PumpMessages();
    auto* counter = new Counter();
    constexpr VoFilePair kClick(FourCC("BNCH"), 1);  // the button's, as its interface text gives it
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(counter), counter, kClick);
    const os::HWND hwnd = window->GetFrameWindow();
    for (auto _ : state) {
        os::input::MouseButton(hwnd, 40, 20, os::input::Button::Left, true);
        os::input::MouseButton(hwnd, 40, 20, os::input::Button::Left, false);
        os::testing::PumpMessages();
        state.PauseTiming();
        os::testing::AdvanceTickCount(1000);  // never a double click
        state.ResumeTiming();
    }
    if (counter->count != state.iterations()) state.SkipWithError("a click did not send");
    VoActionHandler::Get().RemoveRecipient(counter, kClick);
    window->Hide(false);
    os::testing::FreezeTickCount(false);
}
BENCHMARK(PressToSend)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A seeded gradient with noise, opaque but for a transparent band, so both views' treatment shows.
VoSmartPtr<VoImage> Picture(int32_t w, int32_t h, const char* dumpName) {
    VoSmartPtr<VoTypedImageRgbaBytes> image(new VoTypedImageRgbaBytes(w, h));
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    std::vector<uint8_t> raw;
    if (dir) raw.reserve(size_t(w) * h * 4);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint8_t n = uint8_t(seed >> 28);
            const bool band = y > h * 2 / 5 && y < h / 2;
            const PxRgbaBytes p(uint8_t(255 * x / w), uint8_t(90 + 120 * y / h + n),
                                uint8_t(255 - 255 * x / w), band ? 0 : 255);
            image->StorePixel(x, y, p);
            if (dir) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    if (dir) {
        const std::string path = std::string(dir) + "/" + dumpName;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(raw.data(), 1, raw.size(), f);
            std::fclose(f);
        }
    }
    return VoSmartPtr<VoImage>(image.Detach());
}

VoImage* Source(int index) {
    static VoSmartPtr<VoImage> pictures[2] = {Picture(2000, 2000, "p2000.raw"),
                                              Picture(4000, 3000, "p12mp.raw")};
    return pictures[index].Get();
}

template <class V>
VoSmartPtr<V> PictureView(int16_t w, int16_t h, VoImage* picture) {
    VoSmartPtr<V> view =
        ReadFromText<V>("{ Size(" + std::to_string(w) + "," + std::to_string(h) +
                        ") DrawType(2) Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) }");
    VoSmartPtr<VoImage> held;
    held = picture;
    view->SetImage(held);
    return view;
}

// Arguments: picture (0: 2000 x 2000, 1: 4000 x 3000), view width, height, threads (0 = every core).
template <class V>
void DrawPicture(benchmark::State& state) {
    Ready();
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    VoSmartPtr<V> view =
        PictureView<V>(int16_t(state.range(1)), int16_t(state.range(2)), Source(int(state.range(0))));
    for (auto _ : state) {
        view->Redraw();
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
void ImageCtrlDraw(benchmark::State& state) {
    DrawPicture<VoImageCtrl>(state);
}
void ImageViewDraw(benchmark::State& state) {
    DrawPicture<VoImageView>(state);
}
void PictureArgs(benchmark::internal::Benchmark* b) {
    for (int picture : {0, 1})
        for (auto [w, h] : {std::pair{150, 150}, {400, 300}})
            for (int threads : {1, 0})
                b->Args({picture, w, h, threads});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(ImageCtrlDraw)->Apply(PictureArgs);
BENCHMARK(ImageViewDraw)->Apply(PictureArgs);

// The four views side by side over a grey backdrop.
void WriteViewsPng() {
    Ready();
    VoSmartPtr<VoImage> sheet(new VoTypedImageRgbaBytes(2 * 150 + 2 * 400 + 50, 320));
    sheet->Fill(PxRgba64(0x5000, 0x5200, 0x5600, 0xFFFF));
    int32_t x = 10;
    auto place = [&](VoView& view) {
        view.Redraw();
        const VoImage* image = view.GetOffscreen();
        sheet->CompositeRectFrom(image, VoRect(0, 0, image->GetWidth() - 1, image->GetHeight() - 1),
                                 VoPoint(x, 10), 1.0f);
        x += image->GetWidth() + 10;
    };
    VoSmartPtr<VoImageCtrl> a = PictureView<VoImageCtrl>(150, 150, Source(0));
    VoSmartPtr<VoImageView> b = PictureView<VoImageView>(150, 150, Source(0));
    VoSmartPtr<VoImageCtrl> c = PictureView<VoImageCtrl>(400, 300, Source(1));
    VoSmartPtr<VoImageView> d = PictureView<VoImageView>(400, 300, Source(1));
    place(*a);
    place(*b);
    place(*c);
    place(*d);
    WritePng(*sheet, "ui_buttons_imageviews.png");
    std::fprintf(stderr, "wrote ui_buttons_imageviews.png\n");
}

// The test panel on the display: labels from the string table, pictures in the frames and views, one
// frame selected, the pointer over the third check box; then the loop runs for the given seconds.
int ShowPanel(int seconds) {
    os::StartDisplay();
    LoadInstalledSettings();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    new CP_Application();
    VoStringTable& strings = VoGlobals::Get()->GetStringTable();
    const std::pair<const char*, const char*> texts[] = {
        {"bPSH", "Push"},        {"bNOC", "No capture"},
        {"bDWN", "On press"},    {"bDUP", "Down / up"},
        {"bDAC", "Two pairs"},   {"bSTR", "Label"},
        {"bPAI", "String pair"}, {"bOPN", "Open image..."},
        {"bPLN", "Plain"},       {"bPAS", "To parent"},
        {"cON ", "On"},          {"cOFF", "Off"},
        {"cHVN", "Hovered on"},  {"cHVF", "Stays on"},
        {"rSOF", "Soft"},        {"rHRD", "Hard"},
        {"rSPT", "Spot"},        {"lURL", "example.org/help"},
        {"fDAW", "Dawn"},        {"fNOO", "Noon"},
        {"fDUS", "Dusk"}};
    for (const auto& [id, text] : texts)
        strings.Add(Code(id), text);
    VoSmartPtr<VoView> root(LoadSourceInterfaceView(".\\tests\\ui\\data\\ButtonsPanel.iqu"));
    auto* window = dynamic_cast<VOMainWindow*>(root.Get());
    if (!window) {
        std::fprintf(stderr, "the panel could not be read\n");
        return 1;
    }
    VoSmartPtr<VoImage> small = Picture(300, 200, "unused.raw");
    for (const char* id : {"FRM0", "FRM1", "FRM2"})
        if (auto* frame = window->FindSubView(Code(id)))
            if (auto* view = dynamic_cast<VoImageView*>(frame->FindSubView(Code("IMGV"))))
                view->SetImage(small);
    for (const char* id : {"ICTL", "IVEW"}) {
        VoView* v = window->FindSubView(Code(id));
        if (auto* c = dynamic_cast<VoImageCtrl*>(v)) c->SetImage(small);
        if (auto* c = dynamic_cast<VoImageView*>(v)) c->SetImage(small);
    }
    window->Show(true);
    if (auto* strip = dynamic_cast<VoImageFrames*>(window->FindSubView(Code("STRP"))))
        strip->SelectFrame(strip->Frames()[1].Get());
    window->VoView::Refresh(true);
    window->InvalidateAll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int step = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The pointer rests over the third check box (panel x 280, y 105).
        if (step++ == 20) os::input::MouseMove(window->GetFrameWindow(), 290, 105);
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel, WriteViewsPng);
}
