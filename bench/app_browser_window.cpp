// The browser window opened on a folder of 300 effect presets that have their thumbnails beside them:
// the window read from its shipped file, handed over, opened on the presets of one effect, the tree
// listing the folder into the file list and the thumbnail grid, up to the first full paint of the window.
// One thread and all threads. The presets and thumbnails (seeded 160 x 120 JPEGs) are made once in
// "browser-window-bench" below the build folder, the program's base folder, whose relative paths the
// browser's folder preferences hold.
// --show-panel N shows the window for a person to look at (bench/screenshot_browser_window.sh): opened by
// a start item on a folder of category sub-folders with generated pictures, one of them chosen, and a
// history of four earlier choices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/browser/VoCatalogHistory.h"
#include "app/browser/VoKelImageList.h"
#include "app/browser/VoKelTreeDialogContainer.h"
#include "app/messages/AppMessages.h"
#include "bench/UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/idle/VoIdleList.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoSettingsRecords.h"
#include "effects/messages/EffectMessages.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplaySdl.h"
#include "os/PathMapping.h"
#include "ui/windows/VOMainWindow.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPresets = 300;

void SetPath(VoID code, const VoString& path) {
    VoSmartPtr<VoStreamable> preference(new VoPathPreference(path));
    VoGlobals::Get()->SetPreference(code, preference.Get());
}

// Below the build folder, the program's base folder: the browser's folders are paths relative to it.
constexpr const char* kWorkName = "browser-window-bench";

fs::path WorkFolder() {
    std::string build;
    os::ToNativePath(ui_bench::BuildFolder(), build);
    return fs::path(build) / kWorkName;
}

// The base-relative path of a folder below the work folder.
VoString Relative(const std::string& below) {
    std::string out = std::string(".\\") + kWorkName + (below.empty() ? "" : "\\" + below);
    return out;
}

// "Effect Presets/Bench/p000.iqp" .. "p299.iqp", each with a "pNNN.thm" JPEG beside it.
fs::path Presets() {
    const fs::path folder = WorkFolder() / "Effect Presets" / "Bench";
    if (fs::exists(folder / "p299.thm")) return folder.parent_path();
    fs::create_directories(folder);
    for (int i = 0; i < kPresets; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d", i);
        FILE* f = std::fopen((folder / (std::string(name) + ".iqp")).c_str(), "wb");
        std::fprintf(f,
                     "IQUI \"Effect Preset\" Version(1.31)\nVoEffectHaze\n{\n\tName(Haze) "
                     "LayerOpacity(0.%d)\n}\nEND\n",
                     i % 10);
        std::fclose(f);
        VoTypedImage<PxRgbaBytes> picture(160, 120);
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 160; ++x) {
                const PxRgbaBytes p(uint8_t((x * 3 + i * 7) % 256), uint8_t((y * 5 + i * 11) % 256),
                                    uint8_t((x + y + i) % 256), 255);
                picture.SetPixelRgbaBytes(&p, x, y);
            }
        VoMemoryStream stream;
        stream.Open();
        VoEncodeJpeg(stream, picture, 85, true);
        FILE* t = std::fopen((folder / (std::string(name) + ".thm")).c_str(), "wb");
        std::fwrite(stream.Data(), 1, stream.GetLength(), t);
        std::fclose(t);
    }
    return folder.parent_path();
}

