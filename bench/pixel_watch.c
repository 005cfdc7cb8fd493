/* Watches one pixel of an X screen and prints the wall-clock time in milliseconds (to the microsecond)
 * each time its colour changes, the first reading included: "ms r g b". For timing, from outside the
 * program, how long an input event takes to change what the screen shows.
 *   pixel_watch X Y TIMEOUT_MS [X2 Y2]   (with a second point, a change of either is reported: "ms r g b r2 g2 b2")
 * Polls every half millisecond on the display named by DISPLAY; ends after TIMEOUT_MS. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static unsigned long Read(Display* d, Window root, int x, int y) {
    XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return p & 0xFFFFFF;
}

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        fprintf(stderr, "usage: pixel_watch X Y TIMEOUT_MS [X2 Y2]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "pixel_watch: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(d);
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const int two = argc == 6;
    const int x2 = two ? atoi(argv[4]) : 0, y2 = two ? atoi(argv[5]) : 0;
    const double end = NowMs() + atof(argv[3]);
    unsigned long last = ~0ul, last2 = ~0ul;
    struct timespec pause = {0, 500000};
    while (NowMs() < end) {
        const unsigned long p = Read(d, root, x, y), p2 = two ? Read(d, root, x2, y2) : 0;
        if (p != last || p2 != last2) {
            if (two)
                printf("%.3f %lu %lu %lu %lu %lu %lu\n", NowMs(), p >> 16, (p >> 8) & 255, p & 255, p2 >> 16,
                       (p2 >> 8) & 255, p2 & 255);
            else
                printf("%.3f %lu %lu %lu\n", NowMs(), p >> 16, (p >> 8) & 255, p & 255);
            fflush(stdout);
            last = p;
            last2 = p2;
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(d);
    return 0;
}
