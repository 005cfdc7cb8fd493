// The smoke that thins a light-casting effect's light: a one-byte mask, 255 where there is no smoke,
// mixed toward 6-octave fractal noise by the smoke strength.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"

enum class VoSmokeKind : uint8_t {
    kNone,      // no pattern: the noise is 1 everywhere
    kPower,     // power fractal, its power from the density
    kContrast,  // contrast fractal, its amount from the density
    kStreak,    // streak noise in picture pixels
};

struct VoSmokeSettings {
    VoSmokeKind kind = VoSmokeKind::kNone;
    float strength = 0;   // percent; the mask's weight toward the noise
    float density = 50;   // percent
    float variation = 5;  // the noise seed (its whole part)
};

// The progress steps the pass makes: those of a pass over the picture's rows or over its columns, a step
// every 15th of them. The mask comes out the same either way.
enum class VoSmokePace : uint8_t { kRows, kColumns };

// Paints the smoke of a width x height picture over its part into the mask, whose pixel (0, 0) is the
// part's top-left (noise coordinates picture pixel x 0.01 / scale). Each pixel's smoke depends on its
// place in the picture alone, so the part holds the bytes of that part of a whole picture's mask. An
// abort check per row painted. The values must be finite; the mask is at least the part's size.
void PaintSmokeMask(VoTypedImage<PxAlphaByte>& smoke, const VoRect& part, int32_t width, int32_t height,
                    const VoSmokeSettings& settings, float scale, VoSmokePace pace);
