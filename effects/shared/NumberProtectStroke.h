// Protect strokes painted with a multi-tip brush are numbered: each one starts the brush's run of tips at
// the effect's next stroke number, so that two strokes do not repeat the same tips, and the number moves on.
#pragma once

#include <cstdint>

class VoBrush;

// Does nothing for a brush with one tip (or none).
void NumberProtectStroke(VoBrush* brush, int32_t& nextStrokeNumber);
