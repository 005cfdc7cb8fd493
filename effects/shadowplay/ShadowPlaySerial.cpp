/*
 * Keeps one program-wide counter behind a function, so callers can only advance it.
 */
#include "effects/shadowplay/ShadowPlaySerial.h"

namespace {
int32_t gShadowPlaySerial = 0;
}

int32_t NextShadowPlaySerial() {
    return gShadowPlaySerial++;
}
