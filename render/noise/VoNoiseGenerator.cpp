#include "render/noise/VoNoiseGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "core/numeric/VoTruncate.h"
#include "render/noise/VoNoiseTables.h"

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;

// The hash of every 16-bit key (a XOR b), so a lattice value costs one look-up instead of four.
struct HashTable {
    uint16_t hash[65536];
    HashTable() {
        const auto& p = kNoisePermutations;
        for (uint32_t v = 0; v < 65536; ++v) {
            const uint32_t lo = v & 0xFF, hi = v >> 8;
            hash[v] = static_cast<uint16_t>((static_cast<uint32_t>(p[3][hi ^ p[2][lo]]) << 8) +
                                            p[1][lo ^ p[0][hi]]);
        }
    }
};

const uint16_t* Hashes() {
    static const HashTable table;
    return table.hash;
}

uint32_t Hash(const uint16_t* hashes, int32_t a, int32_t b) {
    return hashes[(static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b)) & 0xFFFF];
}

// Lattice value of (i, j) given j's row key LatticeHash(j, seed) + seed.
float LatticeValue(const uint16_t* hashes, int32_t i, int32_t rowKey) {
    return static_cast<float>(Hash(hashes, i, rowKey)) * kInv65535;
}

int32_t RowKey(const uint16_t* hashes, int32_t j, uint32_t seed) {
    return static_cast<int32_t>(Hash(hashes, j, static_cast<int32_t>(seed)) + seed);
}

// Lattice neighbours wrap: only the low 16 bits of a coordinate reach the hash.
int32_t Step(int32_t i, int32_t by) {
    return static_cast<int32_t>(static_cast<uint32_t>(i) + static_cast<uint32_t>(by));
}

// Four floats at a time (the compiler's vector form: SSE or NEON lanes, each an IEEE single operation).
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

