#include "platform/CP_M_Thread.h"

#include <functional>

#include "os/Timing.h"

CP_M_Thread::CP_M_Thread() = default;

CP_M_Thread::~CP_M_Thread() {
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
        // Destroyed from inside Run: the routine must not touch the object after Run returns.
        if (std::atomic<bool>* gone = goneFlag_.exchange(nullptr)) *gone = true;
        thread_.detach();
        return;
    }
    Kill();
}

int32_t CP_M_Thread::Resume() {
    if (!suspended_.exchange(false)) return 0;
    if (killed_) return 0;
    std::lock_guard<std::mutex> started(startLock_);
    thread_ = std::thread(&CP_M_Thread::StartRoutine, this);
    threadId_ = static_cast<uint32_t>(std::hash<std::thread::id>{}(thread_.get_id()));
    return 1;
}

void CP_M_Thread::StartRoutine() {
    { std::lock_guard<std::mutex> waitForResume(startLock_); }
    std::atomic<bool> gone{false};
    goneFlag_ = &gone;
    uint32_t code = Run();
    if (gone) return;
    exitCode_ = code;
    goneFlag_ = nullptr;
    finished_ = true;
}

bool CP_M_Thread::IsFinished() {
    if (finished_) return true;
    os::Sleep(200);
    return finished_;
}

void CP_M_Thread::Kill() {
    killed_ = true;
    stopRequested_ = true;
    if (thread_.joinable()) {
        // From the thread itself there is nothing to wait for: Run is on its way out, and the owner's
        // destructor joins later.
        if (thread_.get_id() == std::this_thread::get_id()) return;
        thread_.join();
    }
    finished_ = true;
}
