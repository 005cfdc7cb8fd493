// Bilinear and box sampling, the splat, the filter-mode resampler and the curve functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ImageTestKinds.h"
#include "image/numeric/VoCurveFunctions.h"
#include "image/ops/BilinearByteLanes.h"
#include "image/ops/VoTypedImageSampling.h"
#include "platform/VoSmartPtr.h"

namespace {
template <class Px>
VoSmartPtr<VoTypedImage<Px>> Row(std::initializer_list<Px> pixels, int32_t height = 1) {
    VoSmartPtr<VoTypedImage<Px>> image(new VoTypedImage<Px>(int32_t(pixels.size()), height));
    for (int32_t y = 0; y < height; ++y) {
        int32_t x = 0;
        for (const Px& p : pixels)
            image->SetPixel(&p, x++, y);
    }
    return image;
}
}  // namespace

TEST(ImageSampling, BilinearValues) {
    auto alpha = Row({PxAlphaByte(0), PxAlphaByte(255)});
    PxAlphaByte a;
    alpha->SampleBilinearByte(&a, 0.25f, 0);
    EXPECT_EQ(a.value, 63);
    auto rgba = Row({PxRgbaBytes(0, 0, 0, 0), PxRgbaBytes(255, 255, 255, 255)});
    PxRgbaBytes c;
    rgba->SampleBilinearRgbaBytes(&c, 0.25f, 0);
    EXPECT_EQ(c, PxRgbaBytes(64, 64, 64, 64));
    // Between grey 0 and 255 at 1.5: 127, opaque.
    auto grey = Row({PxGrayByte(0), PxGrayByte(0), PxGrayByte(255)});
    grey->SampleBilinearRgbaBytes(&c, 1.5f, 0);
    EXPECT_EQ(c, PxRgbaBytes(127, 127, 127, 255));
    PxAlphaByte g;
    grey->SampleBilinearByte(&g, 1.0f, 0);
    EXPECT_EQ(g.value, 255);
    // Outside, the grey kinds give transparent black in the form asked for.
    grey->SampleBilinearByte(&g, 3.0f, 0);
    EXPECT_EQ(g.value, 0);
    grey->SampleBilinearRgbaBytes(&c, 3.0f, 0);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 0));
    // The last column mixes with itself.
    grey->SampleBilinearRgbaBytes(&c, 2.75f, 0);
    EXPECT_EQ(c.r, 255);
    // A 16-bit channel can sample one lower at its own position when its right neighbour is smaller.
    auto deep = Row({PxRgba64(1000, 0, 0, 0), PxRgba64(0, 0, 0, 0)});
    PxRgba64 w;
    deep->SampleBilinearRgba64(&w, 0.0f, 0);
    EXPECT_EQ(w.r, 999);
}

