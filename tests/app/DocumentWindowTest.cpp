// The application window's document area as the program builds it: the rulers, the tool buttons, the
// document view's actions, and the keys that switch the line border and the snap grid.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoRulerView.h"
#include "app/shell/VoShell.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "os/DisplayInput.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "tools/navigation/VoToolPan.h"
#include "tools/navigation/VoToolZoom.h"

namespace {

// Starts the whole application in-process on the test window manager and drives it with synthetic
// key presses. SetUp runs the module initialisation, clears the window manager and then starts the
// platform; TearDown stops the platform before clearing the windows and dropping the primary
// globals. The test loads its settings before it creates the application, lets StartUp build the
// window, and finds the document area's parts in it by their pane codes.
class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        os::testing::ResetWindowManager();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
    }
    void TearDown() override {
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
        VoGlobals::SetPrimary(nullptr);
    }
    // The held keys go down before the main key and come up after it, so the main key arrives as a
    // chord. The messages are pumped last, so the effect can be checked as soon as this returns.
    void Keys(std::initializer_list<int> held, int key) {
        for (int k : held)
            os::input::Key(k, true);
        os::input::Key(key, true);
        os::input::Key(key, false);
        for (int k : held)
            os::input::Key(k, false);
        os::testing::PumpMessages();
    }
};

TEST_F(DocumentWindowTest, TheDocumentAreaAndItsKeys) {
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    VoShellApplication app;
    app.SwitchTarget(&app);
    app.StartUp();
    VOAppWindow* window = app.GetAppWindow();
    ASSERT_TRUE(window);
    auto* view = dynamic_cast<VoDocumentView*>(window->FindSubView(FourCC("DOCA")));
    ASSERT_TRUE(view);
    EXPECT_TRUE(dynamic_cast<VoRulerView*>(window->FindSubView(FourCC("RULH"))));
    EXPECT_TRUE(dynamic_cast<VoRulerView*>(window->FindSubView(FourCC("RULV"))));
    EXPECT_TRUE(dynamic_cast<VoToolZoom*>(window->FindSubView(FourCC("TB05"))));
    EXPECT_TRUE(dynamic_cast<VoToolPan*>(window->FindSubView(FourCC("TB06"))));
    EXPECT_EQ(view->GetGuideCursor().GetID(), FourCC("GUID"));
    EXPECT_FALSE(view->GetShowLineBorder());
    Keys({os::VK_CONTROL, os::VK_SHIFT}, 'L');
    EXPECT_TRUE(view->GetShowLineBorder());
    Keys({os::VK_CONTROL, os::VK_SHIFT}, 'G');
    EXPECT_TRUE(view->GetSnapGrid());
    // The same chord a second time switches the grid off again, which shows a toggle and not a
    // one-way command.
    Keys({os::VK_CONTROL, os::VK_SHIFT}, 'G');
    EXPECT_FALSE(view->GetSnapGrid());
    app.CloseDown();
}

}  // namespace
