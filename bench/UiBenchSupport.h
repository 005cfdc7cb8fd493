// What the view-toolkit benchmarks share: the build folder, the installed settings and skin read from it,
// a nine-slice set of the default skin by its two letters, and writing a PNG for a person to look at.
#pragma once

#include <cstdio>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Module.h"
#include "ui/skins/VoSkinTiles.h"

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
