// The browser's views over the authored row and item files: one opening of the path tree at a folder of
// 1,000 subfolders, each holding one (the probe reads every subfolder once); the image list's first
// listing of 100 JPEGs of 4000 x 3000 without thumbnails (each decoded, fitted and written as ".thm"),
// at one thread and at all threads, and its second listing, which reads only the thumbnails.
// Pictures and folders are made once in BROWSER_BENCH_DIR (default a folder under /tmp); the first
// listing's thumbnails are deleted before each run, outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "app/browser/VoFileTreeWithPath.h"
#include "app/browser/VoKelImageList.h"
#include "app/messages/AppMessages.h"
#include "bench/UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringTripActionData.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "effects/messages/EffectMessages.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplaySdl.h"
#include "os/PathMapping.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/windows/VOMainWindow.h"

namespace fs = std::filesystem;

namespace {

fs::path WorkFolder() {
    const char* dir = std::getenv("BROWSER_BENCH_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "orvelle-browser-bench";
}

std::string Internal(const fs::path& p) {
    return os::FromNativePath(p.string());
}

// 1,000 folders "f0000".."f0999", each with one folder "inner".
fs::path ManyFolders() {
    const fs::path root = WorkFolder() / "folders";
    if (!fs::exists(root / "f0999" / "inner"))
        for (int i = 0; i < 1000; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%04d", i);
            fs::create_directories(root / name / "inner");
        }
    return root;
}

// 100 copies of one 4000 x 3000 JPEG of a smooth gradient.
fs::path ManyPictures() {
    const fs::path root = WorkFolder() / "pictures";
    if (fs::exists(root / "p099.jpg")) return root;
    fs::create_directories(root);
    VoTypedImage<PxRgbaBytes> picture(4000, 3000);
    for (int32_t y = 0; y < 3000; ++y)
        for (int32_t x = 0; x < 4000; ++x) {
            const PxRgbaBytes p(uint8_t(x * 255 / 3999), uint8_t(y * 255 / 2999), uint8_t((x + y) % 256),
                                255);
            picture.SetPixelRgbaBytes(&p, x, y);
        }
    VoMemoryStream stream;
    stream.Open();
    VoEncodeJpeg(stream, picture, 90, true);
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d.jpg", i);
        FILE* f = std::fopen((root / name).c_str(), "wb");
        std::fwrite(stream.Data(), 1, stream.GetLength(), f);
        std::fclose(f);
    }
    return root;
}

void RemoveThumbnails(const fs::path& root) {
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().extension() == ".thm") fs::remove(e.path());
}

void BM_PathTreeOpensAFolderOfAThousand(benchmark::State& state) {
    ui_bench::LoadInstalledSettings();
    const fs::path root = ManyFolders();
    VoSmartPtr<VoView> parent(new VoView(nullptr, CP_Rect(0, 0, 300, 400)));
    VoSmartPtr<VoFileTreeWithPath> tree(new VoFileTreeWithPath());
    parent->AddSubView(tree, false);
    // The start path is relative to the base folder: the work folder stands in for it, with the row file.
    fs::create_directories(WorkFolder() / "styles" / "kel");
    fs::copy_file(fs::path(ORVELLE_SOURCE_ROOT) / "styles" / "kel" / "KelTreeItem.iqu",
                  WorkFolder() / "styles" / "kel" / "KelTreeItem.iqu", fs::copy_options::overwrite_existing);
    VoGlobals::Get()->GetBaseFolder() = Internal(WorkFolder()) + "\\";
    VoSmartPtr<VoStringActionData> start(new VoStringActionData(".\\folders"));
    size_t rows = 0;
    for (auto _ : state) {
        tree->ApplyActionData(0, 1201, nullptr);
        tree->ApplyActionData(0, 4, start.Get());
        rows = tree->TopRows().empty() ? 0 : tree->TopRows().front()->Children().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != 1000) state.SkipWithError("the folder did not open");
}
BENCHMARK(BM_PathTreeOpensAFolderOfAThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

struct ListBench {
    VoSmartPtr<VoView> parent;
    VoSmartPtr<VoKelImageList> list;
    VoKelSendList files;
};

ListBench MakeList(const fs::path& root) {
    ui_bench::LoadInstalledSettings();
    ListBench b;
    b.parent = VoSmartPtr<VoView>(new VoView(nullptr, CP_Rect(0, 0, 900, 600)));
    b.list = ui_bench::ReadFromText<VoKelImageList>(
        "{ Size(10,10) ImageItemPath(\".\\\\styles\\\\kel\\\\KelImageItem.iqu\") }");
    b.parent->AddSubView(b.list, false);
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d.jpg", i);
        b.files.emplace_back(CP_FileSpec(Internal(root / name)), name, false);
    }
    return b;
}

void Take(ListBench& b) {
    VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&b.files));
    b.list->ApplyActionData(0, 3, data.Get());
}

