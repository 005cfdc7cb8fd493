// The platform layer's 16-bit point, stored {v, h} and built from (h, v).
#pragma once

#include <cstdint>

#include "os/OsTypes.h"

// Results are cut back to 16 bits, so sums wrap: 32767 plus 1 gives -32768.
struct CP_Point {
    int16_t v = 0;
    int16_t h = 0;

    constexpr CP_Point() = default;
    // Arguments come h first although v is declared first; mixing up the two orders swaps the axes
    // without a compile error.
    constexpr CP_Point(int16_t hIn, int16_t vIn) : v(vIn), h(hIn) {}
    static constexpr CP_Point ConstructHV(int16_t h, int16_t v) { return CP_Point(h, v); }

    void Set(int16_t hIn, int16_t vIn) {
        h = hIn;
        v = vIn;
    }
    bool operator==(const CP_Point& o) const { return v == o.v && h == o.h; }
    bool operator!=(const CP_Point& o) const { return !(*this == o); }
    bool NotEquals(const CP_Point& o) const { return *this != o; }
    CP_Point& operator+=(const CP_Point& o) {
        h = static_cast<int16_t>(h + o.h);
        v = static_cast<int16_t>(v + o.v);
        return *this;
    }
    CP_Point& operator-=(const CP_Point& o) {
        h = static_cast<int16_t>(h - o.h);
        v = static_cast<int16_t>(v - o.v);
        return *this;
    }
    // (30, 15) minus (10, 10) gives (20, 5), the step from the second point to the first.
    CP_Point operator-(const CP_Point& o) const {
        return CP_Point(static_cast<int16_t>(h - o.h), static_cast<int16_t>(v - o.v));
    }
    void Offset(int16_t dh, int16_t dv) {
        h = static_cast<int16_t>(h + dh);
        v = static_cast<int16_t>(v + dv);
    }
    // Writes into one process-wide buffer; valid until the next conversion.
    os::POINT* ToOSPoint() const;

    // Only declared here, because the type is still incomplete inside its own body; it needs one
    // definition outside the class.
    static const CP_Point kZero;
};
