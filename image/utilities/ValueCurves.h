// Changing the values of an image in place: scaling, a contrast curve and fades of masks.
#pragma once

#include <cstdint>
#include <vector>

class VoDSegment;
struct VoPoint;
struct VoRect;
class VoImage;

// R, G and B (or the byte of a one-byte mask, where it is not 0) become trunc(value x factor), held to
// the channel's range; alpha stays. The rectangle limits the pixels (null: all).
void ScaleImageValues(VoImage& image, double factor, const VoRect* rect);
// Maps R, G and B (a mask's byte) through trunc(256 x (1 - (1 - i/256)^k)^(1/k)), k = 1.01 + amount.
// Amount 0 leaves the image alone.
void ApplyContrastCurve(VoImage& image, float amount);
// The curve's table, exposed for its callers' previews and for tests.
void BuildContrastCurve(float amount, int (&table)[256]);
// Every byte v becomes trunc(v x (1 - t) + t x 255).
void FadeMaskToFull(VoImage& mask, float t);
// Fades the mask along the segment from its start to its end: 0 behind the start, scaled by a ramp between
// the ends, unchanged beyond the end. Ends within one pixel give no direction and an all-zero mask.
void FadeMaskAlongSegment(VoImage& mask, const VoDSegment& segment);
// The same for a w x h mask of which mask holds the part from origin on: the part's bytes come out as
// that mask's would, and the ramp is painted over the part alone. scratch, when given, holds the ramp
// (memory kept for the next fade).
void FadeMaskAlongSegment(VoImage& mask, const VoDSegment& segment, const VoPoint& origin, int32_t w,
                          int32_t h, std::vector<uint8_t>* scratch = nullptr);
// The ramp that fade scales by (0..255) over the same part, written into a plain one-byte mask of the
// part's size: 0 behind the start, rising to 255 at the end and beyond. Any other kind of mask is left
// cleared.
void PaintFadeRamp(VoImage& ramp, const VoDSegment& segment, const VoPoint& origin, int32_t w, int32_t h);
