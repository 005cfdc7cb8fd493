// The update's progress bar as the user sees it: where it sits, that it leaves the activation alone,
// how far it is drawn after so many steps, and that it goes when taken down or when the exit settles
// the update thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/shell/VoExitSequence.h"
#include "app/update/VoHTTPUpdater.h"
#include "app/update/VoUpdateProgressWindow.h"
#include "app/update/VoUpdateShared.h"
#include "os/Window.h"
#include "os/testing_wm.h"
#include "platform/CP_M_Thread.h"

namespace {

constexpr os::COLORREF kFrame = os::RGB(0x70, 0x70, 0x70);
constexpr os::COLORREF kTrough = os::RGB(0xE6, 0xE6, 0xE6);
constexpr os::COLORREF kBar = os::RGB(0x2F, 0x7D, 0xD1);

std::string ClassOf(os::HWND window) {
    char name[64] = {};
    os::GetClassNameA(window, name, sizeof(name));
    return name;
}

// The top-level windows of the progress bar's class.
int BarsOnScreen() {
    int count = 0;
    for (os::HWND w = os::GetTopWindow(nullptr); w; w = os::GetWindow(w, os::GW_HWNDNEXT))
        count += ClassOf(w) == "msctls_progress32";
    return count;
}

class UpdateProgressWindow : public ::testing::Test {
protected:
    void SetUp() override { os::testing::ResetWindowManager(); }
    void TearDown() override { os::testing::ResetWindowManager(); }
};

TEST_F(UpdateProgressWindow, ShowsATopMostStripWithoutTakingTheActivation) {
    os::WNDCLASSA wc;
    wc.lpfnWndProc = os::DefWindowProcA;
    wc.lpszClassName = "UpdateProgressOwner";
    os::RegisterClassA(&wc);
    os::HWND main = os::CreateWindowExA(0, "UpdateProgressOwner", "main", os::WS_POPUP | os::WS_VISIBLE, 0, 0,
                                        640, 480, nullptr, nullptr, nullptr, nullptr);
    os::SetActiveWindow(main);

    VoUpdateProgressWindow bar;
    bar.Serve(0);
    const os::HWND w = bar.Window();
    ASSERT_TRUE(os::IsWindow(w));
    EXPECT_EQ(ClassOf(w), "msctls_progress32");
    char title[64] = {};
    os::GetWindowTextA(w, title, sizeof(title));
    EXPECT_STREQ(title, "Download Progress");
    os::RECT r;
    os::GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_TRUE(os::GetWindowLongA(w, os::GWL_EXSTYLE) & os::WS_EX_TOPMOST);
    EXPECT_TRUE(os::IsWindowVisible(w));
    EXPECT_EQ(os::GetParent(w), nullptr);
    EXPECT_EQ(os::GetActiveWindow(), main);
}

TEST_F(UpdateProgressWindow, IsDrawnAsFarAsItsStepsAndNeverPastTheEnd) {
    VoUpdateProgressWindow bar;
    bar.Serve(0);
    os::testing::PumpMessages();
    // Inside the one-pixel frame 298 pixels count 0 to 100.
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 0, 6), kFrame);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 1, 6), kTrough);
    for (int i = 0; i < 30; ++i)
        bar.Serve(1);
    os::testing::PumpMessages();
    EXPECT_EQ(bar.Position(), 30);
    // 298 x 30 / 100 = 89.4: pixels 1 to 89 are the bar.
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 1, 6), kBar);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 89, 6), kBar);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 90, 6), kTrough);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 89, 0), kFrame);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 89, 12), kFrame);
    for (int i = 0; i < 150; ++i)
        bar.Serve(1);
    os::testing::PumpMessages();
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 298, 6), kBar);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 299, 6), kFrame);

    // Shown again, it starts over.
    bar.Serve(0);
    os::testing::PumpMessages();
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(os::testing::SurfacePixel(bar.Window(), 1, 6), kTrough);
    EXPECT_EQ(BarsOnScreen(), 1);
}

TEST_F(UpdateProgressWindow, GoesWhenTakenDownAndStepsWithoutItDoNothing) {
    VoUpdateProgressWindow bar;
    bar.Serve(1);
    EXPECT_EQ(bar.Window(), nullptr);
    bar.Serve(0);
    const os::HWND w = bar.Window();
    bar.Serve(2);
    EXPECT_FALSE(os::IsWindow(w));
    EXPECT_EQ(bar.Window(), nullptr);
    bar.Serve(1);
    bar.Serve(2);
    EXPECT_EQ(BarsOnScreen(), 0);
}

// A thread that runs until it is asked to stop.
class WaitingThread : public CP_M_Thread {
public:
    ~WaitingThread() override { Kill(); }

protected:
    uint32_t Run() override {
        while (!StopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    }
};

TEST_F(UpdateProgressWindow, TheExitTakesDownABarTheUpdateThreadLeftUp) {
    // The thread asked for the bar and was stopped before it asked for it to go.
    VoUpdateProgressHook hook = UpdateProgressWindowHook();
    SetUpdateProgressHook(hook);
    hook(0);
    hook = nullptr;
    ASSERT_EQ(BarsOnScreen(), 1);
    WaitingThread thread;
    thread.Resume();
    SetUpdaterThread(&thread);
    SettleUpdater(true);
    SetUpdaterThread(nullptr);
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_EQ(BarsOnScreen(), 0);
}

}  // namespace
