// Seeded fractal value noise: octaves of smoothstep-interpolated lattice values, the lattice hashed
// through four fixed byte permutations. Sampling allocates nothing and changes no state.
#pragma once

#include <cstdint>

#include "core/geometry/VoFPoint2d.h"

// 16-bit hash of two lattice coordinates; only bits 0..15 of a XOR b matter.
uint32_t LatticeHash(int32_t a, int32_t b);
// 255 - 0.99^n * 255 with n = value - amount * 255 (16-bit, at least 0): a whole number 0..254.
float ContrastCurve(float value, float amount);
// The random table as a 256 x 64 grid that wraps both ways.
float RandomLatticeValue(uint32_t x, uint32_t y);

class VoNoiseGenerator {
public:
    static constexpr int32_t kMaxOctaves = 8;

    explicit VoNoiseGenerator(uint32_t seed = 0);

    void SetSeed(uint32_t seed) { seed_ = seed; }
    // Limited to 1..8: more would overflow the octave arrays, 0 leaves no weights.
    void SetOctaves(int32_t octaves);
    void SetSize(float size);
    void SetScale(float scale);

    uint32_t GetSeed() const { return seed_; }
    int32_t GetOctaves() const { return octaves_; }
    int32_t GetPeriod(int32_t i) const { return period_[i]; }
    float GetAmplitude(int32_t i) const { return amplitude_[i]; }
    float GetFrequency(int32_t i) const { return frequency_[i]; }

    float Fractal(float x, float y) const;
    // out[k] = Fractal(xs[k], y) for k < count, the same bytes, with each octave's row keys hashed once
    // and a lattice cell's four values kept while the samples stay in it: for pictures, a row at a time.
    void FractalRow(float y, const float* xs, int32_t count, float* out) const;
    // One unweighted octave on the unit lattice.
    float Noise2D(const VoFPoint2d& p) const;
    // Repeats every size / F input units (size when size / scale >= 2).
    float PeriodicNoise1D(float t) const;
    float WarpedFractal(float x, float y, float yScale, float warp) const;
    float ContrastFractal(float x, float y, float gain, float amount) const;
    // The row forms of the two above: out[k] is the sample at (xs[k], y), the same bytes. The warped
    // form takes its warp a row at a time; the warped sample itself leaves the row.
    void WarpedFractalRow(float y, const float* xs, int32_t count, float yScale, float warp,
                          float* out) const;
    void ContrastFractalRow(float y, const float* xs, int32_t count, float gain, float amount,
                            float* out) const;
    float PowerFractal(float x, float y, float gain, float power) const;
    // Its row form: out[k] is the sample at (xs[k], y), the same bytes.
    void PowerFractalRow(float y, const float* xs, int32_t count, float gain, float power, float* out) const;
    // Fractal noise in a frame stretched along a streak that points up the picture.
    float StreakNoise(float x, float y, float width, float height, float offset, float stretch,
                      float contrast, float strength, float wobble, float turn) const;

private:
    void SetUpOctaves();
    float Warped(float x, float y, float fractal, float yScale, float warp) const;
    float Bilinear(int32_t ix, int32_t iy, float tx, float ty) const;

    uint32_t seed_;
    float persistence_ = 0.5f;
    float size_ = 10.0f;
    float scale_ = 1.0f;
    int32_t period_[kMaxOctaves] = {};
    float amplitude_[kMaxOctaves] = {};
    float frequency_[kMaxOctaves] = {};
    int32_t octaves_ = 4;
};
