// The view toolkit's drawing services: interface text through the canvas (smoothing off, half and full),
// character runs and cached measuring; a nine-slice panel of the default skin at 1280 x 1024; reloading
// 200 tinted 64 x 64 skin tiles and a 1024 x 768 one against decoding them alone; the interface tint of a
// 12-megapixel tile on one thread and on all.
//
// The run reads the installed preferences, skin and font beside the program (the build folder) and writes
// ui_skins_panel.png into the working folder: a test panel with labels at smoothing 0 and 1 and every
// nine-slice set of the default skin, for a person to look at. With VO_BENCH_DUMP_DIR set, the 12-megapixel
// tile is written there as raw R, G, B, A bytes (4000 x 3000) for bench/compare_skin_tint_vips.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/LoadImageFile.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/skins/VoInterfaceTint.h"
#include "ui/skins/VoSkin.h"
#include "ui/skins/VoSkinTiles.h"

#include "UiBenchSupport.h"

namespace {

using namespace ui_bench;

// The raw dump has no header, so whatever reads it must be told this size. The divisors in
// LargeTile fit it too: 3999 / 16 and 2999 / 12 both give 249, which keeps the ramps inside a byte
// before noise is added.
constexpr int32_t kTintWidth = 4000, kTintHeight = 3000;
// The draw, character-run and measuring benchmarks share this label, so their times can be set
// side by side.
const char* kLabel = "Brightness: 100%";
const PxRgba64 kTextColour(58000, 58500, 59500, 65535);

// Builds the tint by parsing preference text from memory, with no settings file involved. The
// const_cast is there because the stream takes a pointer to non-const bytes. The caller receives a
// raw pointer and has to hold it; Tiles puts it in a smart pointer.
VoColorAdjustmentObj* TintPreference() {
    const std::string text = "'' 0 Hue(0.08) '' '' Sat(0.9) '' '' Lum(0.02) '' '' Select{0,0,0}";
    VoMemoryStream stream(reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())),
                          static_cast<uint32_t>(text.size()), false);
    stream.Open();
    UseTextEncoding(stream);
    auto* tint = new VoColorAdjustmentObj();
    tint->ReadFrom(stream);
    return tint;
}

