// Progress reporting and cancelling of renders. Renders call CheckRenderAbort often (per row, in places
// per pixel) and ProgressStep at a coarser pace; the document view opens and closes the progress run.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/progress/VoAbort.h"

// True between BeginProgress and EndProgress.
extern bool ProgressActive;
// CheckRenderAbort looks for a click only while this is set (on from start-up).
extern bool RenderAbortEnabled;
// The last render of the document view ended by VoAbort.
extern bool LastRenderAborted;

// Sends progress_msg::kBegin with the total, then opens the progress run.
void BeginProgress(float total);
// Sends progress_msg::kEnd, then closes the run; sent even when none was begun.
void EndProgress();
// Sends progress_msg::kStep while a run is open, on the thread that opened it (a step taken on another
// thread, a file written in the background say, is not this run's).
void ProgressStep();

// The rows a file writer reports one progress step for; a writer of a picture h rows high takes
// ProgressRowSteps(h) steps.
inline constexpr int32_t kProgressRowsPerStep = 32;
inline int32_t ProgressRowSteps(int32_t rows) {
    return rows > 0 ? (rows + kProgressRowsPerStep - 1) / kProgressRowsPerStep : 0;
}
// One step when row (counted from 0) ends a band of kProgressRowsPerStep rows or is the last.
inline void ProgressRowDone(int32_t row, int32_t rows) {
    if ((row + 1) % kProgressRowsPerStep == 0 || row + 1 == rows) ProgressStep();
}

// Stores the flag. Switching on also restarts the throttling of the check below, so the next check looks
// at the queue.
void SetRenderAbortEnabled(bool enabled);
[[noreturn]] void ThrowRenderAbort();

// Seams for tests of renders: an abort hook answers every check in place of the queue (checks with a
// hook installed are not throttled); a step hook is called on every ProgressStep, in a run or not.
// Null removes them.
using VoRenderAbortHook = bool (*)();
using VoProgressStepHook = void (*)();
void SetRenderAbortHook(VoRenderAbortHook hook);
void SetProgressStepHook(VoProgressStepHook hook);

namespace render_abort {
// Calls left before the next look at the clock. The clock is read about once per tick however often the
// check is called, so the inline path is one decrement and one branch. One count per thread: the
// parallel loop's other threads check too.
extern constinit thread_local int32_t gCallsUntilLook;
void Look();
// Set by the parallel loop (core/parallel/VoParallel.h) on a thread while it runs a band for another
// thread: there a check does not look at the queue and a progress step is counted here, for the loop's
// calling thread to report.
extern constinit thread_local std::atomic<int64_t>* tForwardedSteps;
// The VoRenderAbortScope objects alive on this thread (on a thread running a band for another, those of
// the loop's caller).
extern constinit thread_local int32_t tScopes;
// Set by the parallel loop on a thread while it runs a band for another thread: once it is true (the
// loop, or the loop it was started in, was cancelled or failed), a check there throws VoAbort.
extern constinit thread_local const std::atomic<bool>* tCancelled;
}  // namespace render_abort

// While one lives on a thread, the picture passes the whole program shares (an image's own row loops, the
// mask utilities) look for a cancel on every row there, as a render's own loops do. A render that can
// unwind at any of them (its work images its own) opens one; elsewhere, a view's drawing say, those
// passes never throw.
class VoRenderAbortScope {
public:
    VoRenderAbortScope() { ++render_abort::tScopes; }
    ~VoRenderAbortScope() { --render_abort::tScopes; }
    VoRenderAbortScope(const VoRenderAbortScope&) = delete;
    VoRenderAbortScope& operator=(const VoRenderAbortScope&) = delete;
};

// Throws VoAbort when abort checking is on and a left-button press waits in the UI thread's queue, or
// an Escape is the next key there. The press stays queued, the Escape is taken. The queue is looked at
// only when the millisecond tick has moved on.
inline void CheckRenderAbort() {
    if (--render_abort::gCallsUntilLook > 0) return;
    render_abort::Look();
}

// CheckRenderAbort that looks at the queue now, however recently it looked: the last chance to cancel
// before a finished render replaces what is shown.
void CheckRenderAbortNow();

// CheckRenderAbort inside a VoRenderAbortScope, nothing outside one: the row check of the shared passes.
inline void CheckRenderAbortInScope() {
    if (render_abort::tScopes > 0) CheckRenderAbort();
}
