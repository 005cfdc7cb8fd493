// The shell's start: the settings beside the program, the application window the 'APPS' preference
// names, its closing; and the program itself under a virtual display, photographed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell/VoShell.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/DisplayInput.h"
#include "os/Window.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "platform/CP_Window.h"
#include "support/VirtualDisplay.h"

extern char** environ;

namespace {

class CountingAction : public VoAction {
public:
    VO_CLASS_NAME("CountingAction")
    void Execute(void*, VoID, int32_t, VoActionData*) override { ++count; }
    int count = 0;
};

using test_support::OnPath;

class ShellTest : public ::testing::Test {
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
};

TEST_F(ShellTest, TheApplicationWindowOpensAndClosingItEndsTheProgram) {
    ASSERT_TRUE(LoadProgramSettings(ProgramFolder()));
    VoShellApplication app;
    app.SwitchTarget(&app);
    VoSmartPtr<CountingAction> closed(new CountingAction());
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(closed), this, FourCC("FILE"), 112);
    app.StartUp();
    VOAppWindow* window = app.GetAppWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(VoGlobals::Get()->GetAppWindow(), window);
    os::RECT client{};
    os::GetClientRect(window->GetFrameWindow(), &client);
    EXPECT_EQ(client.right, 1200);
    EXPECT_EQ(client.bottom, 800);
    // The skin painted the window: the document well is dark, nowhere near the white it starts as.
    const os::COLORREF well = os::testing::SurfacePixel(window->GetFrameWindow(), 400, 400);
    EXPECT_LT(well & 0xFF, 80u);
    // The close box.
    os::input::CloseRequest(window->GetFrameWindow());
    os::testing::PumpMessages();
    EXPECT_EQ(closed->count, 1);
    EXPECT_TRUE(app.IsQuitting());
    VoActionHandler::Get().RemoveRecipient(this, FourCC("FILE"), 112);
    app.CloseDown();
    EXPECT_EQ(VoGlobals::Get()->GetAppWindow(), nullptr);
}

TEST_F(ShellTest, WithoutTheWindowFileTheProgramQuitsAtOnce) {
    VoGlobals::SetPrimary(new VoGlobals());
    VoShellApplication app;
    app.StartUp();
    EXPECT_FALSE(app.GetAppWindow());
    EXPECT_TRUE(app.IsQuitting());
}

// The program under a virtual display: the screen is photographed once the window is up, some pixels of
// the skin are checked and the picture is kept beside the tests for a person to look at.
TEST_F(ShellTest, TheProgramShowsItsSkinnedWindowUnderAVirtualDisplay) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string shot = "orvelle_app_window.png";
    unlink(shot.c_str());
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::StartProgramAndWait() + "import -window root " + shot + "; kill $p; wait $p; exit 0"));
    VoSmartPtr<VoImage> image = test_support::ReadScreenshot(shot);
    ASSERT_TRUE(image) << "no screenshot was taken";
    ASSERT_EQ(image->GetWidth(), 1280);
    auto pixel = [&](int x, int y) {
        PxRgbaBytes c;
        image->GetPixelRgbaBytes(&c, x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    // Outside the window the screen is black; the window at (40, 30) is 1200 x 800.
    EXPECT_EQ(pixel(10, 10), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(1270, 900), (std::vector<int>{0, 0, 0}));
    // The document well: the sunken field's dark grey, a touch of blue.
    const std::vector<int> well = pixel(40 + 400, 30 + 400);
    EXPECT_GE(well[0], 25);
    EXPECT_LE(well[0], 45);
    EXPECT_GE(well[2], well[0]);
    // The tool strip under the menu bar and the palette are lighter panels than the well.
    EXPECT_GT(pixel(40 + 600, 30 + 42)[0], well[0]);
    EXPECT_GT(pixel(40 + 1060, 30 + 500)[0], well[0]);
    // A tool button's face.
    EXPECT_GT(pixel(40 + 64, 30 + 42)[0], pixel(40 + 600, 30 + 42)[0]);
}

}  // namespace
