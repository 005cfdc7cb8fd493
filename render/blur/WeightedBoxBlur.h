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
// The same, the passes going from the image to work and back (work: of the image's kind and size, its
// pixels whatever they are), which spares each pass its copy of the source; else as above.
void BoxBlurRgba8ByAlpha(VoImage* image, float radius, int32_t passes, VoImage* work);
