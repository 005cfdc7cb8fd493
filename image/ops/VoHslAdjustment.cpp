/*
 * Shifts a colour's hue, saturation and lightness by converting it to PxHsla, running Apply and
 * converting back. The shifts are fixed at construction, so one object serves any number of
 * pixels.
 */
#include "image/ops/VoHslAdjustment.h"

#include "image/pixels/PxNumeric.h"

// Hue and lightness steps are whole numbers, while identity is tested on the untruncated
// arguments.
VoHslAdjustment::VoHslAdjustment(float hueShift, float saturationFactor, float lightnessOffset)
    : hueStep_(PxTruncInt(hueShift)),
      lightnessStep_(PxTruncInt(lightnessOffset)),
      saturationFactor_(saturationFactor),
      identity_(hueShift == 0.0f && saturationFactor == 1.0f && lightnessOffset == 0.0f) {}

void VoHslAdjustment::Apply(PxHsla& c) const {
    // A true modulo: shifts below -360 still give a hue in 0..359.
    const int64_t h = (int64_t(c.hue) + 360 + hueStep_) % 360;
    // Hue 10 with step -400 gives -30, which becomes 330.
    c.hue = static_cast<int16_t>(h < 0 ? h + 360 : h);
    const float s = static_cast<float>(c.saturation) * saturationFactor_;
    // The negated test also sends NaN to 0, and the cap comes before the cast.
    c.saturation = !(s > 0.0f) ? 0 : s >= 100.0f ? 100 : static_cast<uint8_t>(s);
    const int64_t l = int64_t(c.lightness) + lightnessStep_;
    c.lightness = static_cast<uint8_t>(l < 0 ? 0 : l > 100 ? 100 : l);
}

PxRgbaBytes VoHslAdjustment::Adjust(const PxRgbaBytes& c) const {
    PxHsla hsl;
    hsl.FromRgbaBytes(c);
    Apply(hsl);
    PxRgbaBytes out = c;
    hsl.ToRgbaBytes(out);
    return out;
}

PxRgba64 VoHslAdjustment::Adjust(const PxRgba64& c) const {
    PxHsla hsl;
    hsl.FromRgba64(c);
    Apply(hsl);
    return hsl.ToRgba64();
}