void BM_BrowserOpensOnThreeHundredPresets(benchmark::State& state) {
    ui_bench::StartPlatformOnce();
    const fs::path presets = Presets();
    (void)presets;
    SetPath(FourCC("PrLc"), Relative("Effect Presets"));
    const int32_t saved = ParallelThreads();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    size_t thumbnails = 0;
    for (auto _ : state) {
        VoSmartPtr<VOMainWindow> window(dynamic_cast<VOMainWindow*>(LoadInterfaceRoot(
            ".\\Styles\\TextureBrowser.iqu",
            [](const VoStreamable& o) { return dynamic_cast<const VOMainWindow*>(&o) != nullptr; })));
        if (!window) {
            state.SkipWithError("the window file did not read");
            break;
        }
        VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
        VoActionHandler::Get().SendAction(browser_msg::kWindow, holder.Get());
        VoSmartPtr<VoActionData> open(new VoStringPairActionData("Bench", VoString(), true));
        VoActionHandler::Get().SendAction(browser_msg::kOpenFolder, open.Get());
        window->InvalidateAll();
        os::testing::PumpMessages();
        state.PauseTiming();
        auto* grid = dynamic_cast<VoKelImageList*>(window->FindSubView(FourCC("ILST")));
        thumbnails = grid ? grid->CountSubViews() : 0;
        auto* container = dynamic_cast<VoKelTreeDialogContainer*>(window->FindSubView(FourCC("KTDC")));
        if (container) container->ApplyActionData(0, 1, nullptr);
        window = nullptr;
        VoGlobals::Get()->GetIdleList().Clear();
        state.ResumeTiming();
    }
    SetParallelThreads(saved);
    state.counters["thumbnails"] = static_cast<double>(thumbnails);
    if (thumbnails != kPresets) state.SkipWithError("the grid did not show every preset");
}
BENCHMARK(BM_BrowserOpensOnThreeHundredPresets)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A seeded picture: a two-colour diagonal gradient crossed by soft rings around a random centre.
void WriteRingsPng(const fs::path& path, uint32_t seed, int32_t w, int32_t h) {
    uint32_t state = seed * 747796405u + 2891336453u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    const float a[3] = {255 * next(), 255 * next(), 255 * next()};
    const float b[3] = {255 * next(), 255 * next(), 255 * next()};
    const float cx = w * next(), cy = h * next(), period = 18 + 40 * next();
    VoTypedImage<PxRgbaBytes> picture(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float t = static_cast<float>(x + y) / static_cast<float>(w + h);
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            const float ring = 0.75f + 0.25f * std::cos(d / period * 6.2832f);
            const PxRgbaBytes p(uint8_t((a[0] + (b[0] - a[0]) * t) * ring),
                                uint8_t((a[1] + (b[1] - a[1]) * t) * ring),
                                uint8_t((a[2] + (b[2] - a[2]) * t) * ring), 255);
            picture.SetPixelRgbaBytes(&p, x, y);
        }
    ui_bench::WritePng(picture, path.string());
}

int ShowPanel(int seconds) {
    os::StartDisplay();
    ui_bench::StartPlatformOnce();
    const fs::path root = WorkFolder() / "shot";
    fs::remove_all(root);
    const char* folders[] = {"Textures", "BumpMaps", "EnvironmentMaps", "PaperTextures", "LightCasts"};
    for (const char* f : folders)
        fs::create_directories(root / f);
    const char* textures[] = {"sand.png", "bark.png", "slate.png", "linen.png", "marble.png", "moss.png"};
    uint32_t seed = 3;
    for (const char* t : textures)
        WriteRingsPng(root / "Textures" / t, seed++, 360, 270);
    for (const char* t : {"ripple.png", "pebbles.png", "weave.png", "dents.png"})
        WriteRingsPng(root / "BumpMaps" / t, seed++, 300, 300);
    VoSmartPtr<VoCatalogHistory> history(new VoCatalogHistory());
    for (const char* p :
         {"BumpMaps\\ripple.png", "Textures\\moss.png", "BumpMaps\\weave.png", "Textures\\bark.png"})
        history->AddPath(os::FromNativePath(root.string()) + "\\" + p, kHistoryLimit);
    WriteCatalogFile(os::FromNativePath((root / "history.iqu").string()), *history);
    SetPath(FourCC("MgLc"), Relative("shot"));
    SetPath(FourCC("StrH"), Relative("shot\\history.iqu"));
    VoSmartPtr<VOMainWindow> window(dynamic_cast<VOMainWindow*>(LoadInterfaceRoot(
        ".\\Styles\\TextureBrowser.iqu",
        [](const VoStreamable& o) { return dynamic_cast<const VOMainWindow*>(&o) != nullptr; })));
    if (!window) {
        std::fprintf(stderr, "the window could not be read\n");
        return 1;
    }
    VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
    VoActionHandler::Get().SendAction(browser_msg::kWindow, holder.Get());
    VoSmartPtr<VoStringActionData> select(new VoStringActionData("Textures\\slate.png"));
    VoActionHandler::Get().SendAction(kel_msg::kSelectName, select.Get());
    VoSmartPtr<VoActionData> start(new VoKelTreeStartItemActionData(
        {FourCC("SHOT"), 1}, {FourCC("SHOT"), 2}, {FourCC("SHOT"), 3}, FourCC("MgLc"), {FourCC("SHOT"), 4},
        {FourCC("SHOT"), 5}, 0, "Textures\\slate.png"));
    VoActionHandler::Get().SendAction(browser_msg::kOpenStartItem, start.Get());
    window->VoView::SetActive(true);
    window->VoView::Refresh(true);
    window->InvalidateAll();
    ui_bench::PumpMessagesFor(seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
