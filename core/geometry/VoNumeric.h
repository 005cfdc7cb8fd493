// Division guards, tolerant comparisons and small byte and string helpers.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

// Divisor guard of the geometry: the single-precision 1e-4, used as such in double arithmetic.
inline constexpr double kDivisorGuard = static_cast<double>(1e-4f);
inline constexpr double kPointTolerance = 1e-7;

inline int32_t NonZeroOrOne(int32_t n) { return n == 0 ? 1 : n; }
inline int64_t NonZeroOrOne(int64_t n) { return n == 0 ? 1 : n; }
// v, or eps when -eps < v < eps.
inline double AwayFromZero(double v, double eps) { return (-eps < v && v < eps) ? eps : v; }
inline float AwayFromZeroF(float v, float eps) { return (-eps < v && v < eps) ? eps : v; }
inline double IsWithin(double v, double ref, double tol) { return (ref - tol <= v && v <= ref + tol) ? 1.0 : 0.0; }
inline float IsWithinF(float v, float ref, float tol) { return (ref - tol <= v && v <= ref + tol) ? 1.0f : 0.0f; }
// Angles in radians, compared across the 2-pi seam.
bool AnglesWithin(double a, double b, double tol);

inline int32_t RoundUpToEven(int32_t n) { return (n & 1) ? n + 1 : n; }
inline int32_t BytesToMultipleOf4(int32_t n) { return (4 - (n & 3)) & 3; }
inline int32_t RoundUpTo4(int32_t n) { return n + BytesToMultipleOf4(n); }

void CopyBytes8(void* destination, const void* source, int32_t count);
void CopyBytesTo(void* destination, const void* source, int32_t count);
// Fills count bytes with the 32-bit pattern repeated, in memory order of the pattern.
void FillPattern32(void* destination, uint32_t pattern, int32_t count);

inline char ToUpperASCII(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
inline bool CharsDifferIgnoringCase(char a, char b) { return a != b && ToUpperASCII(a) != ToUpperASCII(b); }
bool FourCharsDifferIgnoringCase(VoID a, VoID b);

// Appends " %d".
void StringAppendInt(VoString& s, int32_t n);
// Appends " %f" cut (not rounded) after `decimals` digits; -1 keeps the whole text.
void StringAppendFloat(VoString& s, double value, int32_t decimals);
// A length-prefixed big-endian UTF-16 name: 4-byte count n, n characters, two zero bytes; returns 2n + 6.
int32_t MakeUnicodeNameRecord(uint8_t* out, const VoString& s);

inline int32_t DebugTimerBegin(const char*) { return 0; }
inline int32_t DebugTimerEnd(int32_t, const char*) { return 0; }
