/*
 * Runs ParallelBands at several thread counts and checks the bands it hands out, the waking of
 * idle threads, and how progress steps, cancels and exceptions get back to the calling thread. A
 * body runs on several threads at once, so results gather under a mutex or in atomics and are
 * judged once the loop has returned or thrown. The hook tests share the static counters of
 * HookThreads, which are reset before each test and, where a test loops over cases, again for each
 * case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "support/ParallelThreads.h"

namespace {

using Band = std::pair<int32_t, int32_t>;

// Bands come in whatever order the threads take them, so they are gathered under a lock and
// sorted; the result can then be compared with a fixed list.
std::vector<Band> BandsOf(int32_t begin, int32_t end, int32_t bandRows) {
    std::mutex lock;
    std::vector<Band> bands;
    ParallelBands(begin, end, bandRows, [&](int32_t y0, int32_t y1) {
        std::lock_guard<std::mutex> hold(lock);
        bands.emplace_back(y0, y1);
    });
    std::sort(bands.begin(), bands.end());
    return bands;
}

TEST(ParallelLoop, SameBandsAtEveryThreadCount) {
    struct Case {
        int32_t begin, end, bandRows;
        std::vector<Band> bands;
    };
    // Bands are cut from begin, not from multiples of the height, and the last takes what is left:
    // rows 0 to 10 by 3 end with {9, 10}. An empty or reversed range calls the body not at all.
    const Case cases[] = {
        {0, 10, 3, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}},
        {5, 6, 4, {{5, 6}}},
        {-2, 3, 2, {{-2, 0}, {0, 2}, {2, 3}}},
        {0, 4, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},  // no height: one row each
        {7, 7, 3, {}},
        {9, 2, 3, {}},
    };
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        for (const Case& c : cases)
            EXPECT_EQ(BandsOf(c.begin, c.end, c.bandRows), c.bands)
                << threads << " threads, rows " << c.begin << ".." << c.end;
    }
}

TEST(ParallelLoop, EveryRowOnceOnManyBands) {
    ScopedParallelThreads use(7);
    // 1001 rows in twos make 500 full bands and a last one of a single row. A row handed out twice
    // would count 2, a lost one 0.
    std::vector<std::atomic<int32_t>> seen(1001);
    ParallelBands(0, 1001, 2, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            seen[y].fetch_add(1);
    });
    for (size_t y = 0; y < seen.size(); ++y)
        ASSERT_EQ(seen[y].load(), 1) << y;
}

// Threads that fell asleep between loops wake again, each passing the wake on: a loop after a sleep (the
// loop's own wake), after a wake ahead of it, and after a wake ahead of it that came too early (the
// threads slept again) sees every thread of the pool. Each band waits until all have taken one (or a
// deadline), so a thread that never wakes fails the case.
TEST(ParallelLoop, SleepingThreadsAllWakeForTheNextLoop) {
    constexpr int32_t kThreads = 5;
    ScopedParallelThreads use(kThreads);
    // The cases rely on this pause being long enough for the pool's threads to fall asleep.
    const auto idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    struct Case {
        const char* name;
        bool wakeAhead, sleepAfterWake;
    };
    const Case cases[] = {
        {"woken by the loop", false, false},
        {"woken ahead", true, false},
        {"woken ahead, asleep again", true, true},
    };
    for (const Case& c : cases) {
        idle();
        if (c.wakeAhead) ParallelWake();
        if (c.sleepAfterWake) idle();
        std::mutex lock;
        std::vector<std::thread::id> seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Twenty bands for five threads: each thread holds its first band until all five are
        // listed, so no early thread can use up the bands before a late one arrives.
        ParallelBands(0, 4 * kThreads, 1, [&](int32_t, int32_t) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (std::find(seen.begin(), seen.end(), std::this_thread::get_id()) == seen.end())
                    seen.push_back(std::this_thread::get_id());
            }
            // The lock is let go between looks, or the threads still to come could not enter their
            // ids.
            for (;;) {
                {
                    std::lock_guard<std::mutex> hold(lock);
                    if (seen.size() == size_t{kThreads}) return;
                }
                if (std::chrono::steady_clock::now() > deadline) return;
                std::this_thread::yield();
            }
        });
        EXPECT_EQ(seen.size(), size_t{kThreads}) << c.name;
    }
}

TEST(ParallelLoop, BandHeights) {
    // 3000 rows over 256 bands is 11.7, rounded up to 12; the pixel minimum alone would ask for
    // only 5 rows of 4000.
    EXPECT_EQ(ParallelBandRows(3000, 4000), 12);  // 256 bands at most
    // 16384 / 100 is 163.84, rounded up to 164, which outweighs the 12 rows that the band limit
    // asks for.
    EXPECT_EQ(ParallelBandRows(3000, 100), 164);  // 16384 pixels a band at least
    EXPECT_EQ(ParallelBandRows(100, 100), 100);   // small: one band
    // One pixel a row would need 16384 rows for a band, so the height stops at the rows there are.
    EXPECT_EQ(ParallelBandRows(4000, 1), 4000);
    EXPECT_EQ(ParallelBandRows(1, 5000), 1);
    // Without rows the height is still 1, so it can be used as a step or a divisor.
    EXPECT_EQ(ParallelBandRows(0, 10), 1);
}

TEST(ParallelLoop, ThreadsFromTheEnvironment) {
    ::setenv("ORVELLE_THREADS", "3", 1);
    // Zero gives up a fixed count and reads the environment again, so it has to follow each change
    // of the variable.
    SetParallelThreads(0);
    EXPECT_EQ(ParallelThreads(), 3);
    ::setenv("ORVELLE_THREADS", "zero", 1);
    SetParallelThreads(0);
    // A value that is no number must still leave a usable count; which one is left open here.
    EXPECT_GE(ParallelThreads(), 1);
    ::unsetenv("ORVELLE_THREADS");
    SetParallelThreads(0);
    SetParallelThreads(5);
    EXPECT_EQ(ParallelThreads(), 5);
    // Leaves no fixed count behind for the tests that run later in this process.
    SetParallelThreads(0);
}

// Records which threads the progress and abort hooks were called on.
struct HookThreads : ::testing::Test {
    // Static because the hooks are lambdas without captures and can reach no fixture object.
    static inline std::thread::id caller;
    static inline std::atomic<int64_t> steps{0}, checks{0}, foreign{0};
    // The check that is to cancel, counted from 1. Zero never cancels, since checks is raised
    // before it is compared.
    static inline int64_t abortAt = 0;
    void SetUp() override {
        caller = std::this_thread::get_id();
        steps = checks = foreign = 0;
        abortAt = 0;
        SetRenderAbortHook([] {
            if (std::this_thread::get_id() != caller) ++foreign;
            return ++checks == abortAt;
        });
        SetProgressStepHook([] {
            if (std::this_thread::get_id() != caller) ++foreign;
            ++steps;
        });
    }
    // The hooks outlive the fixture, so they are taken out before another test can call them.
    void TearDown() override {
        SetRenderAbortHook(nullptr);
        SetProgressStepHook(nullptr);
    }
};

TEST_F(HookThreads, StepsKeepTheirCountAndComeFromTheCallingThread) {
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        steps = checks = 0;
        ParallelBands(0, 301, 7, [](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                if (y % 15 == 0) ProgressStep();
            }
        });
        EXPECT_EQ(steps.load(), 21) << threads;  // rows 0, 15, .. 300
        EXPECT_GT(checks.load(), 0) << threads;
        // On one thread the caller runs all 301 rows and each check reaches the hook. With more
        // threads the workers' checks must not call it, so only some calls are certain.
        if (threads == 1) {
            EXPECT_EQ(checks.load(), 301);
        }
        EXPECT_EQ(foreign.load(), 0) << threads;
    }
}

TEST_F(HookThreads, LoopsInsideABodyReportThroughTheOuterLoop) {
    ScopedParallelThreads use(7);
    std::atomic<int64_t> cells{0};
    ParallelBands(0, 40, 3, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            // The inner loop starts on whichever thread holds the outer band, yet its 40 * 50 =
            // 2000 steps must all reach the hook, and on the calling thread.
            ParallelBands(0, 50, 4, [&](int32_t x0, int32_t x1) {
                for (int32_t x = x0; x < x1; ++x) {
                    CheckRenderAbort();
                    ProgressStep();
                    ++cells;
                }
            });
        }
    });
    EXPECT_EQ(cells.load(), 40 * 50);
    EXPECT_EQ(steps.load(), 40 * 50);
    EXPECT_EQ(foreign.load(), 0);
}

TEST_F(HookThreads, AnAbortHalfWayLeavesNoWorkerRunning) {
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        checks = 0;
        abortAt = 40;
        std::atomic<int32_t> running{0}, begun{0};
        bool aborted = false;
        try {
            ParallelBands(0, 2000, 2, [&](int32_t y0, int32_t y1) {
                ++running;
                // Lowers the count in a destructor, so a band that CheckRenderAbort leaves by
                // throwing is counted out too.
                struct Running {
                    std::atomic<int32_t>& n;
                    ~Running() { --n; }
                } counted{running};
                ++begun;
                for (int32_t y = y0; y < y1; ++y) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    CheckRenderAbort();
                }
            });
        } catch (const VoAbort&) {
            aborted = true;
            // The body refers to locals of this block, so the loop may only throw once no worker
            // is inside a band.
            EXPECT_EQ(running.load(), 0) << threads;
        }
        EXPECT_TRUE(aborted) << threads;
        const int32_t begunAtAbort = begun.load();
        // 2000 rows in twos are 1000 bands; fewer begun means that the cancel kept some from
        // starting.
        EXPECT_LT(begunAtAbort, 1000) << threads;  // the rest was skipped
        // Gives a late worker time to begin another band, which would change the count.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(begun.load(), begunAtAbort) << threads;
        EXPECT_EQ(foreign.load(), 0) << threads;
    }
}

// The calling thread's band ends at once; the other band runs a long loop of its own (many bands, or one)
// on the other threads, with a check per step. A cancel the caller hears while it waits for that band
// must end it at its next check, not when it is done.
TEST_F(HookThreads, ACancelHeardWhileTheCallerWaitsEndsALongBandElsewhere) {
    ScopedParallelThreads use(7);
    const int32_t kSteps = 4000;  // 0.5 ms each: 2 s on one thread, some 0.35 s on six
    // Height 1 splits the inner loop into 4000 bands; height kSteps makes it one band, where only
    // the check inside the body can end it early.
    for (int32_t innerBandRows : {1, kSteps}) {
        checks = 0;
        abortAt = 1;  // the caller's first check: the caller's band makes none
        // Hides the fixture's counter of the same name and counts the rows of the inner loop.
        std::atomic<int32_t> steps{0};
        bool aborted = false;
        const auto start = std::chrono::steady_clock::now();
        try {
            VoRenderAbortScope scope;
            ParallelBands(0, 2, 1, [&](int32_t y0, int32_t) {
                if (y0 == 0) {
                    // Long enough for another thread to take the other band.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return;
                }
                ParallelBands(0, kSteps, innerBandRows, [&](int32_t x0, int32_t x1) {
                    for (int32_t x = x0; x < x1; ++x) {
                        ++steps;
                        std::this_thread::sleep_for(std::chrono::microseconds(500));
                        CheckRenderAbortInScope();
                    }
                });
            });
        } catch (const VoAbort&) {
            aborted = true;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(aborted) << innerBandRows;
        // The caller's band is over after some 20 ms, when six threads have done about 40 steps
        // each, 240 in all and far below 2000.
        EXPECT_LT(steps.load(), kSteps / 2) << innerBandRows;
        // One inner band run to its end takes at least 2 s, so this limit catches a missed cancel
        // there. Six threads could finish within it, and then the step count tells.
        EXPECT_LT(took, std::chrono::milliseconds(1000)) << innerBandRows;
        EXPECT_EQ(foreign.load(), 0) << innerBandRows;
    }
}

TEST(ParallelLoop, AnExceptionOnAWorkerReachesTheCaller) {
    ScopedParallelThreads use(7);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int32_t> running{0};
    std::atomic<bool> thrown{false};
    EXPECT_THROW(ParallelBands(0, 500, 1,
                               [&](int32_t, int32_t) {
                                   ++running;
                                   std::this_thread::sleep_for(std::chrono::microseconds(300));
                                   // The caller never throws, so the exception has to cross
                                   // threads; the exchange lets a single worker throw it.
                                   if (std::this_thread::get_id() != caller && !thrown.exchange(true)) {
                                       // Counted down by hand on both ways out, since no guard
                                       // object does it here.
                                       --running;
                                       throw std::runtime_error("band");
                                   }
                                   --running;
                               }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

}  // namespace
