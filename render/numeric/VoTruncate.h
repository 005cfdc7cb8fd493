// Truncation toward zero that is defined for every input: out-of-range values saturate and NaN gives 0,
// so that parameters read from documents can never make a float-to-int conversion undefined.
#pragma once

#include <cstdint>

inline int32_t TruncToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

inline int32_t TruncToInt32(float v) {
    return TruncToInt32(static_cast<double>(v));
}

// [0, 1]; NaN gives 0.
inline float Limit01(float v) {
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}
