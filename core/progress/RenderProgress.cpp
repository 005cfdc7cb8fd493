#include "core/progress/RenderProgress.h"

#include <algorithm>
#include <thread>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/messages/CoreMessages.h"
#include "os/MessageQueue.h"
#include "os/Timing.h"
#include "os/WindowMessages.h"

bool ProgressActive = false;
bool RenderAbortEnabled = true;
bool LastRenderAborted = false;

namespace {
// The thread that opened the progress run: only its steps move the bar.
std::thread::id gProgressThread;
}  // namespace

namespace render_abort {

constinit thread_local int32_t gCallsUntilLook = 1;
constinit thread_local std::atomic<int64_t>* tForwardedSteps = nullptr;
constinit thread_local int32_t tScopes = 0;
constinit thread_local const std::atomic<bool>* tCancelled = nullptr;

namespace {
// The most calls between two looks at the clock: reading the clock costs some 20 ns, so with dense
// callers the check stays near one nanosecond, and a caller that turns sparse is heard again within
// this many calls.
constexpr int32_t kMaxStride = 64;

int32_t gStride = 1;
bool gLooked = false;
uint32_t gLastTick = 0;
// The tick of the last step of no steps sent (see Look).
uint32_t gLastNudge = 0;
constexpr uint32_t kNudgeMs = 50;
VoRenderAbortHook gAbortHook = nullptr;
VoProgressStepHook gStepHook = nullptr;

// A left press is looked at, never taken out: the event loop handles it once the render has unwound.
// An Escape as the next key waiting is taken out, since cancelling was all it asked for.
bool CancelPending() {
    os::MSG msg;
    if (os::PeekMessageA(&msg, nullptr, os::WM_LBUTTONDOWN, os::WM_LBUTTONDOWN, os::PM_NOREMOVE)) return true;
    if (!os::PeekMessageA(&msg, nullptr, os::WM_KEYDOWN, os::WM_KEYDOWN, os::PM_NOREMOVE) ||
        msg.wParam != static_cast<os::WPARAM>(os::VK_ESCAPE))
        return false;
    os::PeekMessageA(&msg, nullptr, os::WM_KEYDOWN, os::WM_KEYDOWN, os::PM_REMOVE);
    return true;
}

void Restart() {
    gStride = 1;
    gCallsUntilLook = 1;
    gLooked = false;
}
}  // namespace

void Look() {
    if (tForwardedSteps || !RenderAbortEnabled) {
        gCallsUntilLook = kMaxStride;
        if (tForwardedSteps && tCancelled && tCancelled->load(std::memory_order_relaxed)) throw VoAbort();
        return;
    }
    if (gAbortHook) {
        gCallsUntilLook = 1;
        if (gAbortHook()) throw VoAbort();
        return;
    }
    const uint32_t now = os::GetTickCount();
    // Unsigned difference: right across the counter's wrap-around.
    const uint32_t elapsed = now - gLastTick;
    if (gLooked && elapsed == 0) {
        gStride = std::min(gStride * 2, kMaxStride);
        gCallsUntilLook = gStride;
        return;
    }
    // About one look per tick: more ticks since the last look mean sparser calls.
    if (gLooked && elapsed > 1)
        gStride =
            std::max<int32_t>(1, static_cast<int32_t>(gStride / std::min<uint32_t>(elapsed, kMaxStride)));
    gLooked = true;
    gLastTick = now;
    gCallsUntilLook = gStride;
    // A render may go long without a step (a shape set made for a new size, say): a step of no steps
    // now and then lets a bar waiting for its delay show, without moving it on.
    if (ProgressActive && now - gLastNudge >= kNudgeMs) {
        gLastNudge = now;
        VoSmartPtr<VoActionData> none(new VoFloatActionData(0.0f, true));
        VoActionHandler::Get().SendActionFrom(nullptr, progress_msg::kStep, none.Get());
    }
    if (CancelPending()) throw VoAbort();
}

}  // namespace render_abort

void BeginProgress(float total) {
    VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(total, true));
    VoActionHandler::Get().SendFrom(nullptr, progress_msg::kBegin, *data);
    gProgressThread = std::this_thread::get_id();
    ProgressActive = true;
}

void EndProgress() {
    VoActionHandler::Get().SendFrom(nullptr, progress_msg::kEnd);
    ProgressActive = false;
}

void ProgressStep() {
    if (std::atomic<int64_t>* forwarded = render_abort::tForwardedSteps) {
        forwarded->fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (VoProgressStepHook hook = render_abort::gStepHook) hook();
    if (ProgressActive && std::this_thread::get_id() == gProgressThread)
        VoActionHandler::Get().SendActionFrom(nullptr, progress_msg::kStep, nullptr);
}

void CheckRenderAbortNow() {
    render_abort::Restart();
    render_abort::Look();
}

void SetRenderAbortEnabled(bool enabled) {
    RenderAbortEnabled = enabled;
    if (enabled) render_abort::Restart();
}

void SetRenderAbortHook(VoRenderAbortHook hook) {
    render_abort::gAbortHook = hook;
    render_abort::Restart();
}

void SetProgressStepHook(VoProgressStepHook hook) {
    render_abort::gStepHook = hook;
}

void ThrowRenderAbort() {
    throw VoAbort();
}
