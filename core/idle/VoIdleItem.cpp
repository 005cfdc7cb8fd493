/*
 * Supplies the tick clock for idle delays: 1000 ms gives tick 60.
 */
#include "core/idle/VoIdleItem.h"

#include "os/Timing.h"

uint32_t CurrentTick() {
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<double>(os::GetTickCount64()) / 16.666));
}
