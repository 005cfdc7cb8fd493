// A colour with 16-bit channels, and its conversions with the 8-bit COLORREF.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"

class CP_RGBColor {
public:
    constexpr CP_RGBColor() = default;
    constexpr CP_RGBColor(uint16_t r, uint16_t g, uint16_t b) : red(r), green(g), blue(b) {}
    // Each channel = its byte x 256 (255 becomes 65280).
    explicit CP_RGBColor(os::COLORREF color);
    virtual ~CP_RGBColor() = default;
    CP_RGBColor(const CP_RGBColor&) = default;
    CP_RGBColor& operator=(const CP_RGBColor&) = default;

    // High bytes with the palette-relative flag 0x02000000.
    os::COLORREF ToColorRef() const;
    void SetFromColorRef(os::COLORREF color);
    bool operator==(const CP_RGBColor& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const CP_RGBColor& o) const { return !(*this == o); }

    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;

    static const CP_RGBColor kWhite;
    static const CP_RGBColor kBlack;
    static const CP_RGBColor kGrey;
};
