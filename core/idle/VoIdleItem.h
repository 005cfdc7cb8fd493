// A delayed one-shot job for idle time on the UI thread: the idle pass fires it once, when the tick
// count has moved more than its delay past its start, and then drops it. A tick is 1/60 s.
#pragma once

#include <cstdint>

#include "platform/CP_M_ReferenceCounted.h"

// The millisecond count of the monotonic clock divided by 16.666, truncated. Taken from the 64-bit
// count, so the tick itself wraps only at 2^32 and elapsed ticks stay right across the wrap.
uint32_t CurrentTick();

class VoIdleItem : public CP_M_ReferenceCounted {
public:
    static constexpr uint32_t kDefaultDelay = 90;

    VoIdleItem() : delay_(kDefaultDelay), start_(CurrentTick()) {}
    VoIdleItem(uint32_t delay, uint32_t start) : delay_(delay), start_(start) {}
    ~VoIdleItem() override = default;

    // The job; the base does nothing.
    virtual void Fire() {}
    // More than the delay has passed since the start (compared as an elapsed count, so a wrap of the
    // tick count neither fires early nor holds the job back).
    virtual bool IsReady(uint32_t now) { return static_cast<uint32_t>(now - start_) > delay_; }
    virtual void Restart() { start_ = CurrentTick(); }

    uint32_t GetDelay() const { return delay_; }
    void SetDelay(uint32_t delay) { delay_ = delay; }
    uint32_t GetStart() const { return start_; }
    void SetStart(uint32_t start) { start_ = start; }

private:
    uint32_t delay_;
    uint32_t start_;
};
