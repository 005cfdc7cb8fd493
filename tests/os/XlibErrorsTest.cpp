// Compiled on its own (cmake/Orvelle.cmake): the X headers' macros must not reach the other tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "os/DisplaySdl.h"
#include "os/XlibErrors.h"

// Last: their macros (None, Bool) clash with the test library's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// Under the virtual display (SdlDisplayTest.UnderAVirtualDisplay runs it): requests that name a window
// which has gone, as raising and focusing a dialog just destroyed does, are answered with BadWindow. The
// error is logged and the program goes on; the X library's own handler ended it.
TEST(SdlDisplayTest, ChildAnXErrorOnAWindowThatHasGoneIsLoggedAndTheProgramGoesOn) {
    if (!std::getenv("ORVELLE_SDL_CHILD")) GTEST_SKIP() << "runs only under the virtual display";
    ASSERT_TRUE(os::StartDisplay());
    SDL_Window* window = SDL_CreateWindow("gone", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window gone = info.info.x11.window;
    SDL_DestroyWindow(window);
    XSync(display, False);
    EXPECT_EQ(os::LastXlibError(), "");

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    // X_SendEvent is request 25, X_SetInputFocus 42.
    EXPECT_NE(os::LastXlibError().find("BadWindow"), std::string::npos) << os::LastXlibError();
    EXPECT_NE(os::LastXlibError().find("request 25."), std::string::npos) << os::LastXlibError();
    XSetInputFocus(display, gone, RevertToParent, CurrentTime);
    XSync(display, False);
    EXPECT_NE(os::LastXlibError().find("request 42."), std::string::npos) << os::LastXlibError();
    // The connection still works.
    SDL_Window* next = SDL_CreateWindow("next", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    EXPECT_NE(next, nullptr);
    if (next) SDL_DestroyWindow(next);
    os::StopDisplay();
}

}  // namespace
