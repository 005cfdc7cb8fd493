#include "os/LatencyTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace os::trace {

namespace {
struct Log {
    std::FILE* file = nullptr;
    std::mutex mutex;
    Log() {
        const char* path = std::getenv("ORVELLE_LATENCY_TRACE");
        if (!path || !*path) return;
        file = std::strcmp(path, "-") == 0 ? stderr : std::fopen(path, "a");
    }
};

Log& L() {
    static Log log;
    return log;
}

// The wall clock, as outside watchers of the screen stamp what they see.
double NowMs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

bool On() {
    return L().file != nullptr;
}

void Mark(const char* what) {
    Log& log = L();
    if (!log.file) return;
    const double now = NowMs();
    std::lock_guard<std::mutex> lock(log.mutex);
    std::fprintf(log.file, "%.3f %s\n", now, what);
    std::fflush(log.file);
}

void Mark(const char* what, int left, int top, int right, int bottom) {
    Log& log = L();
    if (!log.file) return;
    const double now = NowMs();
    std::lock_guard<std::mutex> lock(log.mutex);
    std::fprintf(log.file, "%.3f %s %d,%d,%d,%d\n", now, what, left, top, right, bottom);
    std::fflush(log.file);
}

}  // namespace os::trace
