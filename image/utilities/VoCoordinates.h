// Truncating document coordinates (doubles) to pixel coordinates.
#pragma once

#include <algorithm>
#include <cstdint>

// Truncates toward zero. Values far outside any image are held at +-2^20, still outside every image,
// so walks over rows or along segments stay bounded; NaN gives 0.
inline int32_t TruncCoordinate(double v) {
    constexpr double kFar = 1048576.0;
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -kFar, kFar));
}
