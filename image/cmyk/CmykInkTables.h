// The ink tables of the CMYK pixel types, and the light-to-ink step they share.
//
// Absorption tables (PxCmykBytes): for each light channel R, G, B and each ink C, M, Y, K, how much of the
// channel an ink amount absorbs, in 255ths. Subtraction tables (PxCmykaBytes, PxCmyk64): how much an ink
// amount takes off a channel on the 0..255 scale. Only every 16th entry (and a few more) is known; the
// rest is filled by linear interpolation between the known entries, rounded half up.
#pragma once

#include <algorithm>
#include <cstdint>

enum CmykLight : int { kCmykRed = 0, kCmykGreen = 1, kCmykBlue = 2 };
enum CmykInk : int { kCmykCyan = 0, kCmykMagenta = 1, kCmykYellow = 2, kCmykBlack = 3 };

// Indexed [light x 4 + ink][amount]: R-by-C, R-by-M, R-by-Y, R-by-K, G-by-C, ... B-by-K.
extern const uint8_t (&CmykAbsorptionTables)[12][256];
// Indexed [ink][amount]: cyan, magenta, yellow, black.
extern const uint8_t (&InkSubtractionTables)[4][256];

inline uint8_t CmykAbsorption(int light, int ink, uint8_t amount) {
    return CmykAbsorptionTables[light * 4 + ink][amount];
}
inline uint8_t InkSubtraction(int ink, uint8_t amount) {
    return InkSubtractionTables[ink][amount];
}

// How much ink a pixel lays down: min(full, K + min(C, M, Y)).
template <class T>
uint32_t CmykInkCoverage(T c, T m, T y, T k, uint32_t full) {
    return std::min<uint32_t>(full, uint32_t(k) + std::min({c, m, y}));
}

// A light value after subtraction, negative raised to 0.
inline uint8_t CmykClampByte(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Black extraction: K = min(C, M, Y), taken out of each colour ink.
template <class T>
void CmykExtractBlack(T& c, T& m, T& y, T& k) {
    k = std::min({c, m, y});
    c = static_cast<T>(c - k);
    m = static_cast<T>(m - k);
    y = static_cast<T>(y - k);
}
