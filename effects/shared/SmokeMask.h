// The smoke that thins a light-casting effect's light: a one-byte mask, 255 where there is no smoke,
// mixed toward 6-octave fractal noise by the smoke strength.
#pragma once

#include <cstdint>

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

// Whether the pass walks the picture by rows or by columns: a progress step every 15th of them and an
// abort check at each. The mask comes out the same either way.
enum class VoSmokePace : uint8_t { kRows, kColumns };

// Paints the smoke into every pixel of the mask (noise coordinates pixel x 0.01 / scale). The values
// must be finite.
void PaintSmokeMask(VoTypedImage<PxAlphaByte>& smoke, const VoSmokeSettings& settings, float scale,
                    VoSmokePace pace);
