// The program-wide serial numbers that shadow play hands its projection records and effects.
#pragma once

#include <cstdint>

// The counter's value (0 at start), then counts on by one. Never reset.
int32_t NextShadowPlaySerial();
