/*
 * Compares angles and four-character codes, copies and fills raw bytes, and formats numbers and
 * names. The functions keep no state and do not depend on each other. Those that write to raw
 * memory are given no capacity, so the caller must provide enough room.
 */
#include "core/geometry/VoNumeric.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

bool AnglesWithin(double a, double b, double tol) {
    // Lifts the smaller angle by one turn when the gap exceeds half a turn: 0.1 and 6.2 are
    // compared as about 6.383 and 6.2, a gap of 0.183. Only one turn is added, so angles several
    // turns apart must be reduced first.
    if (b - a > std::numbers::pi) {
        a += 2 * std::numbers::pi;
    } else if (a - b > std::numbers::pi) {
        b += 2 * std::numbers::pi;
    }
    float d = std::fabs(static_cast<float>(a) - static_cast<float>(b));
    return d <= tol;
}

void CopyBytes8(void* destination, const void* source, int32_t count) {
    // The test also stops a negative count, which would become a huge size_t. The two ranges must
    // not overlap.
    if (count > 0) std::memcpy(destination, source, static_cast<size_t>(count));
}

void CopyBytesTo(void* destination, const void* source, int32_t count) {
    auto* d = static_cast<uint8_t*>(destination);
    const auto* s = static_cast<const uint8_t*>(source);
    // Copies upwards byte by byte, so overlapping ranges have a definite result: in 1 2 3 4,
    // copying three bytes one place on gives 1 1 1 1.
    for (int32_t i = 0; i < count; ++i) d[i] = s[i];
}

void FillPattern32(void* destination, uint32_t pattern, int32_t count) {
    uint8_t bytes[4];
    std::memcpy(bytes, &pattern, 4);
    auto* d = static_cast<uint8_t*>(destination);
    for (int32_t i = 0; i < count; ++i) d[i] = bytes[i & 3];
}

bool FourCharsDifferIgnoringCase(VoID a, VoID b) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (ToUpperASCII(static_cast<char>((a >> shift) & 0xFF)) != ToUpperASCII(static_cast<char>((b >> shift) & 0xFF)))
            return true;
    }
    return false;
}

void StringAppendInt(VoString& s, int32_t n) {
    char buf[24];
    std::snprintf(buf, sizeof(buf), " %d", static_cast<int>(n));
    s += buf;
}

void StringAppendFloat(VoString& s, double value, int32_t decimals) {
    // Large enough for any finite double, since %f can print 309 digits before the point.
    char buf[400];
    std::snprintf(buf, sizeof(buf), " %f", value);
    VoString text = buf;
    if (decimals >= 0) {
        size_t dot = text.find('.');
        // The point itself stays: 2.789 with 2 decimals gives " 2.78", and with 0 gives " 2.".
        if (dot != VoString::npos) text = text.substr(0, std::min(text.size(), dot + 1 + static_cast<size_t>(decimals)));
    }
    s += text;
}

int32_t MakeUnicodeNameRecord(uint8_t* out, const VoString& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    size_t total = 2 * size_t(n) + 6;
    // Clearing first supplies the high byte of each character and the two closing zeros. "AB"
    // becomes 00 00 00 02 00 41 00 42 00 00, ten bytes.
    std::memset(out, 0, total);
    out[0] = static_cast<uint8_t>(n >> 24);
    out[1] = static_cast<uint8_t>(n >> 16);
    out[2] = static_cast<uint8_t>(n >> 8);
    out[3] = static_cast<uint8_t>(n);
    for (uint32_t i = 0; i < n; ++i) out[4 + 2 * i + 1] = static_cast<uint8_t>(s[i]);
    return static_cast<int32_t>(total);
}
