/*
 * Keeps two process-wide pointers, the current target and the application commander, and passes
 * commands, keys and menu enabling up the super commander links by recursion. Before a command or
 * an enabling request climbs a step, the attachments of the commander above are asked, and a veto
 * ends the climb. SwitchTarget changes the target; the destructor uses it to pass the duty on, and
 * UpdateMenus starts the enabling climb at the target.
 */
#include "platform/CP_M_Commander.h"

#include "platform/CP_MenuBar.h"

namespace {
CP_M_Commander* g_target = nullptr;
CP_M_Commander* g_applicationCommander = nullptr;
}  // namespace

CP_M_Commander::CP_M_Commander(CP_M_Commander* superCommander) : superCommander_(superCommander) {}

CP_M_Commander::~CP_M_Commander() {
    if (IsOnDuty() && g_target == this) {
        // The super commander is tried first. SwitchTarget changes nothing when the candidate
        // refuses, so g_target may still be this object afterwards and is tested again below.
        CP_M_Commander* next = superCommander_ ? superCommander_ : g_applicationCommander;
        if (next != this) SwitchTarget(next);
    }
    superCommander_ = nullptr;
    if (g_target == this && g_applicationCommander != this) SwitchTarget(g_applicationCommander);
    // Nothing could take the duty (the application itself is going): leave no target at all.
    if (g_target == this) g_target = nullptr;
}

void CP_M_Commander::ProcessCommand(CP_Command* command) {
    // Attachments run before the null check, so they see a null command as parameter 0.
    if (!ExecuteAttachments(kProcessCommandCode, reinterpret_cast<intptr_t>(command))) return;
    if (!command) return;
    try {
        command->Execute();
    } catch (...) {
        delete command;
    }
}

int32_t CP_M_Commander::ObeyCommand(int32_t command) {
    if (!superCommander_) return kNotHandled;
    // The attachments asked here belong to the super commander; this commander's own are not run
    // by this call.
    if (!superCommander_->ExecuteAttachments(kObeyCommandCode, command)) return 1;
    return superCommander_->ObeyCommand(command);
}

int32_t CP_M_Commander::ObeyMenuItem(int16_t menu, int16_t item) {
    return superCommander_ ? superCommander_->ObeyMenuItem(menu, item) : kNotHandled;
}

void CP_M_Commander::FindCommandStatus(int32_t command) {
    if (superCommander_ && superCommander_->ExecuteAttachments(kEnableCommandCode, command))
        superCommander_->FindCommandStatus(command);
}

bool CP_M_Commander::HandleKey(char character, intptr_t data) {
    if (superCommander_) superCommander_->HandleKey(character, data);
    return true;
}

void CP_M_Commander::SwitchTarget(CP_M_Commander* newTarget) {
    if (!newTarget || newTarget == g_target || !newTarget->AllowBeTarget()) return;
    if (CP_M_Commander* old = g_target) {
        // The old target is told and put off duty while g_target still names it. The new one's
        // BeTarget then runs with g_target already set, but before its duty state turns to on
        // duty.
        old->DontBeTarget();
        old->dutyState_ = kOffDuty;
    }
    g_target = newTarget;
    newTarget->BeTarget();
    newTarget->dutyState_ = kOnDuty;
}

CP_M_Commander* CP_M_Commander::GetTarget() {
    return g_target;
}
CP_M_Commander* CP_M_Commander::GetApplicationCommander() {
    return g_applicationCommander;
}
void CP_M_Commander::SetApplicationCommander(CP_M_Commander* commander) {
    g_applicationCommander = commander;
}

void CP_M_Commander::UpdateMenus() {
    CP_MenuBar* bar = CP_MenuBar::Get();
    if (!bar) return;
    // The climb can only enable items, so everything starts disabled and what no commander claims
    // stays that way.
    bar->DisableAllMenus();
    if (CP_M_Commander* target = g_target) {
        for (int m = 1; m <= bar->GetMenuListCount(); ++m) {
            CP_Menu* menu = bar->GetMenuAt(m);
            if (!menu) continue;
            int count = menu->CountItems();
            for (int i = 1; i <= count; ++i) {
                int32_t command = menu->GetCommand(i);
                // The target may be replaced by what it runs: read it again for every item.
                target = g_target;
                if (!target) return;
                // The target's own attachments are asked here because FindCommandStatus starts
                // with those of the super commander.
                if (command != 0 && target->ExecuteAttachments(kEnableCommandCode, command))
                    target->FindCommandStatus(command);
            }
        }
    }
    bar->Redraw();
}