// The one-byte kind answers its byte on a path of its own (inline for the warps): everywhere, inside,
// across the last row and column, outside and at positions that are no number, the byte the general
// sampler gives as alpha.
TEST(ImageSampling, OneByteBilinearIsTheGeneralSamplersAlpha) {
    VoSmartPtr<VoTypedImage<PxAlphaByte>> mask(new VoTypedImage<PxAlphaByte>(5, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const PxAlphaByte p(static_cast<uint8_t>((x * 97 + y * 61 + x * y * 13) % 256));
            mask->SetPixel(&p, x, y);
        }
    std::vector<float> at;
    for (float v = -1.5f; v < 6.5f; v += 0.0625f * 3.1f)
        at.push_back(v);
    for (float v : {0.0f, 3.99999f, 4.0f, 4.99999f, 5.0f, -0.0f, -1e-7f, 1e30f, -1e30f,
                    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        at.push_back(v);
    int32_t differ = 0, inside = 0;
    for (float y : at)
        for (float x : at) {
            PxAlphaByte own;
            PxRgbaBytes general;
            mask->SampleBilinearByte(&own, x, y);
            mask->SampleBilinearRgbaBytes(&general, x, y);
            differ += own.value != general.a;
            inside += own.value != 0;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(inside, 100);
}

#if VO_BYTE_LANES
namespace {

// The lanes' bytes at eight positions of a w x h mask whose rows lie rowBytes apart (by default 3 x 2, 4).
__attribute__((target("avx2"))) void SampleEight(const uint8_t* pixels, const float* x, const float* y,
                                                 int32_t* out, int32_t w = 3, int32_t h = 2,
                                                 int32_t rowBytes = 4) {
    using namespace byte_lanes;
    F8 xs, ys;
    for (int i = 0; i < 8; ++i) {
        xs[i] = x[i];
        ys[i] = y[i];
    }
    const I8 v = AlphaByteBilinear8(pixels, rowBytes, w, h, xs, ys);
    for (int i = 0; i < 8; ++i)
        out[i] = v[i];
}

}  // namespace

// Eight samples at a time weigh like one: the weights truncate 256 t, each lerp floors, the last column
// and row repeat, and positions outside (or no number) give 0; the pad byte past each row is never read.
TEST(ImageSampling, EightLanesGiveTheOneByteBilinear) {
    if (!byte_lanes::HasAvx2()) GTEST_SKIP() << "no AVX2";
    const uint8_t pixels[8] = {0, 100, 200, 99, 40, 140, 240, 99};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        int32_t byte;
    };
    const Case cases[16] = {
        {0.0f, 0.0f, 0},      // the corner itself
        {0.5f, 0.0f, 50},     // (100 x 128 + 0 x 128) >> 8
        {1.25f, 0.5f, 145},   // top 125, bottom 165, halfway
        {2.5f, 0.0f, 200},    // the last column repeats
        {2.9f, 1.75f, 240},   // the last column and row repeat
        {3.0f, 0.0f, 0},      // past the right edge
        {-0.01f, 0.0f, 0},    // before the left edge
        {nan, 0.0f, 0},       // no number
        {1.0f, 1.5f, 140},    // the last row repeats
        {0.75f, 0.25f, 85},   // top 75, bottom 115, weight 64
        {1.5f, 2.0f, 0},      // past the bottom edge
        {0.1f, 0.9f, 44},     // weights 25 and 230: top 9, bottom 49
        {1.999f, 0.0f, 199},  // weight 255: (200 x 255 + 100) >> 8
        {2.0f, 1.0f, 240},    // the last pixel
        {0.5f, 1.0f, 90},     // the bottom row halfway
        {inf, 0.0f, 0},       // infinitely far
    };
    for (int group = 0; group < 2; ++group) {
        float x[8], y[8];
        int32_t out[8];
        for (int i = 0; i < 8; ++i) {
            x[i] = cases[group * 8 + i].x;
            y[i] = cases[group * 8 + i].y;
        }
        SampleEight(pixels, x, y, out);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], cases[group * 8 + i].byte) << "at " << x[i] << ", " << y[i];
    }
    // Within a 6 x 3 mask every lane's bytes lie inside it, so they are gathered four at a time: the last
    // column still repeats.
    const uint8_t rows[18] = {10,  20,  30,  40,  50,  60,  70,  80,  90,
                              100, 110, 120, 130, 140, 150, 160, 170, 180};
    const Case inner[8] = {
        {0.0f, 0.0f, 10},   {0.5f, 0.0f, 15},     // (20 x 128 + 10 x 128) >> 8
        {5.5f, 0.0f, 60},   {2.25f, 0.5f, 62},    // the last column; top 32, bottom 92
        {4.75f, 0.25f, 72}, {1.0f, 0.75f, 65},    // top 57, bottom 117; top 20, bottom 80
        {5.0f, 0.5f, 90},   {3.5f, 0.999f, 104},  // the last column halfway down; weight 255
    };
    {
        float x[8], y[8];
        int32_t out[8];
        for (int i = 0; i < 8; ++i) {
            x[i] = inner[i].x;
            y[i] = inner[i].y;
        }
        SampleEight(rows, x, y, out, 6, 3, 6);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], inner[i].byte) << "at " << x[i] << ", " << y[i];
    }
    // Across the whole mask and around it, lane by lane, the one-at-a-time sampler's bytes.
    std::vector<float> at;
    for (float v = -1.25f; v < 4.5f; v += 0.0625f * 1.7f)
        at.push_back(v);
    for (size_t i = 0; i + 8 <= at.size(); i += 8)
        for (float y : at) {
            const float ys[8] = {y, y, y, y, y, y, y, y};
            int32_t out[8];
            SampleEight(pixels, &at[i], ys, out);
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(out[k], vo_sampling::AlphaByteBilinear(pixels, 4, 3, 2, at[i + k], y))
                    << "at " << at[i + k] << ", " << y;
            SampleEight(rows, &at[i], ys, out, 6, 3, 6);
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(out[k], vo_sampling::AlphaByteBilinear(rows, 6, 6, 3, at[i + k], y))
                    << "at " << at[i + k] << ", " << y << " of 6 x 3";
        }
}
#endif

