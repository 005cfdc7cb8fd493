// The noise loops of the mist and haze renders: one one-byte coverage value per pixel from the fractal
// noise, row by row on all cores, with an abort check per row and a progress step every 15 rows.
#pragma once

#include <cstdint>

class VoImage;
class VoNoiseGenerator;

// The add of the atmosphere effects' first noise layer (each further layer takes one more).
inline constexpr int kFirstNoiseLayer = 6;
// The offset of the noise's samples from the picture's corner, in pixels at the base resolution.
inline constexpr float kNoiseOffset = 300.0f;
// The noise scale of one unit of a colour layer's Zoom at the base resolution (haze and mottled
// background).
inline constexpr float kLayerZoomScale = 4.0f;

// The seed of a noise layer: trunc(variation + add), the sum in extended precision.
uint32_t NoiseSeed(float variation, int add);

// The mist's coverage curve of N = 255 x noise for the threshold c (0..0.8): 0 at or below the
// threshold, rising quickly and flattening toward 235.
float MistCoverage(float n255, double threshold);

// MistCoverage for one threshold, the same values, without extended precision at every sample: the
// least N of each of the curve's 255 steps is found once.
class MistCoverageSteps {
public:
    explicit MistCoverageSteps(double threshold);
    float Coverage(float n255) const;

private:
    int32_t Step(float n255) const;

    double threshold_;
    float offset_ = 0;
    // A threshold far out (or not a number) takes MistCoverage itself.
    bool exact_ = false;
    float least_[256] = {};
};

// density(x, y) = min(255, 2 v m / 255), v the coverage of the warped noise at (x + offset, y + offset),
// m the mask's value; 0 where the mask is 0 (the noise is not evaluated there). Both one-byte images.
void DrawMistDensity(VoImage& density, const VoImage& mask, const VoNoiseGenerator& noise, float offset,
                     double threshold);

// layer(x, y) = trunc(255 x v): v the warped noise streaked 12 times along the horizontal (warp 0.75),
// or, unwarped, min(1, 1.75 x the plain fractal).
void DrawHazeNoise(VoImage& layer, const VoNoiseGenerator& noise, float offset, bool warped);

// layer(x, y) = trunc(255 x ContrastFractal(x + offset, y + offset, 1, amount)): the mottled background's
// thresholded noise.
void DrawMottleNoise(VoImage& layer, const VoNoiseGenerator& noise, float offset, float amount);
