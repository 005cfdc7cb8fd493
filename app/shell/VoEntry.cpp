#include "app/shell/VoEntry.h"

#include "core/init/ModuleInit.h"
#include "os/DisplaySdl.h"
#include "os/WindowMessages.h"
#include "platform/CP_Application.h"
#include "platform/CP_PickColor.h"
#include "platform/CP_Platform.h"
#include "platform/CP_Window.h"

namespace {

// The program's one window until the application shell builds its own: closing it quits.
class MainWindow : public CP_Window {
public:
    MainWindow(const CP_WindowInfo& info, CP_Application* app)
        : CP_Window(info, true, "Orvelle", app), app_(app) {}

    bool AttemptClose() override {
        CP_Application* app = app_;
        if (!CP_Window::AttemptClose()) return false;
        // The window may be gone now: only the application is used.
        app->ObeyCommand(CP_M_Commander::kQuitCommand);
        return true;
    }

private:
    CP_Application* app_;
};

class ShellApplication : public CP_Application {
public:
    void StartUp() override {
        CP_WindowInfo info(CP_WindowInfo::kDocument);
        info.size = CP_Size(960, 640);
        info.placement = 4;
        auto* window = new MainWindow(info, this);
        window->SetBackgroundColor(CP_RGBColor(os::RGB(46, 48, 54)));
        SetDialogOwnerWindow(window->GetFrameWindow());
        window->Show();
    }
};

}  // namespace

int OrvelleMain(int, char**) {
    ModuleInit::Prepare();
    ModuleInit::StartEarly();
    ModuleInit::RunAll();

    os::StartDisplay();
    CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    {
        ShellApplication app;
        app.Run();
        CP_Platform::Stop();
    }
    os::StopDisplay();

    ModuleInit::StopEarly();
    ModuleInit::StopMain();
    ModuleInit::StopLate();
    return 0;
}