TEST(ImageSampling, OutsideGivesTheDefaultPixelConverted) {
    auto alpha = Row({PxAlphaByte(9)});
    PxRgbaBytes c;
    alpha->SampleBilinearRgbaBytes(&c, 1.0f, 0);
    EXPECT_EQ(c, PxRgbaBytes(255, 255, 255, 0));
    auto rgb = Row({PxRgbBytes(9, 9, 9)});
    rgb->SampleBilinearRgbaBytes(&c, 1.0f, 0);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 255));
    rgb->SampleBilinearRgbaBytes(&c, std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 255));
    rgb->SampleBilinearRgbaBytes(&c, -0.0f, 0);
    EXPECT_EQ(c, PxRgbaBytes(9, 9, 9, 255));
}

TEST(ImageSampling, OneBitSamples) {
    auto on = Row({PxGrayBit(true), PxGrayBit(false)});
    auto off = Row({PxGrayBit(false), PxGrayBit(true)});
    for (float x : {0.0f, 0.3f, 0.5f, 0.9f}) {
        PxAlphaByte b;
        on->SampleBilinearByte(&b, x, 0);
        EXPECT_EQ(b.value, 255) << x;
        off->SampleBilinearByte(&b, x, 0);
        EXPECT_EQ(b.value, x > 0.5f ? 255 : 0) << x;
    }
}

TEST(ImageSampling, Luminance) {
    struct Case {
        VoImage* image;
        float expected;
    } cases[] = {
        {NewImageOf<PxRgbBytes>(1, 1), 0.0f},
        {NewImageOf<PxRgba64>(1, 1), 0.99999994f},
        {NewImageOf<PxAlphaByte>(1, 1), 51.0f * (1.0f / 255.0f)},
        {NewImageOf<PxGrayByte>(1, 1), 51.0f / 255.0f},
    };
    PxRgba64 white(65535, 65535, 65535, 65535);
    cases[1].image->SetPixelRgba64(&white, 0, 0);
    PxAlphaByte b(51);
    cases[2].image->SetPixelByte(&b, 0, 0);
    PxRgbBytes g(51, 51, 51);
    cases[3].image->SetPixelRgbBytes(&g, 0, 0);
    for (auto& c : cases) {
        float l = -1;
        c.image->SampleBilinearLuminance(&l, 0, 0);
        EXPECT_EQ(l, c.expected) << c.image->GetStreamClassName();
        c.image->Release();
    }
    auto rgb = Row({PxRgbBytes(255, 255, 255)});
    float l;
    rgb->SampleBilinearLuminance(&l, 0, 0);
    EXPECT_EQ(l, 1.0f);
}

TEST(ImageSampling, BoxSamplerClampsItsTaps) {
    auto image = Row({PxRgbaBytes(0, 0, 0, 255), PxRgbaBytes(255, 255, 255, 255)}, 2);
    PxRgbaBytes c;
    image->SampleBox(&c, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 255));
    // Taps beyond the edges are clamped into the image: no read outside.
    image->SampleBox(&c, 1.0f, 1.0f, 100.0f);
    EXPECT_EQ(c.a, 255);
    image->SampleBox(&c, -50.0f, 0.0f, 2.0f);
    EXPECT_EQ(c.r, 0);
}

