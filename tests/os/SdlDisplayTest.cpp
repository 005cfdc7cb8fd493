/*
 * Feeds made-up SDL events to the display and checks the window messages that come out. The parent
 * test starts this program again under a virtual display, with an environment variable that marks
 * the child. The child test opens a window, finds its SDL id and passes it to the Expect
 * functions, which push events, pump messages and compare what Proc recorded in the shared lists.
 * They use one window in turn, so input left by an earlier step, such as the pointer's place,
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/DisplaySdl.h"
#include "os/DropFiles.h"
#include "os/MessageQueue.h"
#include "os/Window.h"
#include "os/testing_wm.h"
#include "support/ProgramsOnPath.h"

// Handed to posix_spawnp, so the child receives the variables set just before the call.
extern char** environ;

using namespace os;

namespace {

struct SdlSeen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Key and mouse messages in order of arrival; each check clears it before pushing its own events.
std::vector<SdlSeen> g_seen;
// Not cleared between the checks, so it holds each file name dropped during the run.
std::vector<std::string> g_dropped;

LRESULT Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DROPFILES) {
        auto drop = reinterpret_cast<HDROP>(wp);
        char name[300];
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        for (UINT i = 0; i < DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
            DragQueryFileA(drop, i, name, sizeof(name));
            g_dropped.push_back(name);
        }
        DragFinish(drop);
    }
    // Mouse moves are left out so that the checks can expect exact lists and counts, even where
    // they push a motion themselves.
    if (m >= WM_KEYDOWN && m <= WM_MOUSELAST && m != WM_MOUSEMOVE) g_seen.push_back({m, wp, lp});
    return DefWindowProcA(w, m, wp, lp);
}

using test_support::OnPath;

void Push(const SDL_Event& e) {
    // SDL_PushEvent takes a pointer to non-const and copies the event into its queue, so a local
    // copy is enough.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

SDL_Event Button(Uint32 type, Uint32 window, Uint8 button, int x, int y) {
    // The fields not set below stay zero, the click count among them, so a double click has to be
    // worked out from the presses themselves.
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Each round takes at least 5 ms, so 20 rounds give the display about 100 ms to deliver.
void PumpFor(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        os::testing::PumpMessages();
        SDL_Delay(5);
    }
}

// Runs this same test program under a virtual display, for the tests named Child* (this file's and
// XlibErrorsTest's).
TEST(SdlDisplayTest, UnderAVirtualDisplay) {
    // Keeps a child from starting another child if this test is ever selected in it.
    if (std::getenv("ORVELLE_SDL_CHILD")) GTEST_SKIP() << "the child run";
    if (!OnPath("xvfb-run") || !OnPath("timeout"))
        GTEST_SKIP() << "xvfb-run is not installed: no virtual display";
    // The time limit of 120 seconds ends a child that hangs, and -a lets xvfb-run pick a free
    // display number. Element 6 is replaced below, so its position must be kept.
    std::vector<std::string> args = {"timeout",
                                     "120",
                                     "xvfb-run",
                                     "-a",
                                     "-s",
                                     "-screen 0 1280x1024x24",
                                     "/proc/self/exe",
                                     "--gtest_filter=SdlDisplayTest.Child*"};
    char self[4096];
    // readlink writes no terminator, so one byte is held back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    // The link has to be resolved here: in the spawned process /proc/self/exe would name that
    // process's own program, not this test.
    args[6] = self;
    // These pointers refer to the strings in args, which must not be changed or resized until the
    // spawn is done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("ORVELLE_SDL_CHILD", "1", 1);
    setenv("ORVELLE_DISPLAY", "sdl", 1);
    // The desktop libraries under SDL keep allocations until exit; our own leaks are checked by the
    // headless tests.
    std::string savedAsan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Options already present are kept: "a=1" becomes "a=1:detect_leaks=0".
    setenv("ASAN_OPTIONS",
           (savedAsan.empty() ? std::string("detect_leaks=0") : savedAsan + ":detect_leaks=0").c_str(), 1);
    pid_t pid;
    int rc = posix_spawnp(&pid, "timeout", nullptr, nullptr, argv.data(), environ);
    // The child has its own copy of the environment by now, and later tests in this process must
    // not take themselves for the child.
    unsetenv("ORVELLE_SDL_CHILD");
    unsetenv("ORVELLE_DISPLAY");
    if (savedAsan.empty())
        unsetenv("ASAN_OPTIONS");
    else
        setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
    // Checked only after the environment is restored, because a failing ASSERT leaves the function
    // at once.
    ASSERT_EQ(rc, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    // False when the process was ended by a signal, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the test under the virtual display failed";
}

// Two clicks (the second a double click), a key and a dropped file, in their order.
void ExpectClicksKeysAndADrop(Uint32 id) {
    g_seen.clear();
    for (int click = 0; click < 2; ++click)
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            Push(Button(type, id, SDL_BUTTON_LEFT, 10, 12));
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.keysym.sym = SDLK_a;
        e.key.keysym.scancode = SDL_SCANCODE_A;
        Push(e);
    }
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = id;
    // The receiver of a drop event frees the name with SDL_free, so it must come from SDL's
    // allocator and not be a literal.
    drop.drop.file = SDL_strdup("/tmp/dropped.png");
    Push(drop);
    PumpFor(20);
    std::vector<UINT> order;
    for (const SdlSeen& s : g_seen)
        order.push_back(s.message);
    // The second press arrives as a double click in place of a plain button press, and the key
    // yields a character message between its press and release.
    EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                        WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // A failed EXPECT does not stop the function, so the list may be shorter than expected and
    // each index is guarded.
    if (!g_seen.empty()) {
        EXPECT_EQ(g_seen[0].lParam, MAKELPARAM(10, 12));
    }
    if (order.size() > 5) {
        EXPECT_EQ(g_seen[5].wParam, static_cast<WPARAM>('a'));
    }
    EXPECT_EQ(g_dropped, (std::vector<std::string>{"C:\\tmp\\dropped.png"}));
}

void ExpectKeyCodes(Uint32 id) {
    // Keys outside the letters and digits: the keypad told by its place whatever Num Lock makes of its
    // keycode, and the extended ones flagged in bit 24 of the key message.
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        WPARAM virtualKey;
        bool extended;
    } keys[] = {
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65, false},     // numpad 5
        {SDLK_UNKNOWN, SDL_SCANCODE_KP_0, 0x60, false},  // numpad 0, Num Lock off
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F, true},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D, true},  // the main Enter's code, extended
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D, false},
        {SDLK_F5, SDL_SCANCODE_F5, 0x74, false},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11, true},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25, true},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22, true},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE, false},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC, false},
    };
    for (const auto& key : keys) {
        g_seen.clear();
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = id;
            e.key.keysym.sym = key.sym;
            e.key.keysym.scancode = key.scancode;
            Push(e);
        }
        // Until the key's release arrives, within two seconds.
        const auto released = [] {
            return std::any_of(g_seen.begin(), g_seen.end(),
                               [](const SdlSeen& s) { return s.message == WM_KEYUP; });
        };
        // At most 400 rounds of 5 ms make up the two seconds; the loop ends early once the release
        // is seen.
        for (int round = 0; round < 400 && !released(); ++round)
            PumpFor(1);
        const auto down = std::find_if(g_seen.begin(), g_seen.end(),
                                       [](const SdlSeen& s) { return s.message == WM_KEYDOWN; });
        ASSERT_NE(down, g_seen.end()) << "scancode " << key.scancode;
        EXPECT_EQ(down->wParam, key.virtualKey) << "scancode " << key.scancode;
        // For an extended key the bit is set, as in 0x01000000, which shifted right by 24 gives 1.
        EXPECT_EQ((down->lParam >> 24) & 1, key.extended ? 1 : 0) << "scancode " << key.scancode;
    }
}

void ExpectTheWheelWhereThePointerIs(Uint32 id, HWND h) {
    // The wheel turns where the pointer has moved to since the last press (10, 12): at (100, 80), one
    // notch towards the user.
    g_seen.clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id;
    motion.motion.x = 100;
    motion.motion.y = 80;
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    wheel.wheel.y = -1;
    Push(wheel);
    PumpFor(20);
    // The motion pushed above is not counted, because Proc does not record moves.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_MOUSEWHEEL);
    // The high word is unsigned: one notch towards the user is 0xFF88, or 65416, and reads as -120
    // only after the cast to a signed 16-bit value.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(g_seen[0].wParam)), -120);
    // A wheel message carries screen coordinates, unlike the button messages, so the point is
    // converted to the window's client area before comparing.
    POINT at{static_cast<int16_t>(LOWORD(g_seen[0].lParam)), static_cast<int16_t>(HIWORD(g_seen[0].lParam))};
    ScreenToClient(h, &at);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 80);
}

void ExpectTheWaitToWakeForAnEvent(Uint32 id) {
    // The message loop's wait takes the display's event as a message at once, where a sleep left it
    // unseen until the next look.
    g_seen.clear();
    // The right button is used, so this press cannot pair up with the earlier left clicks.
    Push(Button(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_RIGHT, 5, 6));
    // With no handles to wait for, WAIT_OBJECT_0 means that input arrived; if the event went
    // unnoticed, the call would run into its 5000 ms limit and return a timeout.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    PumpFor(1);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_RBUTTONDOWN);
}

TEST(SdlDisplayTest, ChildWindowAndInput) {
    if (!std::getenv("ORVELLE_SDL_CHILD")) GTEST_SKIP() << "runs only under the virtual display";
    ASSERT_TRUE(StartDisplay());
    WNDCLASSA wc;
    // Without this style the second press would arrive as a plain WM_LBUTTONDOWN and the expected
    // order would not match.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "SdlTest";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(WS_EX_ACCEPTFILES, "SdlTest", "sdl test", WS_OVERLAPPEDWINDOW, 40, 50, 320, 200,
                             nullptr, nullptr, nullptr, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    PumpFor(20);
    SDL_Window* sdl = nullptr;
    // The SDL window is not reachable from the handle here, so the ids 1 to 15 are tried and the
    // title given above picks the right one.
    for (Uint32 id = 1; id < 16 && !sdl; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            if (std::string(SDL_GetWindowTitle(w)) == "sdl test") sdl = w;
    ASSERT_NE(sdl, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    Uint32 id = SDL_GetWindowID(sdl);
    // The wheel check relies on the pointer having been left at (10, 12) by these clicks, so they
    // have to run before it.
    ExpectClicksKeysAndADrop(id);
    ExpectKeyCodes(id);
    ExpectTheWheelWhereThePointerIs(id, h);
    ExpectTheWaitToWakeForAnEvent(id);
    // The window goes first, while the display it belongs to is still running.
    DestroyWindow(h);
    StopDisplay();
}

}  // namespace
