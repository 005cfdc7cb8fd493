// The creation record of panes, views and windows.
#pragma once

#include <cstdint>

#include "platform/CP_Point.h"
#include "platform/CP_Size.h"

struct CP_PaneInfo {
    CP_Point location;
    CP_Size size;
    uint8_t visible = 1;
    uint8_t bindLeft = 0;
    uint8_t bindTop = 0;
    uint8_t bindRight = 0;
    uint8_t bindBottom = 0;
    int32_t id = -1;
};
