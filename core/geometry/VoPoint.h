// Integer point; arithmetic wraps like 32-bit signed integers.
#pragma once

#include <cmath>
#include <cstdint>

class VoStream;

struct VoPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr VoPoint() = default;
    constexpr VoPoint(int32_t xIn, int32_t yIn) : x(xIn), y(yIn) {}

    void Set(int32_t xIn, int32_t yIn) {
        x = xIn;
        y = yIn;
    }
    void SetFrom(const VoPoint& p) { *this = p; }
    // x for axis 0, y for any other axis.
    int32_t& Coordinate(int axis) { return axis == 0 ? x : y; }
    int32_t Coordinate(int axis) const { return axis == 0 ? x : y; }

    // Exact comparison, unlike the tolerant one of VoDPoint2d.
    constexpr bool operator==(const VoPoint& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const VoPoint& o) const { return !(*this == o); }
    VoPoint& operator+=(const VoPoint& o) {
        // The 64-bit sum cannot overflow; Wrap then keeps its low 32 bits, so 2147483647 + 1 gives
        // -2147483648.
        x = Wrap(int64_t(x) + o.x);
        y = Wrap(int64_t(y) + o.y);
        return *this;
    }
    VoPoint& operator-=(const VoPoint& o) {
        x = Wrap(int64_t(x) - o.x);
        y = Wrap(int64_t(y) - o.y);
        return *this;
    }
    // Works on a copy through +=, so it wraps in the same way and leaves both operands unchanged.
    VoPoint operator+(const VoPoint& o) const { return VoPoint(*this) += o; }
    VoPoint operator-(const VoPoint& o) const { return VoPoint(*this) -= o; }
    void Offset(int32_t dx, int32_t dy) { *this += VoPoint(dx, dy); }
    // Each product truncated toward zero.
    VoPoint operator*(float s) const {
        // Coordinates beyond 16777216 may lose their last digits in float, as 16777217 becomes
        // 16777216. The product must fit 32 bits, because casting a larger float to an integer is
        // undefined.
        return VoPoint(static_cast<int32_t>(static_cast<float>(x) * s), static_cast<int32_t>(static_cast<float>(y) * s));
    }
    // The squared sum is formed in 32-bit integers, as stored distances rely on.
    float Distance(const VoPoint& o) const {
        // Unsigned arithmetic wraps where signed overflow would be undefined. Differences of up to
        // 32767 on both axes keep the sum positive; a dx of 46341 with dy 0 gives 2147488281,
        // which turns negative as a signed value, and the root is then NaN.
        uint32_t dx = static_cast<uint32_t>(o.x) - static_cast<uint32_t>(x);
        uint32_t dy = static_cast<uint32_t>(o.y) - static_cast<uint32_t>(y);
        int32_t sum = static_cast<int32_t>(dx * dx + dy * dy);
        return std::sqrt(static_cast<float>(sum));
    }

    void WriteTo(VoStream& stream) const;
    void ReadFrom(VoStream& stream);

private:
    // Conversion to unsigned reduces the value modulo 2^32, and the second cast reads those bits
    // as signed.
    static int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
};
