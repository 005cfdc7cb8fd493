// Starts a command under the X display and prints, for each top-level window it maps, the milliseconds
// from just before the command's exec to the first moment the window holds a painted (non-zero) pixel,
// with the window's size: "<ms> <width> <height>". It stops at the first window at least min-width wide
// (or after the timeout), then ends the command it started. With WATCH_POINT="x y r g b" in the
// environment it then keeps looking at that point of the wide window until its colour is within 16 of
// r g b in every channel (a picture opened at start shown there), prints "picture <ms>" and ends.
// Usage: startup_watch <min-width> <timeout-ms> <command> [arguments...]
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define kMaxWindows 64

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int IgnoreErrors(Display* d, XErrorEvent* e) {
    (void)d, (void)e;
    return 0;  // a window may go between its map and our look at it
}

// True when any pixel of the window is not zero.
static int Painted(Display* d, Window w, int width, int height) {
    XImage* image = XGetImage(d, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image) return 0;
    int painted = 0;
    const size_t bytes = (size_t)image->bytes_per_line * (size_t)image->height;
    for (size_t i = 0; i < bytes && !painted; ++i)
        painted = image->data[i] != 0;
    XDestroyImage(image);
    return painted;
}

// Whether the window's pixel at (x, y) is within 16 of rgb in every channel.
static int Near(Display* d, Window w, int x, int y, const int rgb[3]) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const int got[3] = {(int)((p >> 16) & 255), (int)((p >> 8) & 255), (int)(p & 255)};
    for (int c = 0; c < 3; ++c)
        if (abs(got[c] - rgb[c]) > 16) return 0;
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s <min-width> <timeout-ms> <command> [arguments...]\n", argv[0]);
        return 2;
    }
    const int minWidth = atoi(argv[1]);
    const double timeout = atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    Window mapped[kMaxWindows];
    int done[kMaxWindows];
    int count = 0, status = 1;
    Window wide = 0;
    int px = 0, py = 0, rgb[3] = {0, 0, 0};
    const char* point = getenv("WATCH_POINT");
    if (point && sscanf(point, "%d %d %d %d %d", &px, &py, &rgb[0], &rgb[1], &rgb[2]) != 5) {
        fprintf(stderr, "WATCH_POINT: give \"x y r g b\"\n");
        return 2;
    }
    while (NowMs() - start < timeout) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == root && count < kMaxWindows)
                mapped[count] = e.xmap.window, done[count++] = 0;
        }
        int finished = 0;
        for (int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (done[i] || !XGetWindowAttributes(d, mapped[i], &a) || a.map_state != IsViewable) continue;
            if (!Painted(d, mapped[i], a.width, a.height)) continue;
            done[i] = 1;
            printf("%.1f %d %d\n", NowMs() - start, a.width, a.height);
            fflush(stdout);
            if (a.width >= minWidth) finished = 1, wide = mapped[i];
        }
        if (finished && !point) {
            status = 0;
            break;
        }
        if (finished || wide) {
            if (Near(d, wide, px, py, rgb)) {
                printf("picture %.1f\n", NowMs() - start);
                fflush(stdout);
                status = 0;
                break;
            }
        }
        if (waitpid(child, NULL, WNOHANG) == child) break;
        usleep(1000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    return status;
}
