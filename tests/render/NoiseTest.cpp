/*
 * Checks the noise generator from its tables upwards. The permutation tables feed the lattice
 * hash, the hash gives the values at whole coordinates, and the generator blends those over
 * several octaves into Fractal and its warped, contrast and power forms. The row functions are
 * held to the single-sample functions bit for bit, so a change to one has to be made in the other
 * as well. Further tests cover the limits on octaves and sizes, the effect of the seed, the period
 * of the one-dimensional noise and the range of the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "render/noise/VoNoiseGenerator.h"
#include "render/noise/VoNoiseTables.h"

TEST(NoiseTables, PermutationsAndLatticeRange) {
    for (const auto& p : kNoisePermutations) {
        // A repeated entry would leave the set with fewer than 256 values.
        std::set<int> values(std::begin(p), std::end(p));
        EXPECT_EQ(values.size(), 256u);
    }
    // Started at the opposite ends, so that the first entries pull both bounds inwards to the
    // table's own range.
    float lo = 1, hi = 0;
    for (float v : kRandomLatticeTable)
        lo = std::min(lo, v), hi = std::max(hi, v);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LT(hi, 1.0f);
    // Also asks that the values come close to both ends, which a table squeezed into part of the
    // range would fail.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

// The tables are what their generator script writes: its SplitMix64 stream from the same seed, four
// Fisher-Yates permutations, then 24-bit fractions. Edit the script and the tables together.
TEST(NoiseTables, MatchTheirGeneratorScript) {
    uint64_t state = 0x4F7276656C6C65;
    // A single stream serves everything below, so the order of the draws matters: each permutation
    // takes 255 of them, and the lattice starts after 4 x 255 = 1020.
    auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (int t = 0; t < 4; ++t) {
        std::vector<int> values(256);
        // Every permutation starts again from 0 to 255 in order, not from the result of the one
        // before.
        for (int i = 0; i < 256; ++i)
            values[i] = i;
        // Goes from the last entry down and swaps with an index from 0 to i, so an entry may also
        // stay where it is.
        for (int i = 255; i > 0; --i)
            std::swap(values[i], values[next() % static_cast<uint64_t>(i + 1)]);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(kNoisePermutations[t][i], values[i]) << "permutation " << t << ", entry " << i;
    }
    // The shift keeps the top 24 bits and 16777216 is 2^24, so each fraction fits a float exactly
    // and stays below 1. That is why an exact comparison works here.
    for (int i = 0; i < 16384; ++i)
        ASSERT_EQ(kRandomLatticeTable[i], static_cast<float>(next() >> 40) / 16777216.0f) << "lattice " << i;
    // The first entries as the script writes them: a wrong stream fails here too.
    EXPECT_EQ(kNoisePermutations[0][0], 184);
    EXPECT_EQ(kRandomLatticeTable[0], 0x1.654eeep-1f);
}

TEST(VoNoiseGenerator, DefaultOctaves) {
    VoNoiseGenerator g(7);
    // At the default settings each period is ten times the octave's frequency: 1.9 gives 19 and
    // 7.2 gives 72.
    const int periods[] = {10, 19, 37, 72};
    const float freqs[] = {1.0f, 1.9f, 3.7f, 7.2f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.GetPeriod(i), periods[i]);
        EXPECT_FLOAT_EQ(g.GetFrequency(i), freqs[i]);
        // The weights are 8, 4, 2 and 1 over 15, so each octave counts half as much as the one
        // before and together they make 1.
        EXPECT_FLOAT_EQ(g.GetAmplitude(i), static_cast<float>(8 >> i) / 15.0f);
    }
    g.SetScale(10);  // s = 1: P 2, F 0.5
    EXPECT_EQ(g.GetPeriod(0), 2);
    EXPECT_FLOAT_EQ(g.GetFrequency(0), 0.1f);
}

TEST(VoNoiseGenerator, OctaveCountIsLimited) {
    VoNoiseGenerator g(1);
    // Requests are clamped to 1 to 8: -5 is used as 1 and 1000 as 8.
    struct Case {
        int32_t asked, used;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {6, 6}, {8, 8}, {9, 8}, {1000, 8}};
    for (const Case& c : cases) {
        g.SetOctaves(c.asked);
        EXPECT_EQ(g.GetOctaves(), c.used);
        float sum = 0;
        for (int i = 0; i < c.used; ++i)
            sum += g.GetAmplitude(i);
        // Weights that add up to 1 are what keep the blended value between 0 and 1, as checked
        // next.
        EXPECT_NEAR(sum, 1.0f, 1e-6);
        float v = g.Fractal(12.3f, -4.5f);
        EXPECT_TRUE(v >= 0 && v <= 1) << v;
    }
    g.SetScale(0);  // degenerate size: no crash, no endless octave growth
    g.SetSize(0);
    (void)g.Fractal(1, 1);
}

TEST(VoNoiseGenerator, FractalAtLatticePointIsTheWeightedHash) {
    VoNoiseGenerator g(1234);
    // With one octave its weight is 1, so at whole coordinates the result is the hash value
    // itself, scaled by 1/65535.
    g.SetOctaves(1);
    for (int i : {0, 3, 17}) {
        for (int j : {0, 5}) {
            // The hash is applied twice: first to j, whose result plus the seed becomes the row,
            // and then to i with that row. The sum is unsigned, so it may wrap.
            int32_t row = static_cast<int32_t>(LatticeHash(j, 1234) + 1234u);
            float expected = static_cast<float>(LatticeHash(i, row)) * (1.0f / 65535.0f);
            EXPECT_FLOAT_EQ(g.Fractal(static_cast<float>(i), static_cast<float>(j)), expected);
            EXPECT_FLOAT_EQ(g.Noise2D(VoFPoint2d(static_cast<float>(i), static_cast<float>(j))), expected);
        }
    }
}

// The hash by its rule on the four permutations, for every 16-bit key (only a XOR b's low 16 bits count).
TEST(LatticeHash, FollowsThePermutationsForEveryKey) {
    const auto& p = kNoisePermutations;
    for (uint32_t v = 0; v < 65536; ++v) {
        const uint32_t lo = v & 0xFF, hi = v >> 8;
        // The upper byte comes from tables 2 and 3 and the lower byte from tables 0 and 1, each
        // time looking up one half of the key and mixing the result into the other half.
        const uint32_t want = (static_cast<uint32_t>(p[3][hi ^ p[2][lo]]) << 8) + p[1][lo ^ p[0][hi]];
        ASSERT_EQ(LatticeHash(static_cast<int32_t>(v), 0), want) << v;
        // The two arguments XOR to v with 0x5A5A in the upper half, so this must give the same
        // hash as v with 0.
        ASSERT_EQ(LatticeHash(static_cast<int32_t>(v ^ 0x5A5A0000u ^ 0x1234u), 0x1234), want) << v;
    }
}

// A row gives each sample's Fractal exactly: samples that stay in one cell, cross cells one at a time or
// skip several, run backwards, lie on either side of 0, or are not finite.
TEST(VoNoiseGenerator, FractalRowGivesEachSamplesFractal) {
    // Steps of 0.05 from -20 to just under 20, so neighbouring samples mostly share a cell and the
    // run passes through 0.
    std::vector<float> xs;
    for (int32_t i = -400; i < 400; ++i)
        xs.push_back(static_cast<float>(i) * 0.05f);
    // Runs downwards from 1000 in steps of 7.3, skipping cells and ending below -1100.
    for (int32_t i = 0; i < 300; ++i)
        xs.push_back(1000.0f - static_cast<float>(i) * 7.3f);
    for (float x : {0.0f, -0.0f, 1e30f, -3e9f, 3e9f, NAN, INFINITY, -INFINITY, 65536.5f, 65535.9f})
        xs.push_back(x);
    struct Case {
        uint32_t seed;
        int32_t octaves;
        float size, scale;
    } cases[] = {{1234, 6, 10, 1}, {0, 1, 3.3f, 1}, {0xFFFFFFFFu, 8, 1000, 0.37f}, {77, 4, 10, 7}};
    for (const Case& c : cases) {
        VoNoiseGenerator g(c.seed);
        g.SetOctaves(c.octaves);
        g.SetSize(c.size);
        g.SetScale(c.scale);
        for (float y : {0.0f, -0.0f, 0.5f, -3.25f, 1234.567f, -99999.9f, NAN}) {
            // Filled with -1, a value outside the range of the noise, so that a sample the row
            // function left out would show.
            std::vector<float> row(xs.size(), -1.0f);
            g.FractalRow(y, xs.data(), static_cast<int32_t>(xs.size()), row.data());
            for (size_t k = 0; k < xs.size(); ++k) {
                const float want = g.Fractal(xs[k], y);
                // Compares bits, not values: a NaN would never equal itself under ==, while 0 and
                // -0 would pass as the same.
                ASSERT_EQ(std::memcmp(&row[k], &want, sizeof(float)), 0)
                    << "seed " << c.seed << " at " << xs[k] << ", " << y << ": " << row[k] << " vs " << want;
            }
            // The warped (with and without a warp), contrast and power forms, as the haze and mottle
            // layers and the smoke take them.
            const int32_t n = static_cast<int32_t>(xs.size());
            for (float warp : {0.75f, 0.0f, 5.75f}) {
                g.WarpedFractalRow(y, xs.data(), n, 12.0f, warp, row.data());
                for (size_t k = 0; k < xs.size(); ++k) {
                    const float want = g.WarpedFractal(xs[k], y, 12.0f, warp);
                    ASSERT_EQ(std::memcmp(&row[k], &want, sizeof(float)), 0)
                        << "warp " << warp << " at " << xs[k] << ", " << y;
                }
            }
            for (float amount : {0.0f, 0.4f, 0.8f}) {
                g.ContrastFractalRow(y, xs.data(), n, 1.0f, amount, row.data());
                for (size_t k = 0; k < xs.size(); ++k) {
                    const float want = g.ContrastFractal(xs[k], y, 1.0f, amount);
                    ASSERT_EQ(std::memcmp(&row[k], &want, sizeof(float)), 0)
                        << "amount " << amount << " at " << xs[k] << ", " << y;
                }
            }
            for (float power : {-6.0f, 1.0f, 3.0f, 5.0f}) {
                g.PowerFractalRow(y, xs.data(), n, 1.0f, power, row.data());
                for (size_t k = 0; k < xs.size(); ++k) {
                    const float want = g.PowerFractal(xs[k], y, 1.0f, power);
                    ASSERT_EQ(std::memcmp(&row[k], &want, sizeof(float)), 0)
                        << "power " << power << " at " << xs[k] << ", " << y;
                }
            }
        }
    }
    VoNoiseGenerator g(3);
    // With a count of 0 both pointers may be null, so the function must return before it reads or
    // writes through them.
    g.FractalRow(1.0f, nullptr, 0, nullptr);  // an empty row touches nothing
}

TEST(VoNoiseGenerator, SeedDecidesTheTexture) {
    auto texture = [](uint32_t seed) {
        VoNoiseGenerator g(seed);
        std::vector<float> v;
        // Steps of 3 give 86 x 86 = 7396 samples, of which more than 6656 must differ between the
        // two seeds. A few equal values by chance are allowed.
        for (int y = 0; y < 256; y += 3)
            for (int x = 0; x < 256; x += 3)
                v.push_back(g.Fractal(x * 0.37f, y * 0.37f));
        return v;
    };
    EXPECT_EQ(texture(42), texture(42));
    std::vector<float> a = texture(42), b = texture(43);
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ += a[i] != b[i];
    EXPECT_GT(differ, static_cast<int>(a.size()) * 9 / 10);
    for (float v : a)
        ASSERT_TRUE(v >= 0 && v <= 1);
}

TEST(VoNoiseGenerator, PeriodicNoiseRepeats) {
    VoNoiseGenerator g(99);
    // The period is 10 at the default settings. A tolerance is needed because t + 10 is rounded as
    // a float and lands at a slightly different place within the cell.
    for (float t : {0.0f, 0.25f, 3.7f, 8.9f})
        EXPECT_NEAR(g.PeriodicNoise1D(t), g.PeriodicNoise1D(t + 10), 1e-3) << t;
    g.SetScale(10);  // period 2 * scale
    for (float t : {0.5f, 4.2f})
        EXPECT_NEAR(g.PeriodicNoise1D(t), g.PeriodicNoise1D(t + 20), 1e-3) << t;
}

TEST(ContrastCurve, Values) {
    EXPECT_EQ(ContrastCurve(0, 0), 0);
    EXPECT_EQ(ContrastCurve(255, 0), 235);
    EXPECT_EQ(ContrastCurve(255, 1), 0);  // shifted down to 0
    // The curve still rises beyond 255, from 235 there to 254 here.
    EXPECT_EQ(ContrastCurve(1000, 0), 254);
    // NaN comes out as 0 and isn't passed on.
    EXPECT_EQ(ContrastCurve(NAN, 0), 0);
}

TEST(RandomLatticeValue, Wraps) {
    // Column 256 runs on into the next row, since both are entry 256 of the table.
    EXPECT_EQ(RandomLatticeValue(256, 0), RandomLatticeValue(0, 1));
    // The table has 64 rows of 256, so row 64 starts again at entry 0.
    EXPECT_EQ(RandomLatticeValue(0, 64), RandomLatticeValue(0, 0));
    EXPECT_EQ(RandomLatticeValue(5, 3), kRandomLatticeTable[3 * 256 + 5]);
}

TEST(VoNoiseGenerator, VariantsStayInRange) {
    VoNoiseGenerator g(5);
    g.SetOctaves(6);
    for (int i = 0; i < 200; ++i) {
        float x = i * 1.3f - 80, y = i * 0.7f;
        float w = g.WarpedFractal(x, y, 2.0f, 3.0f);
        // For the warped form only the upper limit is checked; the forms below must keep to both
        // ends.
        EXPECT_LE(w, 1.0f);
        for (float v : {g.ContrastFractal(x, y, 2.0f, 0.5f), g.PowerFractal(x, y, 3.0f, 2.0f),
                        g.PowerFractal(x, y, -1.0f, 0.5f),
                        g.StreakNoise(x + 100, y + 100, 640, 480, 0.7f, 0.5f, 0, 1, 0, 0),
                        g.StreakNoise(x, y, 640, 480, 0.7f, 0.5f, 0.3f, 1, 2, 0.25f)}) {
            EXPECT_TRUE(v >= 0 && v <= 1) << v;
        }
    }
    // With a warp of 0 what remains is the plain fractal times 1.75, cut off at 1.
    EXPECT_EQ(g.WarpedFractal(3, 4, 1, 0), std::min(1.0f, g.Fractal(3, 4) * 1.75f));
}
