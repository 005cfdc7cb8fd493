/*
 * Keeps one unowned pointer to the current host; a dying host clears it only if still current.
 */
#include "app/shell/VoHostResultSink.h"

namespace {
VoHostResultSink* gCurrentHost = nullptr;
}

VoHostResultSink::~VoHostResultSink() {
    if (gCurrentHost == this) gCurrentHost = nullptr;
}

VoHostResultSink* VoHostResultSink::Current() {
    return gCurrentHost;
}

void VoHostResultSink::SetCurrent(VoHostResultSink* host) {
    gCurrentHost = host;
}
