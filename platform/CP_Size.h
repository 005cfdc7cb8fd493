// The platform layer's signed 16-bit size.
#pragma once

#include <cstdint>

// Values are stored as given: neither the constructor nor Set clamps or rejects negative ones. A
// default size is 0 by 0.
struct CP_Size {
    int16_t width = 0;
    int16_t height = 0;

    constexpr CP_Size() = default;
    constexpr CP_Size(int16_t w, int16_t h) : width(w), height(h) {}
    static constexpr CP_Size ConstructWH(int16_t w, int16_t h) { return CP_Size(w, h); }
    void Set(int16_t w, int16_t h) {
        width = w;
        height = h;
    }
    bool operator==(const CP_Size& o) const { return width == o.width && height == o.height; }

    static const CP_Size kZero;
};
