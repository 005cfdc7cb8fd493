// The tracker of the colour controls: the descendant with PaneID 'TRAC' that marks the picked point.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

class VoView;

inline constexpr VoID kColourTrackerID = FourCC("TRAC");

// The tracker (may be null: nothing happens) moved so that it is centred on (x, y) of the control, its
// half sizes truncated; with redraw, the tracker is redrawn and the control over the tracker's old frame.
void CentreTrackerOn(VoView& control, VoView* tracker, int32_t x, int32_t y, bool redraw);
