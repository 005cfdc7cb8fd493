#include "os/Timing.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "os/testing_wm.h"

namespace os {

namespace {
struct Clock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::atomic<int64_t> offset{0};
    std::atomic<bool> frozen{false};
    std::atomic<int64_t> frozenAt{0};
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
    Clock& c = C();
    int64_t base = c.frozen ? c.frozenAt.load() : RealMillis();
    // Starts above zero so that "no time yet" never looks like a real tick.
    return static_cast<uint64_t>(base + c.offset + 1000);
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

namespace testing {
void FreezeTickCount(bool frozen) {
    Clock& c = C();
    if (frozen == c.frozen) return;
    if (frozen) {
        c.frozenAt = RealMillis();
        c.frozen = true;
    } else {
        // Keeps the count continuous: time stood still while frozen.
        c.offset += c.frozenAt - RealMillis();
        c.frozen = false;
    }
}
void AdvanceTickCount(DWORD milliseconds) {
    C().offset += milliseconds;
}
}  // namespace testing

}  // namespace os
