// Where a tool tip goes beside the pointer: below and right of it, clear of the hovered control's row so
// that it never covers the control's own value field beside it, kept 20 pixels inside the application
// window, and lifted above the row when there is no room below.
#pragma once

#include "core/geometry/VoRect.h"
#include "platform/CP_Point.h"

struct ToolTipPlacement {
    CP_Point pointer;  // in root coordinates
    VoRect hovered;    // the hovered control's root frame, its last column and row included
    int32_t width = 0, height = 0;
    VoRect bounds;  // the application window's local bounds
};

// The tip window's top-left corner.
CP_Point PlaceToolTip(const ToolTipPlacement& p);
