#include "os/Timing.h"

#include <chrono>
#include <thread>

#include "os/TestSeams.h"

namespace os {

namespace {
struct Clock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& C() {
    static Clock c;
    return c;
}

int64_t RealMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - C().start)
        .count();
}
}  // namespace

uint64_t GetTickCount64() {
    const int64_t real = RealMillis();
    const int64_t base = seams::tickCount ? seams::tickCount(real) : real;
    // Starts above zero so that "no time yet" never looks like a real tick.
    return static_cast<uint64_t>(base + 1000);
}

DWORD GetTickCount() {
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

UINT GetDoubleClickTime() {
    return 500;
}

}  // namespace os
