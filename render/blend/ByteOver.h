// PxRgbaBytes::BlendOver with its divisions by the new alpha done as a multiply and a shift, for loops
// that lay many pixels over others. Each numerator is below 2^16 and each divisor d below 2^8, so with
// m = ceil(2^32 / d) the error n (m d - 2^32) / 2^32 stays under 1 / d and (n m) >> 32 is floor(n / d):
// the bytes are BlendOver's.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxRgbaBytes.h"

class VoByteOver {
public:
    VoByteOver() {
        reciprocal_[0] = 0;
        for (uint64_t d = 1; d < 256; ++d)
            reciprocal_[d] = ((uint64_t(1) << 32) + d - 1) / d;
    }

    // d.BlendOver(s).
    void Over(PxRgbaBytes& d, const PxRgbaBytes& s) const {
        if (s.a == 0) return;
        if (s.a == 255) {
            d = s;
            return;
        }
        const uint32_t na = d.a + s.a > 255 ? 255 : d.a + s.a;
        const uint32_t sa = s.a, da = na - sa;
        const uint64_t m = reciprocal_[na];
        const uint32_t half = na / 2;
        d.r = static_cast<uint8_t>(((s.r * sa + d.r * da + half) * m) >> 32);
        d.g = static_cast<uint8_t>(((s.g * sa + d.g * da + half) * m) >> 32);
        d.b = static_cast<uint8_t>(((s.b * sa + d.b * da + half) * m) >> 32);
        d.a = static_cast<uint8_t>(na);
    }

private:
    std::array<uint64_t, 256> reciprocal_;
};

// The pixels of rect (within both images) of src laid over dst's at the same place on all cores: what
// dst.CompositeRectFrom(&src, rect, rect.TopLeft(), 1.0f) gives for two plain, distinct images.
void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect);
