// The shell's start: the settings beside the program, the application window the 'APPS' preference
// names, its closing; and the program itself under a virtual display, photographed.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "ui/messages/UiMessages.h"
#include "ui/views/VoView.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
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
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    VoShellApplication app;
    app.SwitchTarget(&app);
    VoSmartPtr<CountingAction> closed(new CountingAction());
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(closed), this, file_msg::kWindowClosed);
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
    VoActionHandler::Get().RemoveRecipient(this, file_msg::kWindowClosed);
    // A view with a tip under the pointer, and one waiting for idle time, as the window leaves them.
    window->AddToToolTipList();
    window->AddToIdleList();
    ASSERT_FALSE(VoView::ToolTipList().empty());
    app.CloseDown();
    EXPECT_EQ(VoGlobals::Get()->GetAppWindow(), nullptr);
    // Closed down, no view is kept for the end of the process, past the services its destructor calls.
    EXPECT_TRUE(VoView::ToolTipList().empty());
    EXPECT_TRUE(VoView::IdleList().empty());
}

TEST_F(ShellTest, WithoutTheWindowFileTheProgramQuitsAtOnce) {
    VoGlobals::SetPrimary(new VoGlobals());
    VoShellApplication app;
    app.StartUp();
    EXPECT_FALSE(app.GetAppWindow());
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(ShellTest, TheSplashStaysUpForItsTimeAndTheToolTipWindowIsLoadedHidden) {
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    os::testing::FreezeTickCount(true);
    os::testing::AdvanceTickCount(100000);
    VoShellApplication app;
    app.SwitchTarget(&app);
    app.StartUp();
    VOAppWindow* window = app.GetAppWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(app.GetToolTipWindow());
    EXPECT_FALSE(app.GetToolTipWindow()->IsVisible());
    EXPECT_TRUE(app.GetToolTipWindow()->FindAction(tooltip_msg::kShow.type, tooltip_msg::kShow.id));
    ASSERT_TRUE(app.GetSplashItem());
    VoView* splash = app.GetSplashItem()->GetSplash();
    ASSERT_TRUE(splash);
    auto* frame = dynamic_cast<VOMainWindow*>(splash);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(os::IsWindowVisible(frame->GetFrameWindow()));
    // Painted during start-up, before the message loop first runs: its middle shows the picture's middle.
    VoSmartPtr<VoImage> picture = test_support::ReadScreenshot(std::string(ORVELLE_SOURCE_ROOT) +
                                                               "/resources/Orvelle/SplashScreen.png");
    ASSERT_TRUE(picture);
    PxRgbaBytes want;
    picture->GetPixelRgbaBytes(&want, 240, 135);
    const os::COLORREF got = os::testing::SurfacePixel(frame->GetFrameWindow(), 240, 135);
    EXPECT_EQ((std::vector<int>{os::GetRValue(got), os::GetGValue(got), os::GetBValue(got)}),
              (std::vector<int>{want.r, want.g, want.b}));
    // Kept above the application window.
    EXPECT_TRUE(os::GetWindowLongA(frame->GetFrameWindow(), os::GWL_EXSTYLE) & os::WS_EX_TOPMOST);
    // The pointer rests over it, which makes it the view under the mouse.
    os::input::MouseMove(frame->GetFrameWindow(), 100, 100);
    os::testing::PumpMessages();
    ASSERT_TRUE(VoView::GetViewUnderMouse());
    // 90 ticks of 16.666 ms: still up after 89, gone at the first pass after 90.
    const uint32_t start = CurrentTick();
    while (CurrentTick() - start < 90)
        os::testing::AdvanceTickCount(1);
    window->ProcessIdle();
    EXPECT_TRUE(app.GetSplashItem()->GetSplash());
    while (CurrentTick() - start < 91)
        os::testing::AdvanceTickCount(1);
    const os::HWND splashWindow = frame->GetFrameWindow();
    window->ProcessIdle();
    EXPECT_FALSE(app.GetSplashItem()->GetSplash());
    // Dropping it closes its window, the pointer over it or not.
    EXPECT_FALSE(os::IsWindow(splashWindow));
    app.CloseDown();
    os::testing::FreezeTickCount(false);
}

TEST_F(ShellTest, ClosingDownBeforeTheSplashsTimeDropsIt) {
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    VoShellApplication app;
    app.SwitchTarget(&app);
    app.StartUp();
    ASSERT_TRUE(app.GetSplashItem());
    VoSmartPtr<VoSplashIdleItem> item;
    item = app.GetSplashItem();
    app.CloseDown();
    EXPECT_FALSE(item->GetSplash());
    EXPECT_FALSE(VoGlobals::Get()->GetIdleList().Contains(item.Get()));
    EXPECT_FALSE(app.GetToolTipWindow());
}

// The program under a virtual display: the screen is photographed once the window is up, some pixels of
// the skin are checked and the picture is kept beside the tests for a person to look at.
TEST_F(ShellTest, TheProgramShowsItsSkinnedWindowUnderAVirtualDisplay) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string shot = test_support::KeptPicture("orvelle_app_window.png");
    unlink(shot.c_str());
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(test_support::StartProgramAndWait() +
                                                     test_support::CaptureWhenSettled(shot) +
                                                     "kill $p; wait $p; exit 0"));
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

