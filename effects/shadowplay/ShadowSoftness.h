// Shadow play's fading softness: a shadow blurred a little at one end of its placement and more and more
// towards the other.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "effects/shared/VoKeptMask.h"

class VoImage;

struct VoShadowSoftness {
    float softness = 0;     // blur radius at the sharp end, in pixels of the render
    float endSoftness = 0;  // added towards the soft end, in pixels of the render
    float fadeTurns = 0;    // the soft end's direction from the centre, in whole turns (0: +x, 0.25: +y)
};

// The softening's work masks, kept from one shadow to the next.
struct VoShadowSoftWork {
    VoMaskMemory part, gradient, once, most, half, quarter;
};

// Softens the one-byte shadow in place. bounds is the placement's rectangle: the blur grows along the
// line through its centre in the fade direction, from the border crossing behind the centre (softness
// alone) to the one ahead of it (up to softness + endSoftness, mixed in three bands of blurs at 1/4,
// 1/2 and all of it). Both radii 0 blur nothing; bounds without area leave the shadow alone (it is then
// empty); a line that crosses no border (a rectangle without width or height) gives the plain softness.
// nonZero: outside it the shadow is 0. Answers the rectangle outside which the shadow is still 0.
VoRect SoftenShadow(VoImage& shadow, const VoRect& bounds, const VoShadowSoftness& soft,
                    const VoRect& nonZero, VoShadowSoftWork& work);
// The same with work masks of its own, for a shadow that may be other than 0 anywhere.
void SoftenShadow(VoImage& shadow, const VoRect& bounds, const VoShadowSoftness& soft);
