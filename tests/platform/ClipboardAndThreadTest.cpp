/*
 * Checks that clipboard data comes back whole and that threads start once, stop when asked and are
 * waited for. The clipboard tests send a byte pattern through handle blocks and compare what
 * returns. The thread tests steer a polling thread through atomics, so the test decides when Run
 * ends; where a running thread is needed, they first wait until Run has been entered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "os/Clipboard.h"
#include "os/testing_wm.h"
#include "platform/CP_Clipboard.h"
#include "platform/CP_HandleBlock.h"
#include "platform/CP_M_Thread.h"

namespace {

TEST(ClipboardTest, DataComesBackWholeAlsoAboveThirtyTwoKilobytes) {
    os::testing::ResetClipboard();
    CP_Clipboard clipboard;
    EXPECT_EQ(CP_Clipboard::Get(), &clipboard);
    // 32767 is the largest signed 16-bit value and 32768 the first beyond it, so a size kept in 16
    // bits would show here.
    for (uint32_t size : {5u, 32767u, 32768u, 100000u}) {
        CP_HandleBlock block(size);
        auto* p = static_cast<uint8_t*>(block.GetPointer());
        // The bytes run 1, 8, 15 and so on and repeat only after 256, so a copy shifted by a few
        // bytes would differ.
        for (uint32_t i = 0; i < size; ++i)
            p[i] = static_cast<uint8_t>(i * 7 + 1);
        clipboard.SetData(&block, 1);
        ASSERT_TRUE(clipboard.IsFormatAvailable(1));
        CP_HandleBlock* back = clipboard.GetData(1);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetSize(), size);
        EXPECT_EQ(std::memcmp(back->GetPointer(), p, size), 0) << size;
        // GetData leaves the caller a reference, which has to be given back in each round.
        back->Release();
    }
    EXPECT_EQ(clipboard.GetData(77), nullptr);
    // An absent format is answered without opening: somebody else may hold the clipboard open.
    os::OpenClipboard(nullptr);
    EXPECT_EQ(clipboard.GetData(77), nullptr);
    os::CloseClipboard();
}

TEST(ClipboardTest, HandleBlockIsZeroFilledAndSizeIsTheRequestedOne) {
    CP_HandleBlock block(10);
    EXPECT_EQ(block.GetSize(), 10u);
    auto* p = static_cast<uint8_t*>(block.GetPointer());
    EXPECT_EQ(p, block.GetPointer());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0);
}

// Waits on a latch, polling the stop request.
class LatchThread : public CP_M_Thread {
public:
    // Kill has to be called here and not left to the base destructor: by then release and member
    // would be gone while Run may still read them.
    ~LatchThread() override { Kill(); }
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    std::atomic<bool> sawStop{false};
    int member = 42;  // used by Run until it returns

protected:
    uint32_t Run() override {
        ++runs;
        while (!release && !StopRequested()) {
            volatile int m = member;
            (void)m;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = StopRequested();
        return 7;
    }
};

TEST(ThreadTest, ResumeStartsOnceAndAnswersOneThenZero) {
    LatchThread t;
    EXPECT_TRUE(t.IsSuspended());
    EXPECT_EQ(t.Resume(), 1);
    EXPECT_EQ(t.Resume(), 0);
    EXPECT_FALSE(t.IsSuspended());
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(t.IsFinished());
    // IsFinished waits on a running thread before it answers false. That is also why the empty
    // loop below does not spin at full speed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
    t.release = true;
    while (!t.IsFinished()) {
    }
    EXPECT_EQ(t.GetExitCode(), 7u);
    EXPECT_EQ(t.runs, 1);
}

TEST(ThreadTest, NeverResumedNeverRuns) {
    auto* t = new LatchThread;
    // Killing a thread that was not started marks it finished, and a later Resume gets the same 0
    // as a second one.
    t->Kill();
    EXPECT_TRUE(t->IsFinished());
    EXPECT_EQ(t->Resume(), 0);  // killed: nothing starts
    EXPECT_EQ(t->runs, 0);
    delete t;
}

TEST(ThreadTest, DestroyingARunningThreadStopsItCooperatively) {
    auto* t = new LatchThread;
    t->Resume();
    // Without this wait the object could be deleted before Run has read a member, and the test
    // would prove nothing.
    while (t->runs == 0)
        std::this_thread::yield();
    delete t;  // returns only after Run did (the sanitizer build checks for use after free)
    SUCCEED();
}

TEST(ThreadTest, KillAsksRunToStop) {
    LatchThread t;
    t.Resume();
    while (t.runs == 0)
        std::this_thread::yield();
    t.Kill();
    // release is still false, so only the stop request can have ended the loop. Kill returns after
    // Run, so the flag is already written.
    EXPECT_TRUE(t.sawStop);
    EXPECT_TRUE(t.IsFinished());
}

TEST(ThreadTest, ObjectDeletedFromItsOwnRun) {
    // Static because Run sets it after deleting its own object, when no member may be touched any
    // more.
    static std::atomic<bool> done{false};
    struct SelfDeleting : CP_M_Thread {
        uint32_t Run() override {
            delete this;
            done = true;
            return 0;
        }
    };
    (new SelfDeleting)->Resume();
    while (!done)
        std::this_thread::yield();
    // done is set before Run returns; the pause lets the thread's remaining code run while the
    // test is still there to notice a crash.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SUCCEED();
}

}  // namespace
