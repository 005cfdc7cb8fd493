// The preferences, skin and interface font installed beside the test program, read as the program reads
// them at start-up from a copy of the run-time folder of the tests' own, become the primary settings.
#pragma once

#include <string>

#include "UiTestSupport.h"
#include "core/paths/VoPathFunctions.h"
#include "os/Module.h"
#include "support/RunTimeFolder.h"
#include "ui/canvas/VoCanvasState.h"

namespace ui_test {

inline void UseInstalledSettings() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::string base = test_support::RunTimeFolder();
    VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
    MakeFullPath(path, base);
    VoGlobals::SetPrimary(VoGlobals::ReadFile(path));
    VoGlobals::Get()->GetBaseFolder() = base;
    VoGlobals::Get()->LoadResources();
    BumpSkinStamp();
    vo_canvas::ResetForTesting();
}

}  // namespace ui_test
