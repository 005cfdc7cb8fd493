/* Sends pointer input to an X screen on request, from one connection kept open, so that timing an input's
 * effect starts when the server takes the input, not when a fresh input program has started (a few to
 * ten milliseconds on a loaded machine). Reads lines from standard input:
 *   move X Y | down BUTTON | up BUTTON
 * and answers each with "sent taken": the wall-clock milliseconds (to the microsecond) just before the
 * request and once the server has taken it (a round trip later).
 *   input_send   (on the display named by DISPLAY; ends at the end of its input) */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "input_send: no display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        fprintf(stderr, "input_send: the display has no XTEST\n");
        return 1;
    }
    char line[128], what[16];
    while (fgets(line, sizeof(line), stdin)) {
        int a = 0, b = 0;
        const int n = sscanf(line, "%15s %d %d", what, &a, &b);
        const double sent = NowMs();
        if (n == 3 && strcmp(what, "move") == 0)
            XTestFakeMotionEvent(d, DefaultScreen(d), a, b, CurrentTime);
        else if (n == 2 && (strcmp(what, "down") == 0 || strcmp(what, "up") == 0))
            XTestFakeButtonEvent(d, (unsigned)a, strcmp(what, "down") == 0, CurrentTime);
        else {
            fprintf(stderr, "input_send: cannot read '%s'\n", line);
            return 2;
        }
        XSync(d, False);
        printf("%.3f %.3f\n", sent, NowMs());
        fflush(stdout);
    }
    XCloseDisplay(d);
    return 0;
}
