// Program-wide unique action ids for pairs that objects make for themselves: 25001, then one more
// each call.
#pragma once

#include <cstdint>

int32_t NewActionID();
