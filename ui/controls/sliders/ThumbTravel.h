// The free sideways drag shared by the thumbs that sit on a plain track: the left edge follows the
// pointer less the grab point, kept between 0 and (parent width - 1) - thumb width.
#pragma once

#include "ui/views/VoView.h"

// The clamped left edge for a pointer in the thumb's coordinates; 16-bit arithmetic as the events carry.
int16_t FreeDragLeft(const VoView& thumb, const CP_Point& p, const VoPoint& grab);
// Puts the thumb's left edge there (top kept, no redraw) and has the parent invalidate its bounds.
void MoveThumbLeft(VoView& thumb, int32_t left);
