/*
 * Divides magnitudes in unsigned 64 bits and puts the sign back last, so rounding is symmetric
 * about zero.
 */
#include "os/Arithmetic.h"

#include <limits>

namespace os {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t p = product < 0 ? uint64_t(-product) : uint64_t(product);
    const uint64_t d = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    // Half the divisor is added first: -7 x 1 / 2 gives (7 + 1) / 2 = 4, returned as -4.
    const uint64_t q = (p + d / 2) / d;
    if (q > uint64_t(std::numeric_limits<int32_t>::max())) return -1;
    return negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q);
}

}  // namespace os
