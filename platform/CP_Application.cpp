#include "platform/CP_Application.h"

#include "os/Input.h"
#include "os/MessageQueue.h"
#include "os/Termination.h"
#include "os/Timing.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_Clipboard.h"
#include "platform/CP_Desktop.h"
#include "platform/CP_M_Idler.h"
#include "platform/CP_MenuBar.h"

namespace {
CP_Application::CloseAllWindowsHook g_closeAll = nullptr;
// How long a quit the desktop asked for may be refused before the loop ends regardless.
constexpr uint64_t kTerminationGraceMs = 5000;
}  // namespace

void CP_Application::SetCloseAllWindowsHook(CloseAllWindowsHook hook) {
    g_closeAll = hook;
}

CP_Application::CP_Application() : CP_M_Commander(nullptr) {
    SetApplicationCommander(this);
}

CP_Application::~CP_Application() {
    if (GetApplicationCommander() == this) SetApplicationCommander(nullptr);
    // Windows the desktop still holds go after the application: they must not reach it then.
    if (CP_Desktop* desktop = CP_Desktop::Get()) desktop->ForgetSuperCommander(this);
}

void CP_Application::Run() {
    try {
        SwitchTarget(GetApplicationCommander());
        MakeMenuBarAndClipboard();
        BuildMenuBar();
        StartUp();
        UpdateMenus();
        SwitchTarget(GetApplicationCommander());
        os::SetCursor(os::LoadCursorA(nullptr, os::IDC_ARROW));
        uint64_t terminationSeen = 0;
        while (!quit_) {
            // The desktop ends the program: every question answers at once, so the quit goes through;
            // should anything still refuse it, the loop ends after a grace time.
            if (os::TerminationRequested()) {
                const uint64_t now = os::GetTickCount64();
                if (!terminationSeen) terminationSeen = now;
                if (!AttemptQuit() && now - terminationSeen > kTerminationGraceMs) quit_ = 1;
                if (quit_) break;
            }
            CP_Event event;
            bool gotOne = GetNextEvent(event);
            if (ExecuteAttachments(kEventDispatchCode, reinterpret_cast<intptr_t>(&event))) {
                if (gotOne) DispatchEvent(event);
                CP_M_Idler::GiveIdleTime(event);
            }
            // Idle items and timers are looked at every millisecond; input ends the wait at once.
            os::MsgWaitForMultipleObjects(0, nullptr, os::FALSE, 1, os::QS_ALLINPUT);
        }
    } catch (const CP_BaseException& e) {
        e.Report();
    }
}

int32_t CP_Application::ObeyCommand(int32_t command) {
    if (command == kQuitCommand) return AttemptQuit() ? 1 : 0;
    if (command == kApplicationCommand) {
        DoApplicationCommand();
        return 0;
    }
    return CP_M_Commander::ObeyCommand(command);
}

void CP_Application::FindCommandStatus(int32_t command) {
    if (command == kQuitCommand || command == kApplicationCommand) {
        if (CP_MenuBar* bar = CP_MenuBar::Get()) bar->EnableCommand(command);
        return;
    }
    CP_M_Commander::FindCommandStatus(command);
}

bool CP_Application::AttemptQuit() {
    bool allClosed = g_closeAll ? g_closeAll() : true;
    if (allClosed) quit_ = 1;
    return quit_ != 0;
}

void CP_Application::PaintPendingWindows() {
    os::MSG msg;
    // Each paint validates its window; the bound keeps a window that asks again from holding us here.
    for (int i = 0; i < 256 && os::PeekMessageA(&msg, nullptr, os::WM_PAINT, os::WM_PAINT, os::PM_REMOVE);
         ++i)
        os::DispatchMessageA(&msg);
}

bool CP_Application::GetNextEvent(CP_Event& event) {
    os::MSG msg;
    if (!os::PeekMessageA(&msg, nullptr, 0, 0, os::PM_REMOVE)) return false;
    event.FromMessage(msg);
    return true;
}

void CP_Application::MakeMenuBarAndClipboard() {
    if (!CP_MenuBar::Get()) new CP_MenuBar();
    if (!CP_Clipboard::Get()) new CP_Clipboard();
}

void CP_Application::BuildMenuBar() {
    if (CP_MenuBar* bar = CP_MenuBar::Get()) bar->Build(128);
}