// From start-up: the splash is photographed while it is on the screen (kept above the application window,
// whether that is open yet or not), and again once it has gone. The pictures stay beside the tests for a
// person to look at.
TEST_F(ShellTest, TheProgramShowsItsSplashThenTheApplicationWindowUnderAVirtualDisplay) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    constexpr int kShots = 40;
    auto numbered = [](int i) {
        return test_support::KeptPicture("orvelle_splash_" + std::to_string(i) + ".png");
    };
    const std::string splashShot = test_support::KeptPicture("orvelle_splash.png"),
                      overShot = test_support::KeptPicture("orvelle_splash_over_window.png"),
                      afterShot = test_support::KeptPicture("orvelle_after_splash.png"),
                      stillUp = test_support::KeptPicture("orvelle_splash_still_up");
    for (const std::string& shot : {splashShot, overShot, afterShot})
        unlink(shot.c_str());
    for (int i = 1; i <= kShots; ++i)
        unlink(numbered(i).c_str());
    // Mapped windows only: the application window exists, hidden, while its file is still being read.
    const std::string splashUp =
        "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | grep -q 480x270";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        // The screen is photographed again and again while the splash is up (on a loaded machine one
        // capture takes most of a second, and the splash stays a second and a half once the window is
        // open); the best of the pictures is judged below. A start that gives none is repeated, up to
        // three times.
        test_support::PrivateProgramFolder() + "for a in 1 2 3; do \"$d/orvelle\" & p=$!; " +
        test_support::WaitForWindow("480x270", false, 30, "0.05") + "for i in $(seq 1 " +
        std::to_string(kShots) + "); do import -window root " +
        test_support::KeptPicture("orvelle_splash_$i.png") + "; " + splashUp + " || break; done; [ -f " +
        numbered(1) +
        " ] && break; [ $a = 3 ] && break; kill $p; "
        "wait $p; done; " +
        test_support::WaitForWindow("1200x800", false, test_support::kWindowSeconds, "0.1") +
        test_support::WaitForPaint(640, 72) + "import -window root " + overShot + "; rm -f " + stillUp +
        "; " + splashUp + " && touch " + stillUp + "; " + test_support::WaitForWindow("480x270", true, 30) +
        test_support::CaptureWhenSettled(afterShot) + "kill $p; wait $p; exit 0"));
    VoSmartPtr<VoImage> over = test_support::ReadScreenshot(overShot);
    VoSmartPtr<VoImage> after = test_support::ReadScreenshot(afterShot);
    VoSmartPtr<VoImage> picture = test_support::ReadScreenshot(std::string(ORVELLE_SOURCE_ROOT) +
                                                               "/resources/Orvelle/SplashScreen.png");
    ASSERT_TRUE(over) << "no screenshot of the splash over the window was taken";
    ASSERT_TRUE(after) << "no screenshot after the splash was taken";
    ASSERT_TRUE(picture);
    auto pixel = [](const VoImage& image, int x, int y) {
        PxRgbaBytes c;
        image.GetPixelRgbaBytes(&c, x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    // The 480 x 270 splash is centred in the 1280 x 1024 screen, at (400, 377), its picture one to one.
    const int points[][2] = {{60, 60}, {240, 135}, {420, 210}, {100, 200}, {380, 70}};
    auto near = [](const std::vector<int>& a, const std::vector<int>& b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 12) return false;
        return true;
    };
    auto matchingIn = [&](const VoImage& shot) {
        int n = 0;
        for (const auto& [x, y] : points)
            n += near(pixel(*picture, x, y), pixel(shot, 400 + x, 377 + y));
        return n;
    };
    // The best picture of the splash; kept as orvelle_splash.png.
    VoSmartPtr<VoImage> splash;
    int matching = -1, best = 0;
    for (int i = 1; i <= kShots; ++i) {
        VoSmartPtr<VoImage> shot = test_support::ReadScreenshot(numbered(i));
        if (!shot) break;
        const int n = matchingIn(*shot);
        if (n > matching) {
            matching = n;
            splash = shot;
            best = i;
        }
    }
    ASSERT_TRUE(splash) << "no splash screenshot was taken";
    rename(numbered(best).c_str(), splashShot.c_str());
    for (int i = 1; i <= kShots; ++i)
        unlink(numbered(i).c_str());
    EXPECT_EQ(matching, 5);
    int above = 0, differing = 0;
    for (const auto& [x, y] : points) {
        above += near(pixel(*picture, x, y), pixel(*over, 400 + x, 377 + y));
        differing += pixel(*after, 400 + x, 377 + y) != pixel(*splash, 400 + x, 377 + y);
    }
    // Over the open window the splash stays on top while it is up (on a loaded machine the window may
    // paint only after the splash's time); the window shows around it.
    if (access(stillUp.c_str(), F_OK) == 0) EXPECT_EQ(above, 5);
    EXPECT_LE(pixel(*over, 40 + 100, 30 + 400)[0], 45);
    EXPECT_GE(differing, 4);
    // Afterwards the application window alone: the document well's dark grey where the splash was.
    const std::vector<int> well = pixel(*after, 40 + 400, 30 + 400);
    EXPECT_LE(well[0], 45);
}

}  // namespace
