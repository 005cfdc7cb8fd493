/*
 * Holds two hooks, null until set, through which long renders are aborted by throwing VoAbort or
 * advance a progress step.
 */
#include "render/progress/VoRenderProgress.h"

namespace {
VoRenderAbortHook gAbortHook = nullptr;
VoProgressStepHook gStepHook = nullptr;
}  // namespace

void CheckRenderAbort() {
    if (gAbortHook && gAbortHook()) throw VoAbort();
}

void ProgressStep() {
    if (gStepHook) gStepHook();
}

void SetRenderAbortHook(VoRenderAbortHook hook) {
    gAbortHook = hook;
}
void SetProgressStepHook(VoProgressStepHook hook) {
    gStepHook = hook;
}
