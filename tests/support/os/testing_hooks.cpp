// The test support's hold on the clock, the shell, the clipboard and the termination request, through the
// os layer's seams and its public calls.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "os/Clipboard.h"
#include "os/Shell.h"
#include "os/Termination.h"
#include "os/Timing.h"
#include "os/TestSeams.h"
#include "os/testing.h"
#include "os/testing_wm.h"

namespace os::testing {

namespace {

struct TestClock {
    std::atomic<bool> frozen{false};
    std::atomic<bool> thawing{false};
    std::atomic<int64_t> frozenAt{0};
    std::atomic<int64_t> offset{0};
    std::atomic<int64_t> lastReal{0};
};

TestClock& Clock() {
    static TestClock clock;
    return clock;
}

struct ShellScript {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::string> opened;
    std::string opener;
};

ShellScript& Shell() {
    static ShellScript script;
    return script;
}

}  // namespace

int64_t TestTickCount(int64_t real) {
    TestClock& c = Clock();
    c.lastReal.store(real);
    // A thaw keeps the count continuous: time stood still while frozen.
    if (c.thawing.exchange(false)) c.offset.store(c.frozenAt.load() - real);
    return c.frozen.load() ? c.frozenAt.load() : real + c.offset.load();
}

bool TestShellOpen(const std::string& address) {
    ShellScript& s = Shell();
    std::lock_guard<std::mutex> hold(s.mutex);
    if (!s.recording) return false;
    s.opened.push_back(address);
    return true;
}

std::string TestShellOpener() {
    ShellScript& s = Shell();
    std::lock_guard<std::mutex> hold(s.mutex);
    return s.opener;
}

void FreezeTickCount(bool frozen) {
    TestClock& c = Clock();
    if (frozen == c.frozen.load()) return;
    if (frozen) {
        // The count as it stands now (the seam has seen the real time of this very call).
        const int64_t now = static_cast<int64_t>(GetTickCount64()) - 1000;
        c.frozenAt.store(now);
        c.frozen.store(true);
    } else {
        c.frozen.store(false);
        c.thawing.store(true);
    }
}

void AdvanceTickCount(DWORD milliseconds) {
    TestClock& c = Clock();
    if (c.frozen.load())
        c.frozenAt.fetch_add(milliseconds);
    else
        c.offset.fetch_add(milliseconds);
}

void ResetClipboard() {
    CloseClipboard();
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

void ClearTermination() {
    ForgetTerminationRequest();
}

void RecordShellOpens(bool on) {
    ShellScript& s = Shell();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.recording = on;
}

const std::vector<std::string>& ShellOpens() {
    return Shell().opened;
}

void ClearShellOpens() {
    ShellScript& s = Shell();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.opened.clear();
}

void SetShellOpener(const std::string& program) {
    ShellScript& s = Shell();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.opener = program;
}

}  // namespace os::testing