Floats4 Load4(const float* p) {
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store4(float* p, Floats4 v) {
    std::memcpy(p, &v, sizeof v);
}

Floats4 Splat4(float f) {
    return Floats4{f, f, f, f};
}

// Whether every lane of a comparison holds.
bool All4(Ints4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 0xF;
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// The lattice cell below and left of a sample coordinate already scaled to the octave.
int32_t Cell(float f, float unscaled) {
    return Step(TruncToInt32(f), unscaled < 0 ? -1 : 0);
}

}  // namespace

uint32_t LatticeHash(int32_t a, int32_t b) {
    return Hash(Hashes(), a, b);
}

namespace {
// The curve of every 16-bit step count: a power per sample took a fifth of a mottle layer's noise.
struct ContrastTable {
    float value[32768];
    ContrastTable() {
        for (int32_t n = 0; n < 32768; ++n)
            value[n] =
                static_cast<float>(TruncToInt32(255.0 - std::pow(0.99, static_cast<int16_t>(n)) * 255.0));
    }
};

const float* ContrastValues() {
    static const ContrastTable table;
    return table.value;
}

// ContrastCurve with its table and amount x 255 at hand.
float CurveOf(const float* values, float value, float amount255) {
    int16_t n = static_cast<int16_t>(TruncToInt32(value - amount255));
    if (n < 0) n = 0;
    return values[n];
}
}  // namespace

float ContrastCurve(float value, float amount) {
    return CurveOf(ContrastValues(), value, amount * 255.0f);
}

float RandomLatticeValue(uint32_t x, uint32_t y) {
    return kRandomLatticeTable[((y << 8) + x) & 0x3FFF];
}

VoNoiseGenerator::VoNoiseGenerator(uint32_t seed) : seed_(seed) {
    SetUpOctaves();
}

void VoNoiseGenerator::SetOctaves(int32_t octaves) {
    octaves_ = octaves < 1 ? 1 : (octaves > kMaxOctaves ? kMaxOctaves : octaves);
    SetUpOctaves();
}

void VoNoiseGenerator::SetSize(float size) {
    size_ = size;
    SetUpOctaves();
}

void VoNoiseGenerator::SetScale(float scale) {
    scale_ = scale;
    SetUpOctaves();
}

void VoNoiseGenerator::SetUpOctaves() {
    float s = size_ / scale_;
    int32_t p = TruncToInt32(s);
    if (p < 2) p = 2;
    float f = static_cast<float>(p) > s ? s / static_cast<float>(p) : 1.0f;
    float a = 1.0f;
    float total = 0.0f;
    for (int32_t i = 0; i < octaves_; ++i) {
        period_[i] = p;
        amplitude_[i] = a;
        frequency_[i] = static_cast<float>(p) / size_ * f;
        total += a;
        int32_t next = TruncToInt32(static_cast<float>(p) * 1.97f);
        p = next > p ? next : (p < INT32_MAX ? p + 1 : p);
        a *= persistence_;
    }
    for (int32_t i = 0; i < octaves_; ++i)
        amplitude_[i] /= total;
}

float VoNoiseGenerator::Bilinear(int32_t ix, int32_t iy, float tx, float ty) const {
    const uint16_t* hashes = Hashes();
    int32_t row0 = RowKey(hashes, iy, seed_);
    int32_t row1 = RowKey(hashes, Step(iy, 1), seed_);
    float c00 = LatticeValue(hashes, ix, row0), c10 = LatticeValue(hashes, Step(ix, 1), row0);
    float c01 = LatticeValue(hashes, ix, row1), c11 = LatticeValue(hashes, Step(ix, 1), row1);
    float sx = Smooth(tx);
    float sy = Smooth(ty);
    float a = c00 + (c10 - c00) * sx;
    float b = c01 + (c11 - c01) * sx;
    return a + (b - a) * sy;
}

float VoNoiseGenerator::Fractal(float x, float y) const {
    float sum = 0.0f;
    for (int32_t i = 0; i < octaves_; ++i) {
        float fx = x * frequency_[i];
        float fy = y * frequency_[i];
        int32_t ix = Cell(fx, x);
        int32_t iy = Cell(fy, y);
        sum += amplitude_[i] * Bilinear(ix, iy, fx - static_cast<float>(ix), fy - static_cast<float>(iy));
    }
    return sum;
}

// Octave by octave, adding into out in the order Fractal adds, so each sum is formed by the same
// operations on the same values.
void VoNoiseGenerator::FractalRow(float y, const float* xs, int32_t count, float* out) const {
    const uint16_t* hashes = Hashes();
    for (int32_t k = 0; k < count; ++k)
        out[k] = 0.0f;
    for (int32_t i = 0; i < octaves_; ++i) {
        const float frequency = frequency_[i];
        const float amplitude = amplitude_[i];
        const float fy = y * frequency;
        const int32_t iy = Cell(fy, y);
        const float sy = Smooth(fy - static_cast<float>(iy));
        const int32_t row0 = RowKey(hashes, iy, seed_);
        const int32_t row1 = RowKey(hashes, Step(iy, 1), seed_);
        // The cell whose corner values c00 .. c11 are held; the first sample always loads its own.
        int32_t held = 0;
        float c00 = 0, c10 = 0, c01 = 0, c11 = 0;
        // A sample at or right of 0 whose fx lies in [lo, hi) is in the held cell (exact below 2^24):
        // no truncation for it. Empty until a cell is held.
        float lo = 1.0f, hi = 0.0f;
        // The same in all four lanes, set when a cell is taken: lo, hi, the cell, c00, c10 - c00, c01,
        // c11 - c01.
        Floats4 lanes[7] = {};
        const Floats4 frequency4 = Splat4(frequency), amplitude4 = Splat4(amplitude), sy4 = Splat4(sy);
        const Floats4 zero4 = Splat4(0.0f), two4 = Splat4(2.0f), three4 = Splat4(3.0f);
        int32_t k = 0;
        while (k < count) {
            // Four samples in the held cell at once, each lane by the operations of the single form.
            if (k + 4 <= count && lo < hi) {
                const Floats4 x = Load4(xs + k);
                const Floats4 fx = x * frequency4;
                if (All4((fx >= lanes[0]) & (fx < lanes[1]) & (x >= zero4))) {
                    const Floats4 t = fx - lanes[2];
                    const Floats4 sx = t * t * (three4 - two4 * t);
                    const Floats4 a = lanes[3] + lanes[4] * sx;
                    const Floats4 b = lanes[5] + lanes[6] * sx;
                    Store4(out + k, Load4(out + k) + amplitude4 * (a + (b - a) * sy4));
                    k += 4;
                    continue;
                }
            }
            const float x = xs[k];
            const float fx = x * frequency;
            if (!(fx >= lo && fx < hi && x >= 0.0f)) {
                const int32_t ix = Cell(fx, x);
                if (k == 0 || ix != held) {
                    const int32_t next = Step(ix, 1);
                    if (k > 0 && ix == Step(held, 1)) {
                        c00 = c10;
                        c01 = c11;
                    } else {
                        c00 = LatticeValue(hashes, ix, row0);
                        c01 = LatticeValue(hashes, ix, row1);
                    }
                    c10 = LatticeValue(hashes, next, row0);
                    c11 = LatticeValue(hashes, next, row1);
                    held = ix;
                }
                const bool plain = ix >= 0 && ix < (1 << 24);
                lo = plain ? static_cast<float>(ix) : 1.0f;
                hi = plain ? static_cast<float>(ix + 1) : 0.0f;
                lanes[0] = Splat4(lo);
                lanes[1] = Splat4(hi);
                lanes[2] = Splat4(static_cast<float>(held));
                lanes[3] = Splat4(c00);
                lanes[4] = Splat4(c10 - c00);
                lanes[5] = Splat4(c01);
                lanes[6] = Splat4(c11 - c01);
            }
            const float sx = Smooth(fx - static_cast<float>(held));
            const float a = c00 + (c10 - c00) * sx;
            const float b = c01 + (c11 - c01) * sx;
            out[k] += amplitude * (a + (b - a) * sy);
            ++k;
        }
    }
}

float VoNoiseGenerator::Noise2D(const VoFPoint2d& p) const {
    int32_t ix = TruncToInt32(p.x);
    int32_t iy = TruncToInt32(p.y);
    return Bilinear(ix, iy, p.x - static_cast<float>(ix), p.y - static_cast<float>(iy));
}

float VoNoiseGenerator::PeriodicNoise1D(float t) const {
    float sum = 0.0f;
    for (int32_t i = 0; i < octaves_; ++i) {
        float ft = t * frequency_[i];
        int32_t k = TruncToInt32(ft);
        float f = ft - static_cast<float>(k);
        int32_t k0 = k % period_[i];
        int32_t k1 = (k0 + 1) % period_[i];
        float v0 = LatticeValue(Hashes(), k0, static_cast<int32_t>(seed_));
        float v1 = LatticeValue(Hashes(), k1, static_cast<int32_t>(seed_));
        sum += amplitude_[i] * (v0 + (v1 - v0) * Smooth(f));
    }
    return sum;
}

// The warped sample at x given the fractal at (x, y).
float VoNoiseGenerator::Warped(float x, float y, float fractal, float yScale, float warp) const {
    float w = warp != 0.0f ? fractal * warp : 0.0f;
    float v = Fractal(x, y * yScale + w * scale_) * 1.75f;
    return v > 1.0f ? 1.0f : v;
}

float VoNoiseGenerator::WarpedFractal(float x, float y, float yScale, float warp) const {
    return Warped(x, y, warp != 0.0f ? Fractal(x, y) : 0.0f, yScale, warp);
}

void VoNoiseGenerator::WarpedFractalRow(float y, const float* xs, int32_t count, float yScale, float warp,
                                        float* out) const {
    if (warp != 0.0f)
        FractalRow(y, xs, count, out);
    else
        for (int32_t k = 0; k < count; ++k)
            out[k] = 0.0f;
    float top = 0.0f;
    for (int32_t i = 0; i < octaves_; ++i)
        if (!(frequency_[i] <= top)) top = frequency_[i];
    // Not a number when a frequency is not one: then every sample takes the single form.
    const float reach = 1e9f / top;
    const uint16_t* hashes = Hashes();
    // The warped samples wander in y, so they are taken a chunk of the row at a time, octave by octave
    // as FractalRow adds them: neighbours mostly share a cell, whose row keys and corners are held, and
    // four samples in the held cell go at once.
    constexpr int32_t kChunk = 256;
    float wys[kChunk], sums[kChunk];
    for (int32_t begin = 0; begin < count; begin += kChunk) {
        const int32_t n = std::min(kChunk, count - begin);
        const float* cx = xs + begin;
        float* co = out + begin;
        for (int32_t k = 0; k < n; ++k) {
            const float w = warp != 0.0f ? co[k] * warp : 0.0f;
            wys[k] = y * yScale + w * scale_;
            sums[k] = 0.0f;
        }
        for (int32_t i = 0; i < octaves_; ++i) {
            const float frequency = frequency_[i];
            const float amplitude = amplitude_[i];
            bool have = false;
            int32_t ix = 0, iy = 0, row0 = 0, row1 = 0;
            float c00 = 0, c10 = 0, c01 = 0, c11 = 0;
            // A sample at or above 0 with fx in [xLo, xHi) and fy in [yLo, yHi) is in the held cell
            // (exact below 2^24); empty while none is held.
            float xLo = 1, xHi = 0, yLo = 1, yHi = 0;
            const auto span = [](int32_t c, float& lo, float& hi) {
                const bool plain = c >= 0 && c < (1 << 24);
                lo = plain ? static_cast<float>(c) : 1.0f;
                hi = plain ? static_cast<float>(c + 1) : 0.0f;
            };
            // The same in all four lanes, set when a cell is taken: xLo, xHi, yLo, yHi, ix, iy, c00,
            // c10 - c00, c01, c11 - c01.
            Floats4 lanes[10] = {};
            const Floats4 frequency4 = Splat4(frequency), amplitude4 = Splat4(amplitude);
            const Floats4 zero4 = Splat4(0.0f), two4 = Splat4(2.0f), three4 = Splat4(3.0f);
            int32_t k = 0;
            while (k < n) {
                if (k + 4 <= n && xLo < xHi && yLo < yHi) {
                    const Floats4 x = Load4(cx + k);
                    const Floats4 wy = Load4(wys + k);
                    const Floats4 fx = x * frequency4;
                    const Floats4 fy = wy * frequency4;
                    if (All4((fx >= lanes[0]) & (fx < lanes[1]) & (x >= zero4) & (fy >= lanes[2]) &
                             (fy < lanes[3]) & (wy >= zero4))) {
                        const Floats4 tx = fx - lanes[4];
                        const Floats4 ty = fy - lanes[5];
                        const Floats4 sx = tx * tx * (three4 - two4 * tx);
                        const Floats4 sy = ty * ty * (three4 - two4 * ty);
                        const Floats4 a = lanes[6] + lanes[7] * sx;
                        const Floats4 b = lanes[8] + lanes[9] * sx;
                        Store4(sums + k, Load4(sums + k) + amplitude4 * (a + (b - a) * sy));
                        k += 4;
                        continue;
                    }
                }
                const float x = cx[k];
                const float wy = wys[k];
                const float fx = x * frequency;
                const float fy = wy * frequency;
                bool reload = !have;
                if (!(fy >= yLo && fy < yHi && wy >= 0.0f)) {
                    const int32_t cy = Cell(fy, wy);
                    if (!have || cy != iy) {
                        row0 = RowKey(hashes, cy, seed_);
                        row1 = RowKey(hashes, Step(cy, 1), seed_);
                        iy = cy;
                        span(cy, yLo, yHi);
                        reload = true;
                    }
                }
                if (reload || !(fx >= xLo && fx < xHi && x >= 0.0f)) {
                    const int32_t cxi = Cell(fx, x);
                    if (reload || cxi != ix) {
                        const int32_t next = Step(cxi, 1);
                        c00 = LatticeValue(hashes, cxi, row0);
                        c10 = LatticeValue(hashes, next, row0);
                        c01 = LatticeValue(hashes, cxi, row1);
                        c11 = LatticeValue(hashes, next, row1);
                        ix = cxi;
                        have = true;
                        span(cxi, xLo, xHi);
                        const float held[10] = {
                            xLo, xHi,       yLo, yHi,      static_cast<float>(ix), static_cast<float>(iy),
                            c00, c10 - c00, c01, c11 - c01};
                        for (int32_t lane = 0; lane < 10; ++lane)
                            lanes[lane] = Splat4(held[lane]);
                    }
                }
                const float sx = Smooth(fx - static_cast<float>(ix));
                const float sy = Smooth(fy - static_cast<float>(iy));
                const float a = c00 + (c10 - c00) * sx;
                const float b = c01 + (c11 - c01) * sx;
                sums[k] += amplitude * (a + (b - a) * sy);
                ++k;
            }
        }
        for (int32_t k = 0; k < n; ++k) {
            // Far out (or not a number) a cell's fraction overflows: such a sample takes the single
            // form, so even its NaN is the same.
            const float v = std::fabs(cx[k]) < reach && std::fabs(wys[k]) < reach
                                ? sums[k] * 1.75f
                                : Fractal(cx[k], wys[k]) * 1.75f;
            co[k] = v > 1.0f ? 1.0f : v;
        }
    }
}

namespace {
float Contrasted(float fractal, float gain, float amount) {
    float k = amount * 0.8f;
    float c = ContrastCurve(fractal * 255.0f, k);
    return Limit01((k * 0.75f + 1.0f) * gain / 255.0f * c);
}
}  // namespace

float VoNoiseGenerator::ContrastFractal(float x, float y, float gain, float amount) const {
    return Contrasted(Fractal(x, y), gain, amount);
}

void VoNoiseGenerator::ContrastFractalRow(float y, const float* xs, int32_t count, float gain, float amount,
                                          float* out) const {
    FractalRow(y, xs, count, out);
    // Contrasted a row at a time: the curve's table and the factors that do not change, worked out once
    // in the order Contrasted forms them.
    const float* values = ContrastValues();
    const float k = amount * 0.8f;
    const float k255 = k * 255.0f;
    const float factor = (k * 0.75f + 1.0f) * gain / 255.0f;
    for (int32_t i = 0; i < count; ++i)
        out[i] = Limit01(factor * CurveOf(values, out[i] * 255.0f, k255));
}

namespace {
// The power fractal's factor of its power, at least 0.
float PowerFactor(float power) {
    const float m = power * 0.2f + 1.0f;
    return m < 0.0f ? 0.0f : m;
}
}  // namespace

float VoNoiseGenerator::PowerFractal(float x, float y, float gain, float power) const {
    return Limit01(PowerFactor(power) * std::pow(Fractal(x, y) * gain, power));
}

void VoNoiseGenerator::PowerFractalRow(float y, const float* xs, int32_t count, float gain, float power,
                                       float* out) const {
    FractalRow(y, xs, count, out);
    const float m = PowerFactor(power);
    for (int32_t i = 0; i < count; ++i)
        out[i] = Limit01(m * std::pow(out[i] * gain, power));
}

float VoNoiseGenerator::StreakNoise(float x, float y, float width, float height, float offset, float stretch,
                                    float contrast, float strength, float wobble, float turn) const {
    int32_t w = TruncToInt32(width);
    int32_t h = TruncToInt32(height);
    float cx = static_cast<float>(w / 2);
    float cy = static_cast<float>(h / 2);
    float halfDiag = std::sqrt(cx * cx + cy * cy);
    float r = wobble * 0.06f;
    float a = turn * 6.28318548f;
    float ux = r * std::cos(a);
    float uy = r * std::sin(a) - 1.0f;
    float len0 = std::sqrt(ux * ux + uy * uy);
    float dx = strength * ux / len0;
    float dy = strength * uy / len0;
    float m = (stretch * 0.5f + 0.0075f) * (4.0f / 3.0f) / len0;
    float nx = (x - cx) / halfDiag;
    float ny = (y - cy) / halfDiag;
    float v = Fractal(4.0f * m * (nx * dx + ny * dy), 4.0f * (ny * dx - nx * dy));
    float t = Limit01(v + offset - 0.6f);
    if (contrast > 0.0f) t = ContrastCurve(t * 255.0f, contrast) / 255.0f;
    return t;
}
