// The base of worker threads: created suspended, started by Resume, polled with IsFinished. Stopping
// is cooperative: Run polls StopRequested and returns; Kill and the destructor ask it to stop and wait
// for it. A subclass whose Run uses its own members calls Kill in its destructor, before they go.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class CP_M_Thread {
public:
    CP_M_Thread();
    CP_M_Thread(const CP_M_Thread&) = delete;
    CP_M_Thread& operator=(const CP_M_Thread&) = delete;
    // Stops the thread and waits for it, so Run never outlives the object.
    virtual ~CP_M_Thread();

    // 1 when this call started the thread, 0 when it was not suspended (or had been killed).
    int32_t Resume();
    bool IsSuspended() const { return suspended_; }
    // True when Run has returned (or the thread was killed); otherwise waits 200 ms once and answers
    // the flag as it then stands.
    bool IsFinished();
    // Asks Run to stop and waits until it returned; finished afterwards. On the thread itself it only
    // asks (Run is on its way out).
    void Kill();

    uint32_t GetThreadId() const { return threadId_; }
    uint32_t GetExitCode() const { return exitCode_; }

protected:
    // The thread body; its result is the exit code. Long work polls StopRequested.
    virtual uint32_t Run() = 0;
    bool StopRequested() const { return stopRequested_; }

private:
    void StartRoutine();

    std::atomic<bool> finished_{false};
    std::atomic<bool> suspended_{true};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> killed_{false};
    std::atomic<uint32_t> exitCode_{0};
    // Set by the start routine while it runs: the destructor marks it when the object goes away on the
    // thread itself, so the routine writes nothing more into it.
    std::atomic<std::atomic<bool>*> goneFlag_{nullptr};
    std::thread thread_;
    // Held by Resume until thread_ is set: a Run that deletes its object at once must not find the
    // handle still empty, nor have Resume write into the freed object afterwards.
    std::mutex startLock_;
    uint32_t threadId_ = 0;
};
