// The preferences, skin and interface font installed beside the test program, read as the program reads
// them at start-up, become the primary settings.
#pragma once

#include <string>

#include "UiTestSupport.h"
#include "core/paths/VoPathFunctions.h"
#include "os/Module.h"
#include "ui/canvas/VoCanvasState.h"

namespace ui_test {

inline void UseInstalledSettings() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    char program[1024] = {};
    os::GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string base = program;
    base = base.substr(0, base.find_last_of('\\') + 1);
    VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
    MakeFullPath(path, base);
    VoGlobals::SetPrimary(VoGlobals::ReadFile(path));
    VoGlobals::Get()->GetBaseFolder() = base;
    VoGlobals::Get()->LoadResources();
    BumpSkinStamp();
    vo_canvas::ResetForTesting();
}

}  // namespace ui_test