// The skin's sets drawn as a person would meet them, with labels at smoothing 0 and 1.
void WritePanel() {
    VoTypedImageRgbaBytes image(860, 560);
    VoSkinTiles background = VoSkinTiles::ConstructWithID(FourCC("BKG0"));
    // A null rectangle fills the whole image. The background goes down first because most later
    // tiles are blended over what is already there.
    background.Draw(&image, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    VOCanvas canvas(&image, nullptr);
    VoTextStyle text, small, title;
    small.size = 9.0f;
    title.size = 11.0f;
    title.faceFlags = VoTextStyle::kBold;
    const PxRgba64 dim(40000, 41000, 43000, 65535), accent(30000, 42000, 60000, 65535);

    VoRect panel(16, 16, 420, 300);
    Set("PN").Draw(&image, &panel, 1.0f, VoSkinTiles::kCopy, nullptr);
    canvas.DrawText(panel, "Glow  (panel, labels smoothed)", VoPoint(30, 26), kTextColour, title, 1.0f);
    const char* rows[] = {"Brightness: 100%", "Radius: 42 px", "Softness: 0.35", "Colour shift: 12"};
    // Even rows are smoothed and odd rows are not, and the text in the field names the setting its
    // row uses. The same i % 2 test picks all three, so they must change together.
    for (int i = 0; i < 4; ++i) {
        const int32_t y = 58 + i * 30;
        canvas.DrawText(panel, rows[i], VoPoint(32, y), kTextColour, text, i % 2 ? 0.0f : 1.0f);
        VoRect field(230, y - 3, 400, y + 19);
        Set("SK").Draw(&image, &field, 1.0f, VoSkinTiles::kBlend, nullptr);
        // The text follows its field, which would otherwise be painted over it.
        canvas.DrawText(field, i % 2 ? "smoothing 0" : "smoothing 1", VoPoint(240, y), dim, small,
                        i % 2 ? 0.0f : 1.0f);
    }
    const char* sets[] = {"BN", "BO", "BD"};
    const char* names[] = {"Normal", "Over", "Pressed"};
    for (int i = 0; i < 3; ++i) {
        VoRect button(32 + i * 128, 190, 32 + i * 128 + 112, 216);
        Set(sets[i]).Draw(&image, &button, 1.0f, VoSkinTiles::kBlend, nullptr);
        const int32_t w = canvas.TextWidth(names[i], text);
        // Centres the caption in the 112-pixel button: a 40-pixel word starts (112 - 40) / 2 = 36
        // pixels from the left edge.
        canvas.DrawText(button, names[i], VoPoint(button.left + (112 - w) / 2, 195), kTextColour, text, 1.0f);
    }
    VoRect sep(32, 236, 400, 237);
    VoSkinTiles::ConstructWithID(FourCC("SEPH")).Draw(&image, &sep, 1.0f, VoSkinTiles::kBlend, nullptr);
    canvas.DrawText(panel, "Sunken fields, buttons normal / over / pressed", VoPoint(32, 250), dim, small,
                    1.0f);
    VoRect wide(32, 266, 400, 290);
    Set("BN").Draw(&image, &wide, 1.0f, VoSkinTiles::kBlend, nullptr);
    canvas.DrawText(wide, "A long button stretches its centre", VoPoint(110, 270), kTextColour, text, 1.0f);

    // A menu with a highlighted item.
    VoRect menu(440, 16, 640, 180);
    Set("MN").Draw(&image, &menu, 1.0f, VoSkinTiles::kBlend, nullptr);
    const char* items[] = {"New Layer", "Light Caster", "Lens Flare", "Rainbow", "Mist and Haze"};
    for (int i = 0; i < 5; ++i) {
        const int32_t y = 24 + i * 30;
        // The third row, at y = 84, gets the highlight, drawn before its text so that the white
        // caption stays on top.
        if (i == 2) {
            VoRect hi(446, y, 634, y + 24);
            Set("MI").Draw(&image, &hi, 1.0f, VoSkinTiles::kBlend, nullptr);
        }
        canvas.DrawText(menu, items[i], VoPoint(460, y + 4),
                        i == 2 ? PxRgba64(65535, 65535, 65535, 65535) : kTextColour, text, 1.0f);
    }
    // A dialog with the three message icons.
    VoRect dialog(440, 200, 844, 420);
    Set("DG").Draw(&image, &dialog, 1.0f, VoSkinTiles::kBlend, nullptr);
    canvas.DrawText(dialog, "Messages (dialog)", VoPoint(456, 206), kTextColour, title, 1.0f);
    const char* icons[] = {"ICIN", "ICWA", "ICER"};
    const char* messages[] = {"The effect was applied.", "The picture is very large.",
                              "The file cannot be read."};
    for (int i = 0; i < 3; ++i) {
        const int32_t y = 244 + i * 44;
        VoRect at(460, y, 491, y + 31);
        // Packs four characters into one ID with the first in the top byte, so "ICIN" becomes
        // 0x4943494E. Each goes through uint8_t first so that a negative char can't spread sign
        // bits over the others.
        const VoID id = (VoID(uint8_t(icons[i][0])) << 24) | (VoID(uint8_t(icons[i][1])) << 16) |
                        (VoID(uint8_t(icons[i][2])) << 8) | uint8_t(icons[i][3]);
        VoSkinTiles::ConstructWithID(id).Draw(&image, &at, 1.0f, VoSkinTiles::kBlend, nullptr);
        canvas.DrawText(dialog, messages[i], VoPoint(504, y + 7), kTextColour, text, 1.0f);
    }
    VoRect ok(740, 380, 830, 406);
    Set("BN").Draw(&image, &ok, 1.0f, VoSkinTiles::kBlend, nullptr);
    canvas.DrawText(ok, "OK", VoPoint(774, 385), kTextColour, text, 1.0f);

    // Every set at a few sizes, with the click mask and the cursors.
    const char* all[] = {"PN", "SK", "BN", "BO", "BD", "MN", "MI", "DG", "KB"};
    // The count is written out and must match the list above. Nine columns 92 pixels apart end at
    // 16 + 8 * 92 + 80 = 832, inside the 860-pixel image; a tenth would run past the right edge.
    for (int i = 0; i < 9; ++i) {
        const int32_t x = 16 + i * 92;
        // One wide, one tall and one small rectangle per set, to show how the corners hold and the
        // edges stretch in each direction.
        VoRect small1(x, 440, x + 80, 470), tall(x, 478, x + 40, 544), tiny(x + 48, 478, x + 80, 494);
        for (const VoRect& r : {small1, tall, tiny})
            Set(all[i]).Draw(&image, &r, 1.0f, VoSkinTiles::kBlend, nullptr);
        canvas.DrawText(small1, all[i], VoPoint(x + 32, 448), accent, small, 1.0f);
    }
    VoRect hair(812, 500, 843, 531), arrow(776, 500, 807, 531);
    VoSkinTiles::ConstructWithID(FourCC("HAIR")).Draw(&image, &hair, 1.0f, VoSkinTiles::kBlend, nullptr);
    VoSkinTiles::ConstructWithID(FourCC("CURS")).Draw(&image, &arrow, 1.0f, VoSkinTiles::kBlend, nullptr);
    WritePng(image, "ui_skins_panel.png");
    std::fprintf(stderr, "wrote ui_skins_panel.png\n");
}

// The settings have to be loaded before the panel is drawn, since the panel uses the installed
// skin and font.
struct Setup {
    Setup() {
        LoadInstalledSettings();
        WritePanel();
    }
};

// The local static makes the setup run once, in the first benchmark that asks for it. Each
// benchmark calls this, directly or through Tiles, before its timed loop, so loading and writing
// the panel are not measured.
void Ready() {
    static Setup setup;
}

// Shared body of the three smoothing benchmarks. The target is not cleared between iterations, so
// from the second one on the label is drawn over its own earlier pixels.
void DrawLabel(benchmark::State& state, float antiAlias) {
    Ready();
    VoTypedImageRgbaBytes target(200, 30);
    VOCanvas canvas(&target, nullptr);
    const VoRect clip = target.GetBounds();
    for (auto _ : state) {
        canvas.DrawText(clip, kLabel, VoPoint(2, 4), kTextColour, VoTextStyle(), antiAlias);
        // Makes the compiler treat the pixels as observed, so the drawing can't be dropped as
        // unused work.
        benchmark::ClobberMemory();
    }
}
void DrawTextSharp(benchmark::State& state) {
    DrawLabel(state, 0.0f);
}
void DrawTextHalf(benchmark::State& state) {
    DrawLabel(state, 0.5f);
}
void DrawTextSmooth(benchmark::State& state) {
    DrawLabel(state, 1.0f);
}
BENCHMARK(DrawTextSharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawTextHalf)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawTextSmooth)->Unit(benchmark::kMicrosecond);

