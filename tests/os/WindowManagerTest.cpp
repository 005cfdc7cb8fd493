/*
 * Drives the window layer with Win32-style calls and injected input, then checks which messages
 * the window procedures got, in which order and with what parameters. A recording procedure
 * appends to one shared list; a test usually sets up its windows, pumps and clears that list,
 * acts, pumps again and filters what was recorded. Sent messages are in the list as soon as the
 * call returns, while posted ones, input, paints and timers need PumpMessages first. The fixture
 * resets the window manager around each test and freezes the tick count, so time passes only where
 * a test advances it. Painting is checked apart from this, through a display that records the
 * rectangles shown and through pixels read back from the surface.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "os/Display.h"
#include "os/DropFiles.h"
#include "os/Gdi.h"
#include "os/Input.h"
#include "os/MessageQueue.h"
#include "os/Timing.h"
#include "os/Window.h"
#include "os/testing_wm.h"

using namespace os;

namespace {

// Parameters are kept raw, so each test unpacks the words and bits it is about.
struct ManagerSeen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by the windows of the recording classes and kept in order of arrival, so it also shows
// the order between two windows. SetUp empties it; tests empty it again to drop what creating and
// showing windows put there.
std::vector<ManagerSeen> g_managerSeen;
// What RecordingProc returns for WM_ERASEBKGND. Zero means the background was not erased; SetUp
// puts back 1 after a test has changed it.
LRESULT g_eraseAnswer = 1;

// Records before it handles, so a message sent from inside the default handling stands after the
// one that caused it.
LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    g_managerSeen.push_back({w, m, wp, lp});
    if (m == WM_ERASEBKGND) return g_eraseAnswer;
    return DefWindowProcA(w, m, wp, lp);
}

// Gives the messages in order of arrival, not in the order of the argument, and keeps repeats.
// Comparing the result with a list therefore checks order and count together.
std::vector<UINT> Messages(std::initializer_list<UINT> only) {
    std::vector<UINT> out;
    for (const ManagerSeen& s : g_managerSeen)
        for (UINT m : only)
            if (s.message == m) out.push_back(m);
    return out;
}

// A window that paints all of itself in one colour, as a program redraws a view whatever the update area.
COLORREF g_fillColour = RGB(255, 255, 255);
// Fills the whole client area and pays no heed to rcPaint, so only the clipping of the DC from
// BeginPaint can keep pixels outside the update area unchanged. BeginPaint also validates the
// window; without it the paint would stay due.
LRESULT FillingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProcA(w, m, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT all;
    GetClientRect(w, &all);
    HBRUSH brush = CreateSolidBrush(g_fillColour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(w, &ps);
    return 0;
}

// A display that records the rectangles of the surfaces it is asked to show, installed for its life.
class PresentRecorder : public DisplayBackend {
public:
    // The display layer is given a bare pointer to this object, so the destructor has to take it
    // out again before the object is gone.
    PresentRecorder() { SetDisplayBackend(this); }
    ~PresentRecorder() override { SetDisplayBackend(nullptr); }
    const char* Name() const override { return "recorder"; }
    // Copies the rectangle, since the reference need not outlive the call.
    void Present(HWND window, const RECT& dirty) override { presented.push_back({window, dirty}); }
    std::vector<std::pair<HWND, RECT>> presented;
};

// Gives each test an empty window manager, a stopped clock and an empty record. TearDown resets as
// well, so windows a test leaves open need no cleanup of their own.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        // The classes are registered once for the whole process, which relies on registrations
        // surviving ResetWindowManager. A class added here must go inside the same block.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA plain;
            plain.lpfnWndProc = RecordingProc;
            plain.lpszClassName = "TestPlain";
            RegisterClassA(&plain);
            // The copies keep the recording procedure unless it is replaced, as TestFilling does
            // below.
            WNDCLASSA dbl = plain;
            dbl.style = CS_DBLCLKS;
            dbl.lpszClassName = "TestDbl";
            RegisterClassA(&dbl);
            WNDCLASSA filling = plain;
            filling.lpfnWndProc = FillingProc;
            filling.lpszClassName = "TestFilling";
            RegisterClassA(&filling);
            registered = true;
        }
        g_managerSeen.clear();
        g_eraseAnswer = 1;
    }
    void TearDown() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
    }
    // With a parent the window is a child and x and y count from the parent's client area; without
    // one it is a top-level window. Neither style includes WS_VISIBLE, so a test must show the
    // window before it can be painted or clicked.
    HWND Make(const char* cls = "TestPlain", int x = 10, int y = 20, int w = 100, int h = 80,
              HWND parent = nullptr, DWORD ex = 0) {
        return CreateWindowExA(ex, cls, "title", parent ? WS_CHILD : WS_OVERLAPPEDWINDOW, x, y, w, h, parent,
                               nullptr, nullptr, nullptr);
    }
};

TEST_F(WindowManagerTest, HandlesAreUniqueAndNeverReused) {
    std::set<HWND> seen;
    for (int i = 0; i < 5; ++i) {
        HWND h = Make();
        ASSERT_NE(h, nullptr);
        // Each window is destroyed before the next is made, so a handle given out a second time
        // would already be in the set.
        EXPECT_TRUE(seen.insert(h).second);
        DestroyWindow(h);
        EXPECT_FALSE(IsWindow(h));
    }
    EXPECT_EQ(Make("NoSuchClass"), nullptr);
}

TEST_F(WindowManagerTest, UserDataAndSubclassingArePointerSized) {
    HWND h = Make();
    int object = 0;
    // The address of a local needs the full pointer width, so storage of only 32 bits would lose
    // its upper half on a 64-bit system.
    LONG_PTR big = reinterpret_cast<LONG_PTR>(&object);
    // The call returns the value it replaces, which is 0 for a new window.
    EXPECT_EQ(SetWindowLongA(h, GWL_USERDATA, big), 0);
    EXPECT_EQ(GetWindowLongA(h, GWL_USERDATA), big);
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA)));
    EXPECT_EQ(previous, &RecordingProc);
    g_managerSeen.clear();
    SendMessageA(h, WM_USER, 0, 0);
    EXPECT_TRUE(g_managerSeen.empty());
    // The old procedure still works when called directly, though the window itself now goes to
    // DefWindowProcA. That one call is the single record expected below.
    EXPECT_EQ(CallWindowProcA(previous, h, WM_USER, 1, 2), 0);
    ASSERT_EQ(g_managerSeen.size(), 1u);
}

TEST_F(WindowManagerTest, TwoInvalidationsGiveOnePaintAfterQueuedMessages) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    // Takes the messages and the first paint that showing brings, so that only the invalidations
    // below are counted.
    os::testing::PumpMessages();
    g_managerSeen.clear();
    RECT a{0, 0, 10, 10}, b{20, 20, 30, 40};
    InvalidateRect(h, &a, TRUE);
    // Posted between the two invalidations to show that a paint does not hold its place in the
    // queue: it is made only once the posted messages have been taken.
    PostMessageA(h, WM_USER, 1, 0);
    InvalidateRect(h, &b, FALSE);
    PostMessageA(h, WM_USER + 1, 2, 0);
    os::testing::PumpMessages();
    EXPECT_EQ(Messages({WM_USER, WM_USER + 1, WM_PAINT}),
              (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
    // The erase of the first invalidation is kept; the paint saw the union of both.
    EXPECT_EQ(Messages({WM_ERASEBKGND}).size(), 1u);
    // RecordingProc hands WM_PAINT to DefWindowProcA, which validates the window, so nothing is
    // left to update.
    RECT u;
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

// A change repaints and shows the rectangle invalidated and nothing more, though the window paints all
// of itself: in a top-level window, and in a child at (10, 5), whose rectangle reaches the screen in its
// top-level window's place.
TEST_F(WindowManagerTest, APaintShowsOnlyTheInvalidatedRectangle) {
    PresentRecorder recorder;
    HWND top = Make("TestFilling", 0, 0, 100, 80);
    HWND child = Make("TestFilling", 10, 5, 40, 30, top);
    ShowWindow(top, SW_SHOWNORMAL);
    ShowWindow(child, SW_SHOWNORMAL);
    g_fillColour = RGB(255, 255, 255);
    os::testing::PumpMessages();
    struct Case {
        HWND window;
        RECT invalid;
        RECT shown;  // in the top-level window
    };
    // The child's rectangle is moved by its place in the parent: {2, 3, 9, 7} plus (10, 5) gives
    // {12, 8, 19, 12}. The top-level window's own rectangle stays as it is.
    const Case cases[] = {{top, {30, 40, 50, 65}, {30, 40, 50, 65}}, {child, {2, 3, 9, 7}, {12, 8, 19, 12}}};
    for (const Case& c : cases) {
        recorder.presented.clear();
        g_fillColour = RGB(200, 0, 0);
        // No erase is asked for, so a colour change can come only from the window's own fill.
        InvalidateRect(c.window, &c.invalid, FALSE);
        os::testing::PumpMessages();
        ASSERT_EQ(recorder.presented.size(), 1u);
        // Also for the child it is the top-level window that is presented, as the child draws on
        // its surface.
        EXPECT_EQ(recorder.presented[0].first, top);
        const RECT& r = recorder.presented[0].second;
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.shown.left, c.shown.top, c.shown.right, c.shown.bottom}));
        // The corners inside are the new colour, their neighbours outside still the old one.
        const RECT& s = c.shown;
        // Right and bottom are exclusive: for {30, 40, 50, 65} the last pixel inside is (49, 64),
        // while (50, 64) and (30, 65) are already outside.
        EXPECT_EQ(os::testing::SurfacePixel(top, s.left, s.top), RGB(200, 0, 0));
        EXPECT_EQ(os::testing::SurfacePixel(top, s.right - 1, s.bottom - 1), RGB(200, 0, 0));
        EXPECT_EQ(os::testing::SurfacePixel(top, s.left - 1, s.top), RGB(255, 255, 255));
        EXPECT_EQ(os::testing::SurfacePixel(top, s.right, s.bottom - 1), RGB(255, 255, 255));
        EXPECT_EQ(os::testing::SurfacePixel(top, s.left, s.bottom), RGB(255, 255, 255));
        // What the change left white stays white for the next case.
        g_fillColour = RGB(255, 255, 255);
        // Repaints the same rectangle white. The presentation this causes is cleared at the start
        // of the next case, so it does not disturb the count of one.
        InvalidateRect(c.window, &c.invalid, FALSE);
        os::testing::PumpMessages();
    }
}

// The message loop's wait ends at once for a posted message or a quit, and only then reports one.
TEST_F(WindowManagerTest, MessageWaitReportsPostedMessagesAndQuits) {
    HWND h = Make();
    os::testing::PumpMessages();
    // With no handles to wait for, only input can end the wait, and WAIT_OBJECT_0 plus a handle
    // count of 0 means that input came. An empty queue runs into the timeout of 2 ms.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT), WAIT_TIMEOUT);
    PostMessageA(h, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT), WAIT_OBJECT_0);
    os::testing::PumpMessages();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT), WAIT_TIMEOUT);
    PostQuitMessage(3);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT), WAIT_OBJECT_0);
    MSG msg;
    // GetMessageA returns zero for a quit, which is what ends a message loop, and the exit code 3
    // travels in wParam.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowManagerTest, PaintRectangleIsTheUnionAndHiddenWindowsAreNotPainted) {
    HWND h = Make();
    RECT a{0, 0, 10, 10}, b{20, 20, 30, 40};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    os::testing::PumpMessages();
    EXPECT_TRUE(Messages({WM_PAINT}).empty());  // not visible yet
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // Clears whatever area showing the window made invalid. Without this the paint rectangle could
    // be the whole window instead of the two small ones.
    ValidateRect(h, nullptr);
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    // The union is the box around both: {0, 0, 10, 10} and {20, 20, 30, 40} give {0, 0, 30, 40},
    // including parts that neither rectangle covers.
    RECT expected{0, 0, 30, 40};
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &expected));
    EndPaint(h, &ps);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
}

TEST_F(WindowManagerTest, UnansweredEraseLeavesEraseFlagInPaintStruct) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // BeginPaint sends WM_ERASEBKGND; the answer 0 says nobody erased, so fErase stays set and
    // leaves the erasing to the painter.
    g_eraseAnswer = 0;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EXPECT_TRUE(ps.fErase);
    EndPaint(h, &ps);
}

// The second press is 100 ms later and one pixel away, near enough in both to count as a double
// click. It arrives as WM_LBUTTONDBLCLK instead of a second WM_LBUTTONDOWN, not in addition to it.
TEST_F(WindowManagerTest, DoubleClickArrivesInWindowsOrder) {
    HWND h = Make("TestDbl");
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::Click(h, 5, 5);
    os::testing::AdvanceTickCount(100);
    os::testing::Click(h, 6, 5);
    os::testing::AdvanceTickCount(100);
    // Just as close to the second press as that was to the first, so only the rule that a double
    // click uses up its pair makes this a plain press.
    os::testing::Click(h, 6, 5);  // a third press starts over
    os::testing::PumpMessages();
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP}));
}

TEST_F(WindowManagerTest, NoDoubleClickWhenSlowFarOrNotWanted) {
    struct Case {
        const char* cls;
        DWORD delay;
        int dx;
    };
    // Each case breaks one condition and keeps the others: 600 ms is too slow, 5 pixels is too
    // far, and TestPlain lacks CS_DBLCLKS.
    for (const Case& c : {Case{"TestDbl", 600, 0}, Case{"TestDbl", 10, 5}, Case{"TestPlain", 10, 0}}) {
        SCOPED_TRACE(c.cls);
        // Starts over for each case, so the last click of one case cannot pair with the first
        // click of the next.
        os::testing::ResetWindowManager();
        g_managerSeen.clear();
        HWND h = Make(c.cls);
        ShowWindow(h, SW_SHOWNORMAL);
        os::testing::Click(h, 5, 5);
        os::testing::AdvanceTickCount(c.delay);
        os::testing::Click(h, 5 + c.dx, 5);
        os::testing::PumpMessages();
        EXPECT_TRUE(Messages({WM_LBUTTONDBLCLK}).empty());
        // Both presses must still arrive as ordinary ones; a double click that is refused is not a
        // lost click.
        EXPECT_EQ(Messages({WM_LBUTTONDOWN}).size(), 2u);
    }
}

TEST_F(WindowManagerTest, MousePackingAndCaptureRouting) {
    HWND top = Make("TestPlain", 100, 100, 200, 200);
    HWND child = Make("TestPlain", 50, 40, 50, 50, top);
    ShowWindow(top, SW_SHOWNORMAL);
    ShowWindow(child, SW_SHOW);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    // Input is given in the top-level window's coordinates and reaches the child in its own: (60,
    // 45) less (50, 40) is (10, 5).
    input::MouseMove(top, 60, 45);  // inside the child
    SetCapture(child);
    // (10, 5) less (50, 40) is (-40, -35): capture changes who gets the move, and the coordinates
    // still count from the child's corner.
    input::MouseMove(top, 10, 5);  // outside, still to the child: negative coordinates
    ReleaseCapture();
    input::MouseMove(top, 10, 5);
    os::testing::PumpMessages();
    std::vector<ManagerSeen> moves;
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_MOUSEMOVE) moves.push_back(s);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].window, child);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(10, 5));
    EXPECT_EQ(moves[1].window, child);
    // LOWORD is unsigned and would read -40 as 65496, so the word must be cast to a signed 16-bit
    // value first.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(moves[1].lParam)), -40);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(moves[1].lParam)), -35);
    EXPECT_EQ(moves[2].window, top);
}

TEST_F(WindowManagerTest, DisabledWindowsGetNoInput) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    EnableWindow(h, FALSE);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    os::testing::Click(h, 5, 5);
    os::testing::TypeKey('A');
    os::testing::PumpMessages();
    EXPECT_TRUE(Messages({WM_LBUTTONDOWN, WM_KEYDOWN}).empty());
}

// A window disabled under a modal one (a browser over the main window) stays behind it: a click on it
// activates nothing, and when a window manager raised and focused it, the modal window comes back in
// front with the input.
TEST_F(WindowManagerTest, ADisabledWindowTakesNoActivation) {
    HWND owner = Make();
    // Neither window is made the owner of the other; being disabled is what holds the first one
    // back.
    HWND modal = Make();
    ShowWindow(owner, SW_SHOWNORMAL);
    ShowWindow(modal, SW_SHOWNORMAL);
    EnableWindow(owner, FALSE);
    g_managerSeen.clear();
    os::testing::Click(owner, 5, 5);
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_EQ(GetTopWindow(nullptr), modal);
    // Plays the part of a window manager raising the disabled window: the stacking changes and
    // activation does not. The check that follows makes sure the window really was in front before
    // the focus report has to undo it.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetTopWindow(nullptr), owner);
    os::input::FocusChanged(owner);
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_EQ(GetTopWindow(nullptr), modal);
    // The modal window stayed active throughout, so putting it back in front must not tell either
    // window of an activation.
    EXPECT_TRUE(Messages({WM_ACTIVATE}).empty());
    // Enabled again it takes the focus it is given.
    EnableWindow(owner, TRUE);
    os::input::FocusChanged(owner);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetTopWindow(nullptr), owner);
}

TEST_F(WindowManagerTest, ActivationNamesTheOtherWindow) {
    HWND a = Make();
    HWND b = Make();
    ShowWindow(a, SW_SHOWNORMAL);
    g_managerSeen.clear();
    ShowWindow(b, SW_SHOWNORMAL);
    std::vector<ManagerSeen> acts;
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_ACTIVATE) acts.push_back(s);
    // Exactly two: the window that gains activation is told first, then the one that loses it, and
    // each lParam names the other window.
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].window, b);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_ACTIVE);
    EXPECT_EQ(acts[0].lParam, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(acts[1].window, a);
    EXPECT_EQ(LOWORD(acts[1].wParam), WA_INACTIVE);
    EXPECT_EQ(acts[1].lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(GetForegroundWindow(), b);
    // The window that was active before is directly behind the new one.
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    // A click on the inactive window activates it by click.
    g_managerSeen.clear();
    // No pump is needed here, because the activation is sent during the click. It must be the
    // first thing recorded, ahead of the button messages.
    os::testing::Click(a, 1, 1);
    ASSERT_FALSE(g_managerSeen.empty());
    EXPECT_EQ(g_managerSeen.front().message, WM_ACTIVATE);
    EXPECT_EQ(g_managerSeen.front().window, a);
    EXPECT_EQ(LOWORD(g_managerSeen.front().wParam), WA_CLICKACTIVE);
}

TEST_F(WindowManagerTest, TopmostWindowsStayInFront) {
    HWND top = Make("TestPlain", 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
    HWND plain = Make();
    // Brings the ordinary window to the front of its own group only; it still ends up behind the
    // topmost one.
    BringWindowToTop(plain);
    EXPECT_EQ(GetTopWindow(nullptr), top);
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), plain);
}

TEST_F(WindowManagerTest, MoveAndSizeAreSentAtOnceOnlyWhenChanged) {
    HWND h = Make("TestPlain", 10, 20, 100, 80);
    g_managerSeen.clear();
    // The same place and size again must send nothing at all, so a program may repeat its layout
    // freely.
    MoveWindow(h, 10, 20, 100, 80, TRUE);
    EXPECT_TRUE(g_managerSeen.empty());
    MoveWindow(h, 30, 40, 120, 90, TRUE);
    ASSERT_EQ(Messages({WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // WM_SIZE comes after WM_MOVE, so it is the last record; its low word is the width and its
    // high word the height.
    EXPECT_EQ(g_managerSeen.back().lParam, MAKELPARAM(120, 90));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 30);
    // The bottom edge is top plus height: 40 + 90 = 130.
    EXPECT_EQ(r.bottom, 130);
    GetClientRect(h, &r);
    // The client area is as wide as the window, with no border taken off, which is why the point
    // below moves by exactly (30, 40).
    EXPECT_EQ(r.right, 120);
    POINT p{1, 2};
    ClientToScreen(h, &p);
    EXPECT_EQ(p.x, 31);
    EXPECT_EQ(p.y, 42);
    ScreenToClient(h, &p);
    EXPECT_EQ(p.x, 1);
    g_managerSeen.clear();
    // SWP_NOMOVE makes the two zeros count for nothing, so only the size changes and no WM_MOVE
    // may appear.
    SetWindowPos(h, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Messages({WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_SIZE}));
}

TEST_F(WindowManagerTest, MinimisingSendsSizeWithZeroHeight) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    g_managerSeen.clear();
    ShowWindow(h, SW_MINIMIZE);
    ASSERT_EQ(Messages({WM_SIZE}).size(), 1u);
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_SIZE) {
            EXPECT_EQ(s.wParam, SIZE_MINIMIZED);
            // A program that divides by the height it is sent has to expect this zero.
            EXPECT_EQ(HIWORD(s.lParam), 0);
        }
}

TEST_F(WindowManagerTest, KeysTranslateToCharactersWithQueueSynchronousState) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    // Shift is already released again in the queue before 'A' is taken. The capital comes out only
    // because key state advances with each message taken, not with the input as it arrives.
    os::testing::TypeKey('A', true);  // all queued before any is taken
    os::testing::TypeKey(VK_RETURN);
    os::testing::TypeKey('B');
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    os::testing::PumpMessages();
    std::vector<WPARAM> chars;
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_CHAR) chars.push_back(s.wParam);
    // Return gives character 13, and 'B' typed without Shift gives a small 'b'.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'A', 13, 'b'}));
    // Shift yields no character, so the second entry is the key press of 'A'. Had Shift made a
    // WM_CHAR, it would stand here.
    EXPECT_EQ(Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP})[1], WM_KEYDOWN);  // shift, then 'A' ...
    std::vector<UINT> order;
    // The key messages carry the key code 'B' and the character message carries 'b', so both are
    // needed to follow one key through. The character falls between press and release.
    for (const ManagerSeen& s : g_managerSeen)
        if (s.wParam == 'B' || s.wParam == 'b') order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(WindowManagerTest, AltChordsAreSystemKeys) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    // Alt is left down on purpose: its own press and that of X are the two system key messages
    // counted below.
    input::Key(VK_MENU, true);
    input::Key('X', true);
    os::testing::PumpMessages();
    EXPECT_EQ(Messages({WM_SYSKEYDOWN}).size(), 2u);
    EXPECT_TRUE(GetKeyState(VK_MENU) & 0x8000);
    for (const ManagerSeen& s : g_managerSeen) {
        if (s.message == WM_SYSKEYDOWN && s.wParam == 'X') {
            // Bit 29 is the context bit, which tells that Alt was down when the key was pressed.
            EXPECT_TRUE(s.lParam & (1 << 29));
        }
    }
}

TEST_F(WindowManagerTest, KeyNames) {
    struct Case {
        int vk;
        bool extended;
        const char* name;
    };
    for (const Case& c :
         {Case{VK_PRIOR, true, "Page Up"}, Case{VK_ADD, false, "Num +"}, Case{VK_F1 + 4, false, "F5"},
          Case{'Q', false, "Q"}, Case{VK_RETURN, true, "Num Enter"}, Case{VK_ESCAPE, false, "Esc"},
          Case{VK_OEM_COMMA, false, ","}, Case{VK_NUMPAD0 + 7, false, "Num 7"},
          Case{VK_PRIOR, false, "Page Up"}, Case{VK_MENU, true, "Right Alt"},
          Case{VK_CONTROL, true, "Right Ctrl"}, Case{VK_RSHIFT, false, "Right Shift"},
          Case{VK_DECIMAL, false, "Num Del"}, Case{VK_DELETE, false, "Delete"},
          Case{VK_F1 + 11, false, "F12"}}) {
        // KeyScanCode gives the code in the low byte and marks an extended key with 0x100.
        // GetKeyNameTextA expects the layout of a key message, with the code from bit 16 and the
        // extended flag in bit 24, so 0x11C becomes 0x011C0000.
        const UINT scan = KeyScanCode(c.vk, c.extended);
        char buffer[32];
        GetKeyNameTextA(static_cast<LPARAM>(((scan & 0xFF) << 16) | ((scan & 0x100) ? 1 << 24 : 0)), buffer,
                        sizeof(buffer));
        EXPECT_STREQ(buffer, c.name) << c.vk;
    }
    char small[4];
    // 0x0E is the scan code of Backspace. Four bytes hold three characters and the terminator, and
    // the result counts only the characters.
    EXPECT_EQ(GetKeyNameTextA(static_cast<LPARAM>(0x0E << 16), small, sizeof(small)), 3);
    EXPECT_STREQ(small, "Bac");
}

// Key data carries the set-1 scan code, the extended bit, the context bit (Alt down), the previous
// state and the transition, as a PC keyboard reports them.
TEST_F(WindowManagerTest, KeyDataCarriesScanCodesAndTransitionBits) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    input::Key(VK_TAB, true);
    input::Key(VK_TAB, true);  // held: a repeat
    input::Key(VK_TAB, false);
    input::Key(VK_RMENU, true);
    input::Key(VK_RMENU, false);
    input::Key(VK_MENU, true);
    input::Key(VK_MENU, false);
    // The third argument marks the key as extended, which makes it the Enter of the number pad:
    // code 0x1C with the flag 0x0100.
    input::Key(VK_RETURN, true, true);
    os::testing::PumpMessages();
    std::vector<std::pair<WPARAM, uint32_t>> keys;
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_KEYDOWN || s.message == WM_KEYUP || s.message == WM_SYSKEYDOWN ||
            s.message == WM_SYSKEYUP)
            keys.emplace_back(s.wParam, static_cast<uint32_t>(s.lParam) >> 16);
    // Tab goes from 0x000F on the press to 0x400F when repeated and 0xC00F on release. Right Alt
    // arrives as VK_MENU and differs from the left one only by the extended flag: 0x2000 + 0x0100
    // + 0x38 is 0x2138. On its release the Alt flag is gone, which gives 0xC138.
    const std::vector<std::pair<WPARAM, uint32_t>> expected{
        {VK_TAB, 0x000F},  {VK_TAB, 0x400F},  {VK_TAB, 0xC00F},  {VK_MENU, 0x2138},
        {VK_MENU, 0xC138}, {VK_MENU, 0x2038}, {VK_MENU, 0xC038}, {VK_RETURN, 0x011C}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(MapVirtualKeyA(VK_TAB, MAPVK_VK_TO_VSC), 0x0Fu);
    EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    // A code that belongs to no key maps to 0.
    EXPECT_EQ(MapVirtualKeyA(0xFE, MAPVK_VSC_TO_VK), 0u);
}

TEST_F(WindowManagerTest, ToAsciiFollowsShiftControlAndCapsLock) {
    struct Case {
        int vk;
        bool shift, control, caps;
        int expected;  // 0: no character
    };
    // Caps Lock affects letters only, so '1' stays '1', and together with Shift it cancels out to
    // a small letter. Control turns C into character 3 but gives nothing for a digit.
    for (const Case& c : {Case{'A', false, false, false, 'a'}, Case{'A', true, false, false, 'A'},
                          Case{'A', false, false, true, 'A'}, Case{'A', true, false, true, 'a'},
                          Case{'1', false, false, true, '1'}, Case{'1', true, false, false, '!'},
                          Case{'C', false, true, false, 3}, Case{'1', false, true, false, 0},
                          Case{VK_LEFT, false, false, false, 0}, Case{VK_OEM_2, true, false, false, '?'}}) {
        BYTE state[256] = {};
        // A held key has the top bit of its byte set, while a lock key that is on has the lowest
        // bit set.
        if (c.shift) state[VK_SHIFT] = 0x80;
        if (c.control) state[VK_CONTROL] = 0x80;
        if (c.caps) state[VK_CAPITAL] = 1;
        WORD out = 0;
        const int n = ToAscii(static_cast<UINT>(c.vk), 0, state, &out, 0);
        EXPECT_EQ(n, c.expected ? 1 : 0) << c.vk;
        if (c.expected) {
            EXPECT_EQ(out, c.expected) << c.vk;
        }
    }
    WORD out = 0;
    // A missing state array yields no character.
    EXPECT_EQ(ToAscii('A', 0, nullptr, &out, 0), 0);
}

TEST_F(WindowManagerTest, KeyboardStateFollowsTakenMessagesAndCapsLockToggles) {
    HWND h = Make();
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::PumpMessages();
    // A full press and release, so what remains is only the toggle: the byte is 1, without the
    // 0x80 of a held key.
    os::testing::TypeKey(VK_CAPITAL);
    // Left down until the end of the test, so that the letter typed later meets Shift and Caps
    // Lock together.
    input::Key(VK_SHIFT, true);
    os::testing::PumpMessages();
    BYTE state[256] = {};
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_EQ(state[VK_SHIFT] & 0x80, 0x80);
    EXPECT_EQ(state[VK_CAPITAL], 1);
    EXPECT_EQ(state['A'], 0);
    // Caps Lock and Shift together type lower case.
    g_managerSeen.clear();
    os::testing::TypeKey('A');
    os::testing::PumpMessages();
    std::vector<WPARAM> chars;
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_CHAR) chars.push_back(s.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a'}));
    input::Key(VK_SHIFT, false);
    os::testing::PumpMessages();
    EXPECT_FALSE(GetKeyboardState(nullptr));
}

TEST_F(WindowManagerTest, TopmostRequestsAreRecordedAndKeepTheWindowWhereItIs) {
    HWND h = Make();
    RECT before;
    GetWindowRect(h, &before);
    // The requests are kept as a growing list, so older ones are dropped before the exact
    // comparison below.
    os::testing::ClearTopmostRequests();
    // The zeros are not a place or a size, as both flags tell the call to ignore them; the
    // rectangles compared at the end confirm it.
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Taking the topmost state away is recorded as a request too, with false, and in the order
    // made.
    const std::vector<std::pair<HWND, bool>> expected{{h, true}, {h, false}};
    EXPECT_EQ(os::testing::TopmostRequests(), expected);
    RECT after;
    GetWindowRect(h, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(WindowManagerTest, TimersFireWhenDueAndQueueIsEmpty) {
    HWND h = Make();
    SetTimer(h, 7, 50, nullptr);
    os::testing::PumpMessages();
    EXPECT_TRUE(Messages({WM_TIMER}).empty());
    // The frozen clock lands exactly on the period, so a timer is due at 50 ms and not only after
    // it.
    os::testing::AdvanceTickCount(50);
    // Posted when the timer is already due and still taken first, because a timer message is made
    // only when no posted message waits.
    PostMessageA(h, WM_USER, 0, 0);
    os::testing::PumpMessages();
    EXPECT_EQ(Messages({WM_USER, WM_TIMER}), (std::vector<UINT>{WM_USER, WM_TIMER}));
    KillTimer(h, 7);
    // Long enough for two more periods, so the count of one shows that KillTimer stopped the
    // timer.
    os::testing::AdvanceTickCount(100);
    os::testing::PumpMessages();
    EXPECT_EQ(Messages({WM_TIMER}).size(), 1u);
}

TEST_F(WindowManagerTest, TickCountFreezesAndAdvances) {
    DWORD t0 = GetTickCount();
    // Real time passes here, but the frozen count must not move with it.
    Sleep(3);
    EXPECT_EQ(GetTickCount(), t0);
    os::testing::AdvanceTickCount(250);
    EXPECT_EQ(GetTickCount(), t0 + 250);
    os::testing::FreezeTickCount(false);
    // Letting the clock run again must not take back the 250 ms added by hand; a count that went
    // backwards would upset code that subtracts two readings.
    EXPECT_GE(GetTickCount(), t0 + 250);
}

TEST_F(WindowManagerTest, DestroyingTheActiveWindowActivatesTheNext) {
    HWND a = Make();
    HWND b = Make();
    ShowWindow(a, SW_SHOWNORMAL);
    ShowWindow(b, SW_SHOWNORMAL);
    HWND child = Make("TestPlain", 0, 0, 5, 5, b);
    // Capture sits on the child, so destroying only its parent has to clear it as well.
    SetCapture(child);
    g_managerSeen.clear();
    DestroyWindow(b);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetCapture(), nullptr);
    // One for the window and one for its child.
    EXPECT_EQ(Messages({WM_DESTROY}).size(), 2u);
    // Messages left for a destroyed window are dropped.
    PostMessageA(a, WM_USER, 0, 0);
    // The message is built by hand with the dead handle, as if it had been taken from the queue
    // before the window went away.
    MSG m{};
    m.hwnd = b;
    m.message = WM_USER;
    EXPECT_EQ(DispatchMessageA(&m), 0);
}

TEST_F(WindowManagerTest, DroppedFilesReachTheAcceptingWindow) {
    HWND h = Make("TestPlain", 0, 0, 50, 50, nullptr, WS_EX_ACCEPTFILES);
    ShowWindow(h, SW_SHOWNORMAL);
    os::testing::PumpMessages();
    g_managerSeen.clear();
    // The place is in the window's client coordinates, and DragQueryPoint gives it back below.
    input::DropFiles(h, 3, 4, {"C:\\tmp\\a.png", "C:\\tmp\\b.png"});
    os::testing::PumpMessages();
    HDROP drop = nullptr;
    // The handle to the list of files travels in wParam, and the window that receives it has to
    // release it with DragFinish.
    for (const ManagerSeen& s : g_managerSeen)
        if (s.message == WM_DROPFILES) drop = reinterpret_cast<HDROP>(s.wParam);
    ASSERT_NE(drop, nullptr);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char name[8];
    // Eight bytes hold seven characters and the terminator, which leaves only the folder part of
    // the path.
    EXPECT_EQ(DragQueryFileA(drop, 1, name, sizeof(name)), 7u);  // cut to the buffer
    EXPECT_STREQ(name, "C:\\tmp\\");
    POINT p;
    EXPECT_TRUE(DragQueryPoint(drop, &p));
    EXPECT_EQ(p.x, 3);
    DragFinish(drop);
    // Once finished, the handle refers to no files and the count is 0.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(WindowManagerTest, CursorsAndWorkArea) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // Loading a system cursor twice gives the same handle, so programs can compare cursors by
    // handle.
    EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    EXPECT_NE(arrow, wait);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    // One bit per pixel: 16 pixels take 2 bytes a row, and 16 rows make 32 bytes for each mask.
    uint8_t bits[2 * 16] = {};
    HCURSOR mask = CreateCursor(nullptr, 1, 1, 16, 16, bits, bits);
    EXPECT_NE(mask, nullptr);
    // Such a width would need 12500 bytes for its row where the array has 32, so the size has to
    // be refused before the masks are read.
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 100000, 1, bits, bits), nullptr);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1280);
    EXPECT_EQ(work.bottom, 1024);
}

}  // namespace
