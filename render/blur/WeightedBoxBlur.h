// Box blurs of four-byte pictures weighted by alpha: the colours are premultiplied before the passes and
// divided out after, so a transparent pixel lends the blur its alpha but never its colour. A soft band
// over a picture thus keeps its own colours out to its faint edge instead of fading into whatever colour
// its transparent surroundings happen to hold.
#pragma once

#include <cstdint>

class VoImage;

// In place: `passes` box blurs of the radius (truncated, as BoxBlurRgba8) over the premultiplied
// colours. Pixels left with alpha 0 come out (0, 0, 0, 0).
void BoxBlurRgba8ByAlpha(VoImage* image, float radius, int32_t passes);
