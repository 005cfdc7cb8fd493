// What the view-toolkit benchmarks share: the build folder, the installed settings and skin read from it,
// a nine-slice set of the default skin by its two letters, and writing a PNG for a person to look at.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/skins/VoSkinTiles.h"
#include "ui/views/VoView.h"

namespace ui_bench {

inline std::string BuildFolder() {
    char program[1024] = {};
    os::GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string path = program;
    path = path.substr(0, path.find_last_of('\\'));  // .../bench
    return path.substr(0, path.find_last_of('\\') + 1);
}

// The preferences, skin and font installed beside the program become the primary settings.
inline void LoadInstalledSettings() {
    ModuleInit::RunAll();
    const std::string base = BuildFolder();
    VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
    MakeFullPath(path, base);
    VoGlobals::SetPrimary(VoGlobals::ReadFile(path));
    VoGlobals::Get()->GetBaseFolder() = base;
    VoGlobals::Get()->LoadResources();
}

// The window system's messages, every 20 ms for the seconds given: a shown window stays up to be looked at.
inline void PumpMessagesFor(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The installed settings, the platform and an application object, once per process.
inline void StartPlatformOnce() {
    static bool started = [] {
        LoadInstalledSettings();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        new CP_Application();
        return true;
    }();
    (void)started;
}

// The main of a UI benchmark that can also show its test panel for a screenshot: "--show-panel [seconds]"
// runs showPanel instead of the benchmarks; before runs ahead of them (may be null).
inline int RunPanelBenchMain(int argc, char** argv, int (*showPanel)(int seconds),
                             void (*before)() = nullptr) {
    if (argc >= 2 && std::strcmp(argv[1], "--show-panel") == 0)
        return showPanel(argc >= 3 ? std::atoi(argv[2]) : 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (before) before();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// An interface file of the source tree (tests/ui/data/...), read while the skin and fonts stay those
// installed beside the program; null when it cannot be read.
inline VoView* LoadSourceInterfaceView(const char* internalPath) {
    VoString& base = VoGlobals::Get()->GetBaseFolder();
    const VoString installed = base;
    base = os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT)) + "\\";
    VoView* view = LoadInterfaceView(internalPath);
    base = installed;
    return view;
}

// An object of class T read from the member block of interface text, at the current version.
template <class T>
VoSmartPtr<T> ReadFromText(const std::string& body) {
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    VoSmartPtr<T> object(new T());
    object->ReadFrom(stream);
    return object;
}

inline VoID Code(const std::string& s) {
    return (VoID(uint8_t(s[0])) << 24) | (VoID(uint8_t(s[1])) << 16) | (VoID(uint8_t(s[2])) << 8) |
           uint8_t(s[3]);
}

// A nine-slice set of the default skin ("PN", "BN", ...): centre, edges, corners.
inline VoSkinTiles Set(const char* code) {
    VoSkinTiles tiles;
    for (const char* piece : {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"})
        tiles.PushBack(VoSkinMember(Code(std::string(code) + piece)));
    return tiles;
}

// Under the root, a panel per column and 300 views in 6 columns of 50: flat opaque rows, and between
// them buttons and fields at opacity 0.8. Answers the first view, a 160 x 20 item.
inline VoView* BuildViewRows(VoView& root, int16_t w, int16_t h) {
    VoView* item = nullptr;
    const int16_t columns = 6, rows = 50;
    const int16_t cellW = int16_t((w - 16) / columns), cellH = int16_t((h - 16) / rows);
    for (int16_t c = 0; c < columns; ++c) {
        const int16_t x = int16_t(8 + c * cellW);
        VoSmartPtr<VoView> panel(
            new VoView(&root, CP_Rect(x, 8, int16_t(x + cellW - 4), int16_t(8 + rows * cellH))));
        panel->SetDrawType(0);
        for (int16_t r = 0; r < rows; ++r) {
            const int i = c * rows + r;
            const int16_t vw = i == 0 ? 160 : int16_t(cellW - 12), vh = i == 0 ? 20 : int16_t(cellH - 2);
            VoSmartPtr<VoView> v(new VoView(
                panel.Get(), CP_Rect(4, int16_t(r * cellH), int16_t(4 + vw), int16_t(r * cellH + vh))));
            // Opaque rows are flat (rounded corners would copy their clear pixels); the others are
            // buttons and fields blended at 0.8.
            if (i % 2) {
                v->SetSkinTiles(Set(i % 4 == 1 ? "BN" : "SK"));
                v->SetOpacity(0.8f);
            } else {
                v->SetSkinTiles(VoSkinTiles::ConstructWithID(i % 4 == 0 ? FourCC("PNC0") : FourCC("MNC0")));
                v->SetDrawType(kVoDrawOffscreen | kVoDrawOpaque);
            }
            if (i == 0) item = v.Get();
        }
    }
    return item;
}

// One key binding per pair (type, 1) .. (type, count): Ctrl+A .. Ctrl+Z, then Ctrl+Shift+A ...
inline void BindCtrlKeys(VoID type, int count) {
    auto* bindings = new VoKeyBinding();
    for (int i = 0; i < count; ++i)
        bindings->AddItem(VoSmartPtr<VoKeyBindingItem>(
            new VoKeyBindingItem(std::string(1, char('A' + i % 26)), type, i + 1, "Ctrl",
                                 i < 26 ? "" : "Shift", true, false, true)));
    VoSmartPtr<VoStreamable> held(bindings);
    VoGlobals::Get()->SetPreference(FourCC("KEYB"), bindings);
}

// Runs the message loop for the given seconds, calling atStep with the number of each 20 ms step first.
inline void RunDisplayLoop(int seconds, const std::function<void(int)>& atStep) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        atStep(step);
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline void WritePng(const VoImage& image, const std::string& nativePath) {
    VoMemoryStream stream;
    stream.Open();
    if (!VoWritePngImage(stream, image)) return;
    if (FILE* f = std::fopen(nativePath.c_str(), "wb")) {
        std::fwrite(stream.Data(), 1, stream.GetLength(), f);
        std::fclose(f);
    }
}

}  // namespace ui_bench
