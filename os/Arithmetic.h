// Integer helpers of the kernel interface.
#pragma once

#include <cstdint>

namespace os {

// a x b / c in 64 bits, rounded to the nearest integer (halves away from zero); -1 when c is 0 or the
// result does not fit 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace os
