// The abort check and progress step that long renders call. The document's render progress owns the
// real protocol (the pending left press, the progress actions); until it is there these reach it
// through two hooks, which do nothing when unset.
#pragma once

#include "platform/CP_BaseException.h"

// Thrown by the abort check when the user cancels a render; carries no data of its own.
class VoAbort : public CP_BaseException {
public:
    VoAbort() : CP_BaseException(0, __FILE__, __LINE__) {}
};

// Throws VoAbort when the abort hook answers true.
void CheckRenderAbort();
void ProgressStep();

using VoRenderAbortHook = bool (*)();
using VoProgressStepHook = void (*)();
void SetRenderAbortHook(VoRenderAbortHook hook);
void SetProgressStepHook(VoProgressStepHook hook);