TEST(ImageSplat, BilinearDeposit) {
    auto grey = VoSmartPtr<VoTypedImage<PxGrayByte>>(new VoTypedImage<PxGrayByte>(6, 6));
    const PxRgba64 white(65535, 65535, 65535, 65535);
    grey->SplatRgba64(&white, 2.0f, 3.0f);
    EXPECT_EQ(At(*grey, 2, 3).grey, 255);
    EXPECT_EQ(At(*grey, 3, 3).grey, 0);
    EXPECT_EQ(At(*grey, 2, 4).grey, 0);
    grey->Clear();
    grey->SplatRgba64(&white, 2.5f, 3.0f);
    EXPECT_EQ(At(*grey, 2, 3).grey, 127);
    EXPECT_EQ(At(*grey, 3, 3).grey, 127);

    auto rgba = VoSmartPtr<VoTypedImage<PxRgbaBytes>>(new VoTypedImage<PxRgbaBytes>(6, 6));
    rgba->SplatRgba64(&white, 2.5f, 3.5f);
    for (auto [x, y] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_EQ(At(*rgba, x, y).r, 64) << x << y;

    // On the last column the later write of the pair stands: weight fx (1 - fy) = 0 at exactly w - 1.
    auto edge = VoSmartPtr<VoTypedImage<PxGrayByte>>(new VoTypedImage<PxGrayByte>(4, 4));
    edge->SplatRgba64(&white, 3.0f, 1.0f);
    EXPECT_EQ(At(*edge, 3, 1).grey, 0);

    // Outside, NaN, or a direct splat beyond the columns changes nothing.
    auto none = VoSmartPtr<VoTypedImage<PxGrayByte>>(new VoTypedImage<PxGrayByte>(4, 4));
    none->SplatRgba64(&white, -0.1f, 1.0f);
    none->SplatRgba64(&white, 1.0f, 4.0f);
    PxGrayByte v(255);
    none->Splat(&v, 9.0f, 1.0f);
    none->Splat(&v, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    none->Splat(&v, 1.0f, std::numeric_limits<float>::quiet_NaN());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(At(*none, x, y).grey, 0);
    // A direct splat's row is clamped into the image.
    none->Splat(&v, 1.0f, 40.0f);
    EXPECT_EQ(At(*none, 1, 3).grey, 255);

    auto bits = VoSmartPtr<VoTypedImage<PxGrayBit>>(new VoTypedImage<PxGrayBit>(4, 4));
    bits->SplatRgba64(&white, 1.25f, 1.0f);
    EXPECT_TRUE(At(*bits, 1, 1).IsSet());
    EXPECT_FALSE(At(*bits, 2, 1).IsSet());

    auto wide = VoSmartPtr<VoTypedImage<PxRgb48>>(new VoTypedImage<PxRgb48>(4, 4));
    const PxRgba64 c(123, 456, 789, 0);
    wide->SplatRgba64(&c, 1.0f, 1.0f);
    EXPECT_EQ(At(*wide, 1, 1), PxRgb48(123, 456, 789));
}

TEST(ImageResample, Modes) {
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> image(new VoTypedImage<PxRgbaBytes>(6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            PxRgbaBytes p(uint8_t(x * 40), uint8_t(y * 60), uint8_t(x * 10 + y), 255);
            image->SetPixel(&p, x, y);
        }
    PxRgbaBytes untouched(1, 2, 3, 4), out = untouched;
    image->ResampleRgbaBytes(&out, 2.0, 1.0, 0);
    image->ResampleRgbaBytes(&out, 2.0, 1.0, 6);
    EXPECT_EQ(out, untouched);
    image->ResampleRgbaBytes(&out, 2.5, 0.49, 1);
    EXPECT_EQ(out, At(*image, 3, 0));
    for (uint8_t mode : {2, 3, 4, 5}) {
        image->ResampleRgbaBytes(&out, 2.0, 1.0, mode);
        EXPECT_EQ(out, At(*image, 2, 1)) << int(mode);
    }
    // Mode 2 halfway: the mean plus one half, truncated.
    image->ResampleRgbaBytes(&out, 2.5, 1.0, 2);
    EXPECT_EQ(out.r, 100);
    // Mode 4 halfway uses the entry (8192, 40960, 40960, 8192): taps 40, 80, 120, 160 give 100.
    image->ResampleRgbaBytes(&out, 2.5, 1.0, 4);
    EXPECT_EQ(out.r, (-8192 * 40 + 40960 * 80 + 40960 * 120 - 8192 * 160 + 32768) >> 16);
    // Mode 2 fades toward transparent black beyond the edge.
    image->ResampleRgbaBytes(&out, 5.5, 1.0, 2);
    EXPECT_EQ(out.a, 128);
}

TEST(CurveFunctions, Values) {
    EXPECT_EQ(CubicKernel(0.0f), 1.0f);
    EXPECT_EQ(CubicKernel(1.0f), 0.0f);
    EXPECT_EQ(CubicKernel(2.0f), 0.0f);
    EXPECT_EQ(CubicKernel(0.5f), 0.5625f);
    EXPECT_EQ(CubicKernel(-0.5f), 0.5625f);
    EXPECT_DOUBLE_EQ(BlendFourValues(0.5f, 0, 0, 1, 1), 0.5);
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_NEAR(BlendFourValues(t, 7, 7, 7, 7), 7.0, 1e-12);
    EXPECT_DOUBLE_EQ(BlendFourValues(0.0f, 3, 5, 9, 1), 5.0);
    EXPECT_DOUBLE_EQ(BlendFourValues(1.0f, 3, 5, 9, 1), 9.0);
    const std::vector<float> curve = ResponseCurve256(0.0f);
    ASSERT_EQ(curve.size(), 256u);
    EXPECT_EQ(curve[0], 0.0f);
    EXPECT_NEAR(curve[128], 0.5f, 0.01f);
    for (float v : curve)
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
    EXPECT_NEAR(ResponseCurve256(0.99f)[128], std::sqrt(1.0f - 0.25f), 1e-4f);
    EXPECT_DOUBLE_EQ(Square(3.0f), 9.0);
    VoFPoint2d out;
    BlendFourPoints({0, 0}, {1, 2}, {3, 4}, {5, 6}, out, 0.0f);
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 2.0f);
}
