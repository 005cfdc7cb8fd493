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

// Truncated toward zero and saturated to 0..255; NaN gives 0.
inline uint8_t TruncToByte(float v) {
    if (v >= 255.0f) return 255;
    return v > 0.0f ? static_cast<uint8_t>(v) : 0;
}
