// Counts the abort checks and progress steps of a render, and cancels it at a chosen check.
#pragma once

#include <cstdint>

#include "core/progress/RenderProgress.h"

// Counts progress steps and abort checks; throws VoAbort at the given check (0: never).
class ProgressSpy {
public:
    explicit ProgressSpy(int64_t abortAtCheck = 0) {
        sSelf = this;
        abortAt_ = abortAtCheck;
        SetRenderAbortHook([] { return ++sSelf->checks == sSelf->abortAt_; });
        SetProgressStepHook([] { ++sSelf->steps; });
    }
    ~ProgressSpy() {
        SetRenderAbortHook(nullptr);
        SetProgressStepHook(nullptr);
        sSelf = nullptr;
    }
    int64_t checks = 0;
    int64_t steps = 0;

private:
    int64_t abortAt_ = 0;
    static inline ProgressSpy* sSelf = nullptr;
};
