#include "app/shell/VoEntry.h"

#include "app/shell/VoShell.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "os/DisplaySdl.h"
#include "os/WindowMessages.h"
#include "platform/CP_Platform.h"

int OrvelleMain(int argc, char** argv) {
    ModuleInit::Prepare();
    ModuleInit::StartEarly();
    ModuleInit::RunAll();
    // The late list registers the effect prototypes that the menus, the palette and every stored layer
    // set look up by class.
    ModuleInit::StartLate();

    os::StartDisplay();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    LoadProgramSettings(ProgramFolder());
    {
        VoShellApplication app;
        if (argc > 1) app.SetStartPicture(argv[1]);
        for (int i = 2; i < argc; ++i)
            app.AddStartLayerFile(argv[i]);
        app.Run();
        // The windows go before the platform that carries them.
        app.CloseDown();
        CP_Platform::Stop();
    }
    os::StopDisplay();

    ModuleInit::StopEarly();
    ModuleInit::StopMain();
    ModuleInit::StopLate();
    return 0;
}
