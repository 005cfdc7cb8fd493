// The exception of a cancelled render. Renders that hold work images of their own catch it, release
// them and throw it on (ThrowRenderAbort); everything else lets it pass to the document view.
#pragma once

#include "platform/CP_BaseException.h"

class VoAbort : public CP_BaseException {
public:
    VoAbort() : CP_BaseException(0, "AbortProc", 0) {}
};
