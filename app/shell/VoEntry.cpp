#include "app/shell/VoEntry.h"

#include "core/init/ModuleInit.h"

int OrvelleMain(int, char**) {
    ModuleInit::Prepare();
    ModuleInit::StartEarly();
    ModuleInit::RunAll();

    ModuleInit::StopEarly();
    ModuleInit::StopMain();
    ModuleInit::StopLate();
    return 0;
}
