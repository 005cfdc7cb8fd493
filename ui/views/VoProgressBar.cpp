#include "ui/views/VoProgressBar.h"

#include <algorithm>

#include "core/actions/TakePayload.h"
#include "core/messages/CoreMessages.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "os/Timing.h"

VO_REGISTER_CLASS(VoProgressBar)

namespace {

// Truncated toward zero; a width a view cannot have (beyond 16 bits, or not a number) is limited first.
int32_t WidthAt(int32_t lo, int32_t hi, float fraction) {
    const float w = static_cast<float>(lo) + static_cast<float>(hi - lo) * fraction;
    if (!(w == w)) return lo;
    return static_cast<int32_t>(std::clamp(w, -32768.0f, 32767.0f));
}
}  // namespace

VoView* VoProgressBar::Clone() {
    auto* copy = new VoProgressBar();
    copy->CopyViewPart(*this);
    copy->minWidth_ = minWidth_;
    copy->maxWidth_ = maxWidth_;
    copy->total_ = total_;
    copy->done_ = done_;
    copy->showDelay_ = showDelay_.Get();
    copy->begun_ = begun_;
    copy->waiting_ = waiting_;
    return copy;
}

bool VoProgressBar::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (type != progress_msg::kType) return false;
    switch (id) {
        case progress_msg::kBegin.id: {
            // Without a total a run begins with none.
            float total = 0.0f;
            TakeOptional(progress_msg::kBegin, data, [&](VoFloatActionData& v) { total = v.GetValue(); });
            Begin(total);
            return true;
        }
        case progress_msg::kFraction.id:
            TakeOptional(progress_msg::kFraction, data,
                         [&](VoFloatActionData& v) { SetFraction(v.GetValue()); });
            return true;
        case progress_msg::kEnd.id:
            End();
            return true;
        case progress_msg::kStep.id: {
            // Without a count a step is one.
            float steps = 1.0f;
            TakeOptional<VoFloatActionData>(type, id, data,
                                            [&](VoFloatActionData& v) { steps = v.GetValue(); });
            Step(steps);
            return true;
        }
        default:
            return false;
    }
}

void VoProgressBar::SetWidth(int32_t width) {
    // A bar still waiting for its delay keeps its width without drawing.
    SetSize(CP_Size{static_cast<int16_t>(width), GetHeight()}, !waiting_, false);
}

void VoProgressBar::Begin(float total) {
    total_ = total;
    done_ = 0.0f;
    SetSize(CP_Size{static_cast<int16_t>(minWidth_.Get()), GetHeight()}, false, false);
    waiting_ = showDelay_.Get() > 0;
    begun_ = os::GetTickCount();
    if (!waiting_) Show(true);
}

void VoProgressBar::Step(float steps) {
    if (!ProgressActive) return;
    done_ += steps;
    // Unsigned difference: right across the counter's wrap-around.
    if (waiting_ && os::GetTickCount() - begun_ >= static_cast<uint32_t>(showDelay_.Get())) {
        waiting_ = false;
        Show(true);
    }
    const int32_t lo = minWidth_.Get(), hi = maxWidth_.Get();
    // A run announced with no steps stays at the minimum instead of dividing by zero.
    int32_t width = lo;
    if (total_ > 0.0f) width = WidthAt(lo, hi, done_ / total_);
    if (width > hi) width = hi;
    if (width != GetWidth()) SetWidth(width);
}

void VoProgressBar::SetFraction(float fraction) {
    if (!ProgressActive) return;
    const int32_t lo = minWidth_.Get(), hi = maxWidth_.Get();
    SetWidth(WidthAt(lo, hi, fraction));
}

void VoProgressBar::End() {
    // A run that never showed the bar has nothing on screen to take down.
    Hide(!waiting_);
    waiting_ = false;
}