void DrawTextRun(benchmark::State& state) {
    Ready();
    VoTypedImageRgbaBytes target(200, 30);
    VOCanvas canvas(&target, nullptr);
    for (auto _ : state) {
        canvas.DrawTextRun(target.GetBounds(), kLabel, VoPoint(2, 4), kTextColour, VoTextStyle(), 1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawTextRun)->Unit(benchmark::kMicrosecond);

void MeasureTextCached(benchmark::State& state) {
    Ready();
    // Measuring needs no pixels, so the canvas has no image.
    VOCanvas canvas(nullptr, nullptr);
    // Measures once outside the loop so that the timed calls find the result already cached.
    canvas.MeasureText(kLabel, VoTextStyle());
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.MeasureText(kLabel, VoTextStyle()));
}
BENCHMARK(MeasureTextCached)->Unit(benchmark::kMicrosecond);

void NineSlicePanel(benchmark::State& state) {
    Ready();
    VoTypedImageRgbaBytes target(1280, 1024);
    VoSkinTiles panel = Set("PN");
    for (auto _ : state) {
        panel.Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
        benchmark::ClobberMemory();
    }
    // Items are pixels: 1280 * 1024 = 1,310,720 for each iteration.
    state.SetItemsProcessed(state.iterations() * 1280 * 1024);
}
BENCHMARK(NineSlicePanel)->Unit(benchmark::kMillisecond);

// A skin of 200 tinted 64 x 64 tiles and one 1024 x 768 tile, written once into a temporary folder.
struct TintSkin {
    std::string native;
    VoSkin skin;
    TintSkin() {
        // Skin paths are relative to the program's folder.
        std::string folder;
        os::ToNativePath(BuildFolder() + "bench_skin_tiles", folder);
        native = folder;
        // The quotes keep a folder name with spaces as one shell argument, and -p accepts a folder
        // left from an earlier run.
        std::system(("mkdir -p '" + native + "'").c_str());
        // Writes tile i as a PNG and adds its entry to the skin. The index shifts the red pattern,
        // which repeats every 90 steps, so tiles 0 and 90 have the same pixels but separate files
        // and IDs.
        auto tile = [&](int i, int32_t w, int32_t h) {
            VoTypedImageRgbaBytes image(w, h);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    image.StorePixel(x, y,
                                     PxRgbaBytes(uint8_t(40 + (x * 3 + i) % 90), uint8_t(50 + y % 70),
                                                 uint8_t(60 + (x ^ y) % 60), 255));
            const std::string name = "t" + std::to_string(i) + ".png";
            WritePng(image, native + "/" + name);
            VoSkinEntry entry(VoID(0x54000000u + i));
            // The file was written through the native path, while the entry names it relative to
            // the program's folder. The folder name here must stay the same as the one given to
            // ToNativePath.
            entry.SetName(".\\bench_skin_tiles\\" + name);
            entry.SetTint(true);
            skin.Append(entry.GetTileID(), entry);
        };
        for (int i = 0; i < 200; ++i)
            tile(i, 64, 64);
        tile(200, 1024, 768);
    }
    // Runs at program exit, as the object is a static in Tiles. The bound includes 200, the large
    // tile, and the files go first because a folder can only be removed once it is empty.
    ~TintSkin() {
        for (int i = 0; i <= 200; ++i)
            std::remove((native + "/t" + std::to_string(i) + ".png").c_str());
        std::remove(native.c_str());
    }
    // Sets the tint flag on each entry, discards the images held and then asks for all 201 again.
    // The flags, the drop and the new stamp all come before the first GetImage, so each image is
    // fetched under the new setting.
    void Reload(bool tinted) {
        for (auto& [id, entry] : skin.Entries())
            entry.SetTint(tinted);
        skin.DropImages();
        BumpSkinStamp();
        for (auto& [id, entry] : skin.Entries())
            benchmark::DoNotOptimize(entry.GetImage().Get());
    }
};

// Ready comes first, so the settings are loaded and the test panel is already drawn before the
// tint preference is replaced. The new preference then stays in force for the rest of the run.
TintSkin& Tiles() {
    Ready();
    static TintSkin tiles;
    static bool tint = [] {
        VoSmartPtr<VoStreamable> held(TintPreference());
        VoGlobals::Get()->SetPreference(FourCC("TinP"), held.Get());
        return true;
    }();
    (void)tint;
    return tiles;
}

void SkinReloadTinted(benchmark::State& state) {
    TintSkin& tiles = Tiles();
    for (auto _ : state)
        tiles.Reload(true);
}
// Same files and same path as the tinted run with only the flag changed, so the difference between
// the two times is the cost of tinting.
void SkinReloadDecodeOnly(benchmark::State& state) {
    TintSkin& tiles = Tiles();
    for (auto _ : state)
        tiles.Reload(false);
}
BENCHMARK(SkinReloadTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinReloadDecodeOnly)->Unit(benchmark::kMillisecond);

// Builds the picture once, on first use, and keeps it as the untouched source for each run. The
// fixed seed gives the same pixels every time, so a dumped file matches what is tinted here.
VoTypedImageRgbaBytes& LargeTile() {
    static VoTypedImageRgbaBytes image = [] {
        VoTypedImageRgbaBytes made(kTintWidth, kTintHeight);
        std::vector<uint8_t> raw;
        const bool dump = std::getenv("VO_BENCH_DUMP_DIR") != nullptr;
        if (dump) raw.reserve(size_t(kTintWidth) * kTintHeight * 4);
        uint32_t v = 7;
        for (int32_t y = 0; y < kTintHeight; ++y)
            for (int32_t x = 0; x < kTintWidth; ++x) {
                // Unsigned arithmetic wraps at 32 bits, which this generator relies on.
                v = v * 1664525u + 1013904223u;
                // Red and green are ramps plus noise of 0 to 15 from the high bits. The sum can
                // pass 255 and wraps in the cast: 249 + 15 = 264 is stored as 8.
                const PxRgbaBytes p(uint8_t(x / 16 + (v >> 28)), uint8_t(y / 12 + (v >> 24 & 15)),
                                    uint8_t(v >> 16), 255);
                made.StorePixel(x, y, p);
                if (dump) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
            }
        if (dump) {
            const std::string path = std::string(std::getenv("VO_BENCH_DUMP_DIR")) + "/tint.raw";
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(raw.data(), 1, raw.size(), f);
                std::fclose(f);
            }
        }
        return made;
    }();
    return image;
}

void TintLargeTile(benchmark::State& state) {
    Tiles();
    // Read after Tiles has installed the preference; taken earlier, it would hold other settings.
    const VoInterfaceTint tint = VoInterfaceTint::FromPreferences();
    VoTypedImageRgbaBytes& source = LargeTile();
    VoTypedImageRgbaBytes work(kTintWidth, kTintHeight);
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // ApplyFull changes the image in place, so each iteration starts from a fresh copy;
        // otherwise the second would tint an already tinted picture. The copy is made with the
        // timer paused.
        work.CopyFrom(&source);
        state.ResumeTiming();
        tint.ApplyFull(work);
        benchmark::ClobberMemory();
    }
    // The thread count outlives this function, so it is put back to every core for whatever runs
    // next.
    SetParallelThreads(0);
    state.SetItemsProcessed(state.iterations() * int64_t(kTintWidth) * kTintHeight);
}
// Argument: threads (0 = every core).
BENCHMARK(TintLargeTile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Nothing is loaded or written until a benchmark body runs, so merely listing the benchmarks
// leaves no panel image behind.
BENCHMARK_MAIN();
