/*
 * Carries state and work between the update thread and the UI thread. Shared values are copied out
 * or changed under one lock; jobs go through a queue that ServeUiRequests empties on the UI
 * thread, oldest first. PostToUiThread waits for its job, PostToUiThreadLater does not.
 */
#include "app/update/VoUpdateShared.h"

#include <chrono>
#include <memory>

namespace {

std::mutex& SharedLock() {
    static std::mutex lock;
    return lock;
}
VoUpdateShared& Shared() {
    static VoUpdateShared shared;
    return shared;
}

struct Request {
    std::function<void()> job;
    bool done = false;
};
struct Requests {
    std::mutex lock;
    std::condition_variable served;
    std::deque<std::shared_ptr<Request>> queue;
};
Requests& Queue() {
    static Requests requests;
    return requests;
}

CP_M_Thread* gUpdater = nullptr;
CP_M_Thread* gStandIn = nullptr;

}  // namespace

VoUpdateShared UpdateSharedSnapshot() {
    std::lock_guard<std::mutex> hold(SharedLock());
    return Shared();
}

void ChangeUpdateShared(const std::function<void(VoUpdateShared&)>& change) {
    std::lock_guard<std::mutex> hold(SharedLock());
    // The lock is held during the call and is not recursive, so change must not call this function
    // or UpdateSharedSnapshot.
    change(Shared());
}

std::recursive_mutex& SettingsLock() {
    static std::recursive_mutex lock;
    return lock;
}

CP_M_Thread* UpdaterThread() {
    return gStandIn ? gStandIn : gUpdater;
}

void SetUpdaterThread(CP_M_Thread* thread) {
    gStandIn = thread;
}

void RegisterProgramUpdater(CP_M_Thread* thread) {
    gUpdater = thread;
}

bool PostToUiThread(std::function<void()> job, const std::function<bool()>& stopped) {
    auto request = std::make_shared<Request>();
    request->job = std::move(job);
    Requests& q = Queue();
    std::unique_lock<std::mutex> hold(q.lock);
    q.queue.push_back(request);
    while (!request->done) {
        // Called with the queue locked, so stopped must not post or serve requests itself.
        if (stopped && stopped()) {
            // Withdrawn unless the UI thread has it in hand already.
            for (auto it = q.queue.begin(); it != q.queue.end(); ++it)
                if (*it == request) {
                    q.queue.erase(it);
                    return false;
                }
        }
        // The timeout lets the loop ask stopped again about every 20 ms, even when nothing is
        // served.
        q.served.wait_for(hold, std::chrono::milliseconds(20));
    }
    return true;
}

void PostToUiThreadLater(std::function<void()> job) {
    auto request = std::make_shared<Request>();
    request->job = std::move(job);
    Requests& q = Queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.queue.push_back(request);
}

void ServeUiRequests() {
    Requests& q = Queue();
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard<std::mutex> hold(q.lock);
            if (q.queue.empty()) return;
            request = q.queue.front();
            q.queue.pop_front();
        }
        // Run with the queue unlocked, so the job may call PostToUiThreadLater; the loop serves
        // that request too before it returns.
        request->job();
        {
            std::lock_guard<std::mutex> hold(q.lock);
            request->done = true;
        }
        q.served.notify_all();
    }
}
