// Crossing of two single-precision segments, with x written as a function of y so that vertical
// segments need no special case; horizontal ones get a floor on their height.
#pragma once

#include "core/geometry/VoFPoint2d.h"

// True with the crossing in out; false leaves out untouched.
bool IntersectFSegments(const VoFPoint2d& aStart, const VoFPoint2d& aEnd, const VoFPoint2d& bStart,
                        const VoFPoint2d& bEnd, VoFPoint2d& out);
