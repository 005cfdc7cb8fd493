#include "ui/windows/VoBusyWork.h"

#include <cstdint>

#include "core/settings/VoGlobals.h"
#include "platform/CP_Application.h"

VoBusyWork::VoBusyWork() {
    CP_Application::PaintPendingWindows();
    VoGlobals* g = VoGlobals::Get();
    // Inside another's busy time the outer one keeps the cursor and gives it back.
    if (g && !g->IsBusyCursorOwned()) {
        g->SetBusyCursor(1, reinterpret_cast<uintptr_t>(this));
        owns_ = true;
    }
}

VoBusyWork::~VoBusyWork() {
    if (!owns_) return;
    if (VoGlobals* g = VoGlobals::Get()) g->SetBusyCursor(0, reinterpret_cast<uintptr_t>(this));
}
