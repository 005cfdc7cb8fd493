/*
 * Runs the application's message loop against the test window manager. Messages posted to a window
 * reach a window procedure that records them, the loop hands idle time to the idlers between them,
 * and the tests compare those records with what is left in the queue. Attachments can veto a
 * message on its way, and the close hook decides whether a quit is accepted. The records, the
 * throw flag and the hook are process-wide, so the fixture resets them around each test. A test
 * that calls Run must first arrange its end: an idler that quits, an exception or a termination
 * request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "os/MessageBox.h"
#include "os/MessageQueue.h"
#include "os/Termination.h"
#include "os/Timing.h"
#include "os/Window.h"
#include "os/testing.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_M_Idler.h"
#include "platform/CP_Platform.h"

namespace {

// Global because the window procedure is a plain function that gets no pointer to the fixture.
// Holds the messages in the order of their dispatch.
std::vector<os::UINT> g_dispatched;
bool g_throwOnUser = false;

// Records from WM_USER up and leaves the rest to the default procedure, so messages of the window
// itself do not disturb the expected lists. A message is recorded before the throw, so one that
// throws still counts as dispatched.
os::LRESULT LoopProc(os::HWND w, os::UINT m, os::WPARAM wp, os::LPARAM lp) {
    if (m >= os::WM_USER) {
        g_dispatched.push_back(m);
        if (g_throwOnUser) throw CP_PlfrmErrorException(-36, "LoopTest", 7);
        return 0;
    }
    return os::DefWindowProcA(w, m, wp, lp);
}

// Counts its idle calls and quits the application after a number of iterations.
class QuittingIdler : public CP_M_Idler {
public:
    // Needs at least 1: SpendTime decrements before it compares with zero, so a start of 0 would
    // step past zero and send no quit.
    explicit QuittingIdler(int iterations) : left_(iterations) {}
    void SpendTime(const CP_Event& event) override {
        ++calls;
        if (event.what == 0) ++emptyEvents;
        // Equality, not "less or equal", so the quit is sent once even if more idle calls follow.
        if (--left_ == 0) CP_M_Commander::GetApplicationCommander()->ObeyCommand(9);
    }
    int calls = 0;
    int emptyEvents = 0;

private:
    int left_;
};

class CountingIdler : public CP_M_Idler {
public:
    void SpendTime(const CP_Event&) override { ++calls; }
    int calls = 0;
};

// Records the codes it is run for and returns false, which consumes the message, for a dispatch
// event carrying the vetoed message.
class Veto : public CP_EventHandlerAttachment {
public:
    Veto(uint32_t code, os::UINT vetoed) : CP_EventHandlerAttachment(code), vetoed_(vetoed) {}
    bool Handle(uint32_t code, intptr_t parameter) override {
        codes.push_back(code);
        // The parameter is cast to an event only under this code; under the others it may be
        // something else, so they pass before it is touched.
        if (code != kEventDispatchCode) return true;
        auto* event = reinterpret_cast<CP_Event*>(parameter);
        return event->message != vetoed_;
    }
    std::vector<uint32_t> codes;

private:
    os::UINT vetoed_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::testing::ResetWindowManager();
        // Registered once per process, which relies on ResetWindowManager leaving window classes
        // in place. A fixture member would start at false again for the next test.
        static bool registered = false;
        if (!registered) {
            os::WNDCLASSA wc;
            wc.lpfnWndProc = LoopProc;
            wc.lpszClassName = "LoopTest";
            os::RegisterClassA(&wc);
            registered = true;
        }
        window = os::CreateWindowExA(0, "LoopTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Cleared after the window exists, so nothing its creation might record reaches the test.
        g_dispatched.clear();
        g_throwOnUser = false;
    }
    void TearDown() override {
        // The hook is static and would otherwise still answer quits in the next test.
        CP_Application::SetCloseAllWindowsHook(nullptr);
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
        os::testing::ClearMessageBoxes();
    }
    os::HWND window = nullptr;
};

TEST_F(ApplicationTest, EveryMessageIsDispatchedAndIdlersGetTimeAlsoWithoutMessages) {
    CP_Application app;
    // Iterations 1 to 3 take the three posted messages, 4 to 6 find the queue empty; the sixth
    // idle call quits.
    QuittingIdler idler(6);
    idler.StartIdling();
    for (os::UINT m = os::WM_USER; m < os::WM_USER + 3; ++m)
        os::PostMessageA(window, m, 0, 0);
    app.Run();
    EXPECT_EQ(g_dispatched, (std::vector<os::UINT>{os::WM_USER, os::WM_USER + 1, os::WM_USER + 2}));
    EXPECT_EQ(idler.calls, 6);
    EXPECT_EQ(idler.emptyEvents, 3);  // iterations without a message get the empty event
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(ApplicationTest, EventVetoConsumesTheMessageAndSkipsIdleTime) {
    CP_Application app;
    auto* veto = new Veto(kEventDispatchCode, os::WM_USER + 1);
    app.AddAttachment(veto);
    // WM_USER gives idle call 1, the vetoed message none, WM_USER + 2 gives call 2, and two empty
    // iterations give calls 3 and 4, the last of which quits.
    QuittingIdler idler(4);
    idler.StartIdling();
    os::PostMessageA(window, os::WM_USER, 0, 0);
    os::PostMessageA(window, os::WM_USER + 1, 0, 0);
    os::PostMessageA(window, os::WM_USER + 2, 0, 0);
    app.Run();
    EXPECT_EQ(g_dispatched, (std::vector<os::UINT>{os::WM_USER, os::WM_USER + 2}));
    // Five iterations ran (the vetoed one gave no idle time): the queue is empty afterwards.
    EXPECT_EQ(idler.calls, 4);
    EXPECT_TRUE(os::testing::QueuedMessages().empty());
}

TEST_F(ApplicationTest, AnyMessageAttachmentSeesAllFourCodes) {
    CP_Application app;
    auto* any = new Veto(kAnyMessageCode, 0);
    app.AddAttachment(any);
    // The child has no attachment: its command and its status query climb to the application,
    // whose attachment records them. The expected codes therefore follow the order of the four
    // calls below.
    CP_M_Commander child(&app);
    CP_Event event;
    app.ExecuteAttachments(kEventDispatchCode, reinterpret_cast<intptr_t>(&event));
    // The attachments run even when there is no command to execute.
    app.ProcessCommand(nullptr);
    child.ObeyCommand(55);
    child.FindCommandStatus(55);
    EXPECT_EQ(any->codes, (std::vector<uint32_t>{kEventDispatchCode, kProcessCommandCode, kObeyCommandCode,
                                                 kEnableCommandCode}));
}

TEST_F(ApplicationTest, PlatformExceptionInDispatchIsReportedOnceAndEndsRun) {
    CP_Application app;
    // This idler cannot quit the loop, so only the exception can make Run return.
    CountingIdler idler;
    idler.StartIdling();
    g_throwOnUser = true;
    // Must be scripted before Run, because the report puts up its message box from inside the
    // loop.
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    os::PostMessageA(window, os::WM_USER, 0, 0);
    os::PostMessageA(window, os::WM_USER + 1, 0, 0);
    app.Run();
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].caption, "CP_Exception");
    EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find("LoopTest"), std::string::npos);
    EXPECT_EQ(g_dispatched.size(), 1u);
    // An exception ends Run without marking the application as quitting.
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_EQ(os::testing::QueuedMessages().size(), 1u);  // the loop did not go on
}

TEST_F(ApplicationTest, QuitCommandReachesAttemptQuitWithoutMenusAndRefusalKeepsRunning) {
    CP_Application app;
    // Static, so the lambda can read it without a capture.
    static bool allow = false;
    CP_Application::SetCloseAllWindowsHook([] { return allow; });
    // A refused quit answers 0, an accepted one 1, and a command nobody takes -1.
    EXPECT_EQ(app.ObeyCommand(9), 0);
    EXPECT_FALSE(app.IsQuitting());
    allow = true;
    EXPECT_EQ(app.ObeyCommand(9), 1);
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.ObeyCommand(1234), -1);
}

// The desktop ends the program: the loop quits by itself, and a close that keeps refusing holds it only
// for the grace time.
TEST_F(ApplicationTest, ATerminationRequestQuitsTheLoopAndARefusedCloseOnlyForAWhile) {
    // The clock has to advance, since the refusing round measures its grace time in ticks.
    os::testing::FreezeTickCount(false);
    static int attempts = 0;
    static bool allow = true;
    CP_Application::SetCloseAllWindowsHook([] {
        ++attempts;
        return allow;
    });
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "the windows close" : "a window refuses");
        attempts = 0;
        allow = closes;
        CP_Application app;
        os::RequestTermination();
        const uint64_t start = os::GetTickCount64();
        app.Run();
        const uint64_t took = os::GetTickCount64() - start;
        EXPECT_TRUE(app.IsQuitting());
        if (closes) {
            EXPECT_EQ(attempts, 1);
            EXPECT_LT(took, 1000u);
        } else {
            // A refused close is tried again, and once the grace time is over the application
            // quits anyway: after at least 5000 ms, but before 8000.
            EXPECT_GT(attempts, 1);
            EXPECT_GE(took, 5000u);
            EXPECT_LT(took, 8000u);
        }
        // The request lives outside the application object, so the next round must not inherit it.
        os::testing::ClearTermination();
    }
}

TEST_F(ApplicationTest, ApplicationCommandRunsTheHook) {
    // Command 18 ends in this virtual method, so a subclass supplies the action while the routing
    // stays in the base.
    struct App : CP_Application {
        int runs = 0;
        void DoApplicationCommand() override { ++runs; }
    } app;
    EXPECT_EQ(app.ObeyCommand(18), 0);
    EXPECT_EQ(app.runs, 1);
}

// Only a is left for the idle call: b leaves the list through its destructor, c through
// StopIdling.
TEST_F(ApplicationTest, IdlersStoppedOrDestroyedAreNotCalled) {
    CountingIdler a;
    auto* b = new CountingIdler;
    CountingIdler c;
    a.StartIdling();
    b->StartIdling();
    c.StartIdling();
    c.StopIdling();
    delete b;  // destroyed while idling: leaves the list
    CP_Event e;
    CP_M_Idler::GiveIdleTime(e);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(c.calls, 0);
    ASSERT_NE(CP_M_Idler::GetIdlers(), nullptr);
    EXPECT_EQ(CP_M_Idler::GetIdlers()->size(), 1u);
}

TEST_F(ApplicationTest, EventConvertsBackToTheMessage) {
    os::MSG m;
    m.hwnd = window;
    m.message = os::WM_LBUTTONDOWN;
    m.wParam = 1;
    // The packed point (3, 4) differs from the position (12, 34) in pt, so mixing up the two would
    // show.
    m.lParam = os::MAKELPARAM(3, 4);
    m.time = 77;
    m.pt = os::POINT{12, 34};
    CP_Event e(m);
    EXPECT_EQ(e.where.h, 12);
    EXPECT_EQ(e.where.v, 34);
    os::MSG back;
    e.ToMessage(back);
    EXPECT_EQ(back.hwnd, window);
    EXPECT_EQ(back.lParam, m.lParam);
    EXPECT_EQ(back.pt.x, 12);
    EXPECT_EQ(back.time, 77u);
}

}  // namespace
