/*
 * Converts between 16-bit channels and a COLORREF whose lowest byte is red. ToColorRef keeps only
 * the high byte of each channel, so 49152 comes out as 192.
 */
#include "platform/CP_RGBColor.h"

// White read from a COLORREF has channels of 65280, so it does not compare equal to this constant.
const CP_RGBColor CP_RGBColor::kWhite(65535, 65535, 65535);
const CP_RGBColor CP_RGBColor::kBlack(0, 0, 0);
const CP_RGBColor CP_RGBColor::kGrey(49152, 49152, 49152);

CP_RGBColor::CP_RGBColor(os::COLORREF color) {
    SetFromColorRef(color);
}

void CP_RGBColor::SetFromColorRef(os::COLORREF color) {
    red = static_cast<uint16_t>((color & 0xFF) << 8);
    green = static_cast<uint16_t>(((color >> 8) & 0xFF) << 8);
    blue = static_cast<uint16_t>(((color >> 16) & 0xFF) << 8);
}

os::COLORREF CP_RGBColor::ToColorRef() const {
    return static_cast<os::COLORREF>(red >> 8) | (static_cast<os::COLORREF>(green >> 8) << 8) |
           (static_cast<os::COLORREF>(blue >> 8) << 16) | 0x02000000u;
}