void BM_ImageListFirstListing(benchmark::State& state) {
    const fs::path root = ManyPictures();
    ListBench b = MakeList(root);
    const int32_t saved = ParallelThreads();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        RemoveThumbnails(root);
        state.ResumeTiming();
        Take(b);
    }
    SetParallelThreads(saved);
    state.counters["s_per_item"] =
        benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImageListFirstListing)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ImageListSecondListing(benchmark::State& state) {
    const fs::path root = ManyPictures();
    ListBench b = MakeList(root);
    Take(b);  // writes the thumbnails
    for (auto _ : state)
        Take(b);
}
BENCHMARK(BM_ImageListSecondListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A picture for the test window: a seeded mix of a sky gradient, a sun disc and rolling hills.
void WriteScenePng(const fs::path& path, uint32_t seed, int32_t w, int32_t h) {
    uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    const float top[3] = {40 + 120 * next(), 60 + 120 * next(), 120 + 130 * next()};
    const float low[3] = {200 + 55 * next(), 120 + 100 * next(), 60 + 120 * next()};
    const float ground[3] = {20 + 60 * next(), 60 + 90 * next(), 20 + 50 * next()};
    const float sunX = w * (0.2f + 0.6f * next()), sunY = h * (0.15f + 0.3f * next()), sunR = h * 0.08f;
    const float phase = 6.28f * next(), hill = 0.62f + 0.12f * next();
    VoTypedImage<PxRgbaBytes> picture(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(h);
            float c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = top[i] + (low[i] - top[i]) * t;
            const float dx = x - sunX, dy = y - sunY;
            if (dx * dx + dy * dy < sunR * sunR)
                for (float& v : c)
                    v = 0.3f * v + 0.7f * 255.0f;
            const float ridge = h * (hill + 0.06f * std::sin(phase + 7.0f * x / w) +
                                     0.03f * std::sin(3.0f * phase + 19.0f * x / w));
            if (y > ridge)
                for (int i = 0; i < 3; ++i)
                    c[i] = ground[i] * (1.0f - 0.4f * (y - ridge) / h);
            const PxRgbaBytes p(uint8_t(std::min(255.0f, c[0])), uint8_t(std::min(255.0f, c[1])),
                                uint8_t(std::min(255.0f, c[2])), 255);
            picture.SetPixelRgbaBytes(&p, x, y);
        }
    ui_bench::WritePng(picture, path.string());
}

// The three views bound to one another in a window of their own, over a folder of generated pictures:
// the path tree opened at it with "Skies\dusk.png" as the second path, so Skies is selected, its files
// listed and dusk.png chosen in the grid.
int ShowPanel(int seconds) {
    os::StartDisplay();
    ui_bench::LoadInstalledSettings();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    new CP_Application();
    // The path tree opens at a folder below the base folder (the build folder).
    std::string build;
    os::ToNativePath(ui_bench::BuildFolder(), build);
    const fs::path root = fs::path(build) / "browser-shot" / "Pictures";
    fs::remove_all(root);
    for (const char* folder : {"Skies", "Water/Lakes", "Water/Rivers", "Textures"})
        fs::create_directories(root / folder);
    const char* skies[] = {"dawn.png", "dusk.png",  "noon.png", "storm.png",
                           "haze.png", "night.png", "fog.png"};
    uint32_t seed = 7;
    for (const char* name : skies)
        WriteScenePng(root / "Skies" / name, seed++, 480, 320);
    WriteScenePng(root / "Skies" / "panorama.png", seed++, 900, 300);
    FILE* broken = std::fopen((root / "Skies" / "broken.png").c_str(), "wb");
    std::fputs("\x89PNG damaged", broken);
    std::fclose(broken);
    FILE* preset = std::fopen((root / "Skies" / "Warm light.iqp").c_str(), "wb");
    std::fputs("IQUI \"preset\" Version(1.31)\nEND\n", preset);
    std::fclose(preset);
    FILE* note = std::fopen((root / "Skies" / "readme.txt").c_str(), "wb");
    std::fputs("not listed", note);
    std::fclose(note);
    WriteScenePng(root / "lake.png", seed++, 400, 300);
    VoSmartPtr<VoView> window(ui_bench::LoadSourceInterfaceView(".\\tests\\app\\data\\BrowserViews.iqu"));
    auto* main = dynamic_cast<VOMainWindow*>(window.Get());
    if (!main) {
        std::fprintf(stderr, "the window could not be read\n");
        return 1;
    }
    main->Show(true);
    VoSmartPtr<VoStringTripActionData> start(
        new VoStringTripActionData(".\\browser-shot\\Pictures", "Skies\\dusk.png", VoString()));
    VoSmartPtr<VoStringActionData> select(new VoStringActionData("Skies\\dusk.png"));
    VoActionHandler::Get().SendAction(kel_msg::kSelectName, select.Get());
    VoActionHandler::Get().SendAction(browser_msg::kTreeRoot, start.Get());
    main->VoView::SetActive(true);
    main->VoView::Refresh(true);
    main->InvalidateAll();
    ui_bench::PumpMessagesFor(seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ui_bench::RunPanelBenchMain(argc, argv, ShowPanel);
}
