// The effects' renders take a progress step for every band of kBandLines rows (or columns) they walk,
// and count the steps they will take in bands.
#pragma once

#include <cstdint>

inline constexpr int32_t kBandLines = 15;

// The whole bands in that many rows or columns.
inline constexpr int32_t WholeBands(int32_t lines) {
    return lines / kBandLines;
}
// The bands in that many rows or columns, a part band as its fraction.
inline constexpr float Bands(float lines) {
    return lines / kBandLines;
}
inline constexpr double Bands(double lines) {
    return lines / kBandLines;
}
