// The work-image kinds: float depth, fixed-point vectors and float vectors. Their constants and canonical
// forms, and the per-kind rules the template's operations call (over rule, XOR, weighted drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "image/ImageKindsForTests.h"
#include "image/kinds/VoTypedImageDepthFloat.h"
#include "image/kinds/VoTypedImageXyFixed.h"
#include "image/kinds/VoTypedImageXyFloats.h"
#include "platform/VoSmartPtr.h"

namespace {

// Bytes in storage order: whole part of x, its fraction in 127ths, then the same pair for y. So
// Fixed(3, -3, 0, 1) stands for x = 3 - 3/127 and y = 1/127.
PxXyFixed Fixed(int8_t a, int8_t b, int8_t c, int8_t d) {
    PxXyFixed p;
    p.bytes[0] = a;
    p.bytes[1] = b;
    p.bytes[2] = c;
    p.bytes[3] = d;
    return p;
}

::testing::AssertionResult SameBytes(const PxXyFixed& got, const PxXyFixed& want) {
    // Compares the raw bytes rather than decoded values, since (3, -3) and (2, 124) decode to
    // nearly the same number yet are different pixels. The message casts to int because int8_t
    // would stream as characters.
    if (std::memcmp(got.bytes, want.bytes, 4) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(got.bytes[0]) << ", " << int(got.bytes[1]) << ", " << int(got.bytes[2]) << ", "
           << int(got.bytes[3]) << ") wanted (" << int(want.bytes[0]) << ", " << int(want.bytes[1]) << ", "
           << int(want.bytes[2]) << ", " << int(want.bytes[3]) << ")";
}

PxXyFloats Floats(float x, float y) {
    PxXyFloats p;
    p.x = x;
    p.y = y;
    return p;
}

}  // namespace

// ---- float depth ----

TEST(DepthFloatImage, ReadsInTheCanonicalForms) {
    // Each form is the depth times 255 or 65535, truncated, with the low bits kept: 0.5 gives
    // 127.5 -> 127 and 32767.5 -> 32767. Out of range it wraps: 1.5 gives 382 - 256 = 126, and
    // -0.5 gives -127, which is 129 as a byte.
    struct Case {
        float depth;
        PxRgbaBytes rgba;
        uint16_t wide;
    } cases[] = {
        {0.0f, {0, 0, 0, 0}, 0},
        {1.0f, {255, 255, 255, 255}, 65535},
        {0.5f, {127, 127, 127, 127}, 32767},
        {0.25f, {63, 63, 63, 63}, 16383},
        // No clamping: the low bits of the truncated product.
        {1.5f, {126, 126, 126, 126}, 32766},
        {-0.5f, {129, 129, 129, 129}, 32769},
        // Non-finite and huge depths (XOR by a zero colour stores them) read as 0, never undefined.
        {std::numeric_limits<float>::infinity(), {0, 0, 0, 0}, 0},
        {-std::numeric_limits<float>::infinity(), {0, 0, 0, 0}, 0},
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}, 0},
        {1e30f, {0, 0, 0, 0}, 0},
    };
    // Two pixels wide with the second one used, so a wrong x offset would show.
    auto image = MakeTyped<PxDepthFloat>(2, 1);
    for (const auto& c : cases) {
        PxDepthFloat d(c.depth);
        image->SetPixel(&d, 1, 0);
        PxRgbaBytes rgba;
        image->GetPixelRgbaBytes(&rgba, 1, 0);
        EXPECT_EQ(rgba, c.rgba) << c.depth;
        PxRgbBytes rgb;
        image->GetPixelRgbBytes(&rgb, 1, 0);
        EXPECT_EQ(rgb, PxRgbBytes(c.rgba.r, c.rgba.g, c.rgba.b)) << c.depth;
        PxAlphaByte b;
        image->GetPixelByte(&b, 1, 0);
        EXPECT_EQ(b.value, c.rgba.a) << c.depth;
        PxRgba64 w;
        image->GetPixelRgba64(&w, 1, 0);
        EXPECT_EQ(w, PxRgba64(c.wide, c.wide, c.wide, c.wide)) << c.depth;
    }
}

// A colour is stored as the mean of r, g and b over the channel maximum; alpha plays no part. (0,
// 128, 255) gives 383 / 765 = 0.50065, and white with alpha 0 still gives exactly 1.
TEST(DepthFloatImage, WritesThroughTheGreyLevel) {
    auto image = MakeTyped<PxDepthFloat>(1, 1);
    PxDepthFloat d;
    PxRgbaBytes rgba(0, 128, 255, 9);
    image->SetPixelRgbaBytes(&rgba, 0, 0);
    image->GetPixel(&d, 0, 0);
    EXPECT_FLOAT_EQ(d.depth, 0.50065362f);
    PxRgbaBytes white(255, 255, 255, 0);
    image->SetPixelRgbaBytes(&white, 0, 0);
    image->GetPixel(&d, 0, 0);
    EXPECT_EQ(d.depth, 1.0f);
    // The 16-bit path takes the same mean: 32768 / (3 x 65535) = 0.166669. Reading back truncates
    // 10922.67 to 10922 in 16 bits and 42.5 to 42 in a byte.
    PxRgba64 wide(32768, 0, 0, 65535);
    image->SetPixelRgba64(&wide, 0, 0);
    image->GetPixel(&d, 0, 0);
    EXPECT_FLOAT_EQ(d.depth, 0.16666920f);
    PxRgba64 back;
    image->GetPixelRgba64(&back, 0, 0);
    EXPECT_EQ(back.r, 10922);
    PxAlphaByte b;
    image->GetPixelByte(&b, 0, 0);
    EXPECT_EQ(b.value, 42);

    // Every byte must survive the trip through n / 255 and back. Reading truncates, so a product
    // landing just under n would come back as n - 1.
    for (int n = 0; n < 256; ++n) {
        PxAlphaByte in(static_cast<uint8_t>(n)), out;
        image->SetPixelByte(&in, 0, 0);
        image->GetPixelByte(&out, 0, 0);
        ASSERT_EQ(out.value, n);
    }
    // The loop ended on 255, so the pixel now holds full depth.
    image->GetPixel(&d, 0, 0);
    EXPECT_EQ(d.depth, 1.0f);
}

TEST(DepthFloatImage, NativeAccessCountsOutsideAndKeepsBitPatterns) {
    auto image = MakeTyped<PxDepthFloat>(3, 2);
    EXPECT_EQ(image->GetRowBytes(), 12);
    EXPECT_EQ(image->GetBufferSize(), 24u);

    // The counter is shared by all images and other tests may have raised it, so the checks
    // compare with its value here.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    PxDepthFloat d(0.7f);
    // A native read outside overwrites the 0.7 with 0 and is counted; the native write below is
    // counted too. The write in RGBA bytes after them is dropped without counting.
    image->GetPixel(&d, -1, 0);
    EXPECT_EQ(d.depth, 0.0f);
    image->SetPixel(&d, 3, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 2);
    PxRgbaBytes rgba;
    image->SetPixelRgbaBytes(&rgba, -1, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 2);

    PxDepthFloat one(1.0f);
    image->SetPixel(&one, 2, 1);
    uint32_t word = 0;
    // Pixel 2 starts at byte 8 of its row, at 4 bytes a pixel. 0x3F800000 is the IEEE bit pattern
    // of 1.0f, so the float is stored unscaled.
    std::memcpy(&word, image->Row(1) + 8, 4);
    EXPECT_EQ(word, 0x3F800000u);
    // Every channel index addresses the float itself.
    for (int16_t ch : {0, 1, 3, -2}) {
        float got = 0;
        image->GetChannel(&got, 2, 1, ch);
        EXPECT_EQ(got, 1.0f) << ch;
    }
    const float quarter = 0.25f;
    // Index 5 is past the single channel, yet the write lands on the depth as the reads above do.
    image->SetChannel(&quarter, 0, 0, 5);
    image->GetPixel(&d, 0, 0);
    EXPECT_EQ(d.depth, 0.25f);
}

TEST(DepthFloatImage, OverRuleXorMixAndAdd) {
    using T = VoPixelTraits<PxDepthFloat>;
    // The smaller depth wins, whichever side it comes from, as in a depth buffer where nearer
    // covers farther.
    struct Over {
        float dest, source, expected;
    } overs[] = {{0.7f, 0.3f, 0.3f}, {0.3f, 0.7f, 0.3f}, {0.5f, 0.5f, 0.5f}};
    for (const auto& o : overs) {
        PxDepthFloat d(o.dest);
        T::OverRule(d, PxDepthFloat(o.source));
        EXPECT_EQ(d.depth, o.expected);
        PxDepthFloat w(o.dest);
        T::BlendWithOpacity(w, PxDepthFloat(o.source), 0.01f);
        EXPECT_EQ(w.depth, o.expected) << "the weight plays no part";
    }
    // Comparisons with NaN are false, so the order of the comparison matters: a destination of NaN
    // has to give way to the source instead of sticking in the image.
    PxDepthFloat nan(std::numeric_limits<float>::quiet_NaN());
    T::OverRule(nan, PxDepthFloat(0.4f));
    EXPECT_EQ(nan.depth, 0.4f);

    // The drawing colour's depth divides the pixel.
    PxDepthFloat colour;
    // 32767 / 65535 is just under a half, so dividing 0.25 by it gives a little over 0.5:
    // 0.50000763.
    T::FromRgba64(colour, PxRgba64(32767, 32767, 32767, 65535));
    PxDepthFloat x(0.25f);
    T::Xor(x, colour);
    EXPECT_FLOAT_EQ(x.depth, 0.50000763f);
    PxDepthFloat zero;
    // A zero colour makes the division 0.25 / 0 = infinity and 0 / 0 = NaN. Both are stored as
    // they are; the conversions to bytes and 16 bits turn them into 0.
    T::FromRgba64(zero, PxRgba64(0, 0, 0, 0));
    PxDepthFloat inf(0.25f), undefined(0.0f);
    T::Xor(inf, zero);
    T::Xor(undefined, zero);
    EXPECT_TRUE(std::isinf(inf.depth));
    EXPECT_TRUE(std::isnan(undefined.depth));
    EXPECT_EQ(T::ToByte(inf), 0);
    EXPECT_EQ(T::ToRgba64(undefined), PxRgba64(0, 0, 0, 0));

    // 0.2 + (0.6 - 0.2) x 0.25 = 0.3.
    PxDepthFloat m(0.2f);
    T::Lerp(m, PxDepthFloat(0.6f), 0.25f);
    EXPECT_FLOAT_EQ(m.depth, 0.3f);
    // Invert goes through the byte form: 0.2 -> 0.8, 0.5 -> 128/255.
    for (auto [in, out] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.2f, 0.80000001f}, {0.5f, 0.50196081f}}) {
        // 0.2 reads as 51, inverts to 204 and is stored as 204 / 255 = 0.8. Truncation makes the
        // middle lopsided: 0.5 reads as 127 and comes back as 128 / 255.
        PxRgbaBytes c = T::ToRgbaBytes(PxDepthFloat(in));
        c = PxRgbaBytes(255 - c.r, 255 - c.g, 255 - c.b, c.a);
        PxDepthFloat p;
        T::FromRgbaBytes(p, c);
        EXPECT_FLOAT_EQ(p.depth, out) << in;
    }
    EXPECT_EQ(T::ZeroPixel().depth, 0.0f);
    EXPECT_EQ(T::OutsidePixel().depth, 0.0f);
}

// ---- fixed-point vectors ----

TEST(XyFixedPixel, EncodesAndDecodes) {
    // The whole part truncates toward zero and the rest times 127 truncates again: 1.5 gives 1 and
    // 63.5 -> 63, which decodes to 1 + 63/127. Between -1 and 0 the whole part is 0, so the sign
    // lives in the fraction byte alone. 130 does not fit a signed byte and wraps to -126.
    struct Case {
        float value;
        int8_t whole, part;
        float decoded;
    } cases[] = {
        {1.5f, 1, 63, 1.496063f},           {-0.5f, 0, -63, -0.496063f},
        {-1.25f, -1, -31, -1.2440945f},     {0.999f, 0, 126, 0.992126f},
        {-128.5f, -128, -63, -128.496063f}, {130.0f, -126, 0, -126.0f},  // wraps, nothing clamped
    };
    for (const auto& c : cases) {
        PxXyFixed p;
        p.FromFloats(c.value, c.value);
        EXPECT_TRUE(SameBytes(p, Fixed(c.whole, c.part, c.whole, c.part))) << c.value;
        float x, y;
        p.ToFloats(x, y);
        EXPECT_FLOAT_EQ(x, c.decoded) << c.value;
    }
    // Decoding and encoding again is not an identity. A float just below a step loses one, as (5,
    // 10) -> (5, 9), and mixed signs are normalised: (3, -3) is 2.976, which encodes as 2 and 124.
    struct Trip {
        int8_t whole, part, backWhole, backPart;
    } trips[] = {{0, 1, 0, 0}, {5, 10, 5, 9}, {1, 1, 1, 0}, {0, 63, 0, 63}, {1, 63, 1, 63}, {3, -3, 2, 124}};
    for (const auto& t : trips) {
        float x, y;
        Fixed(t.whole, t.part, 0, 0).ToFloats(x, y);
        PxXyFixed back;
        back.FromFloats(x, y);
        EXPECT_TRUE(SameBytes(back, Fixed(t.backWhole, t.backPart, 0, 0)));
    }
    float x, y;
    Fixed(3, -3, 0, 1).ToFloats(x, y);
    EXPECT_EQ(x, 2.976378f);
    EXPECT_EQ(y, 1.0f / 127.0f);
}

TEST(XyFixedPixel, DecodesWithOneRounding) {
    // whole + fraction x k is exact in double precision; the float is that sum rounded once.
    const double k = static_cast<double>(1.0f / 127.0f);
    // All 65536 pairs of whole and fraction are compared exactly. Rounding the product and then
    // the sum in float could miss by the last bit, which a tolerance would hide.
    for (int a = -128; a < 128; ++a)
        for (int b = -128; b < 128; ++b) {
            float x, y;
            Fixed(static_cast<int8_t>(a), static_cast<int8_t>(b), 0, 0).ToFloats(x, y);
            ASSERT_EQ(x, static_cast<float>(a + b * k)) << a << " " << b;
        }
}

TEST(XyFixedPixel, AddsMixesAndWidens) {
    // Starts from a default-constructed pixel, which has to be zero here. The mix works on decoded
    // values: half of 1.0 is 0.5, encoded as fraction 63, where mixing byte by byte would lose the
    // half.
    PxXyFixed mix;
    mix.Lerp(Fixed(1, 0, -1, 0), 0.5f);
    EXPECT_TRUE(SameBytes(mix, Fixed(0, 63, 0, -63)));
    // Over means addition for vectors, not replacement: the wholes give 2 and the fractions 126.
    PxXyFixed a = Fixed(1, 63, 0, 0);
    VoPixelTraits<PxXyFixed>::OverRule(a, Fixed(1, 63, 0, 0));
    EXPECT_TRUE(SameBytes(a, Fixed(2, 126, 0, 0)));
    // The sum 200 does not fit a signed byte and wraps to -56; nothing saturates.
    PxXyFixed w = Fixed(100, 0, 0, 0);
    w.Add(Fixed(100, 0, 0, 0));
    EXPECT_TRUE(SameBytes(w, Fixed(-56, 0, 0, 0)));

    // Each signed byte is multiplied by 257 and kept to 16 bits: -1 gives 65536 - 257 = 65279, and
    // -128 gives 32640.
    EXPECT_EQ(Fixed(1, 0, -1, -128).ToRgba64(), PxRgba64(257, 0, 65279, 32640));
    PxXyFixed back;
    // The way back takes the high byte, which is exact for 0 and 1 but one lower for negatives:
    // 65279 is 0xFEFF, so -1 returns as -2, and -128 wraps round to 127.
    back.FromRgba64(PxRgba64(257, 0, 65279, 32640));
    EXPECT_TRUE(SameBytes(back, Fixed(1, 0, -2, 127)));
    PxXyFixed zero = Fixed(9, 9, 9, 9);
    zero.FromRgba64(kRgba64ClearBlack);
    EXPECT_TRUE(SameBytes(zero, Fixed(0, 0, 0, 0)));
}

TEST(XyFixedImage, CanonicalFormsAreTheBytes) {
    auto image = MakeTyped<PxXyFixed>(3, 2);
    EXPECT_EQ(image->GetRowBytes(), 12);
    EXPECT_EQ(image->GetBufferSize(), 24u);
    const PxXyFixed p = Fixed(5, -3, 7, 9);
    image->SetPixel(&p, 1, 1);
    PxRgbaBytes rgba;
    image->GetPixelRgbaBytes(&rgba, 1, 1);
    // The signed bytes are reinterpreted, not scaled, so -3 reads as 253.
    EXPECT_EQ(rgba, PxRgbaBytes(5, 253, 7, 9));
    PxRgbBytes rgb;
    image->GetPixelRgbBytes(&rgb, 1, 1);
    EXPECT_EQ(rgb, PxRgbBytes(5, 253, 7));
    PxAlphaByte b;
    image->GetPixelByte(&b, 1, 1);
    EXPECT_EQ(b.value, 5);

    // The channel interface is 16 bits wide: the byte sign-widened, back as the low byte.
    for (auto [ch, want] : {std::pair<int16_t, int16_t>{1, -3}, {0, 5}, {3, 9}, {7, 5}}) {
        // An index past the four bytes falls back to the first one: channel 7 reads 5, the same as
        // channel 0.
        int16_t v = 0;
        image->GetChannel(&v, 1, 1, ch);
        EXPECT_EQ(v, want) << ch;
    }
    // The low byte 0x80 is stored as -128 and the high byte 0x01 is dropped.
    const int16_t wide = 0x0180;
    image->SetChannel(&wide, 1, 1, 2);
    PxXyFixed q;
    image->GetPixel(&q, 1, 1);
    EXPECT_TRUE(SameBytes(q, Fixed(5, -3, -128, 9)));

    // A single byte goes to both whole parts and the fractions become 0; 200 is -56 as a signed
    // byte.
    PxAlphaByte two(200);
    image->SetPixelByte(&two, 0, 0);
    image->GetPixel(&q, 0, 0);
    EXPECT_TRUE(SameBytes(q, Fixed(-56, 0, -56, 0)));
    PxRgbBytes in(1, 2, 3);
    image->SetPixelRgbBytes(&in, 0, 0);
    image->GetPixel(&q, 0, 0);
    EXPECT_TRUE(SameBytes(q, Fixed(1, 2, 3, 0)));

    const PxXyFixed words = Fixed(1, 2, 3, 4);
    image->SetPixel(&words, 2, 0);
    const uint8_t expected[] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(image->Row(0) + 8, expected, 4), 0);
    // Luminance is the decoded x component, 1 + 63/127, not a weighting of channels.
    EXPECT_FLOAT_EQ(VoPixelTraits<PxXyFixed>::Luminance(Fixed(1, 63, 0, 0)), 1.496063f);
}

// ---- float vectors ----

TEST(XyFloatsImage, CanonicalForms) {
    auto image = MakeTyped<PxXyFloats>(3, 2);
    EXPECT_EQ(image->GetRowBytes(), 24);
    EXPECT_EQ(image->GetBufferSize(), 48u);
    // Components truncate to integers and keep the low byte: 300.7 -> 300 -> 44, -1.5 -> -1 ->
    // 255. RGBA repeats x and y. The blue of RGB is the sum, added before truncating: 1.9 + 255.9
    // = 257.8 gives 1, where adding the bytes would give 0. The wide form is the integer times 257
    // in 16 bits, so 300 gives 77100 - 65536 = 11564. NaN and values beyond 32 bits read as 0.
    struct Read {
        float x, y;
        PxRgbaBytes rgba;
        PxRgbBytes rgb;
        uint8_t byte;
        PxRgba64 wide;
    } reads[] = {
        {300.7f, -1.5f, {44, 255, 44, 255}, {44, 255, 43}, 44, {11564, 65279, 11564, 65279}},
        {200.0f, 100.0f, {200, 100, 200, 100}, {200, 100, 44}, 200, {51400, 25700, 51400, 25700}},
        {12.9f, 200.0f, {12, 200, 12, 200}, {12, 200, 212}, 12, {3084, 51400, 3084, 51400}},
        {1.9f, 255.9f, {1, 255, 1, 255}, {1, 255, 1}, 1, {257, 65535, 257, 65535}},
        {std::numeric_limits<float>::quiet_NaN(), 3e9f, {0, 0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0, 0}},
    };
    for (const auto& r : reads) {
        const PxXyFloats p = Floats(r.x, r.y);
        image->SetPixel(&p, 2, 1);
        PxRgbaBytes rgba;
        image->GetPixelRgbaBytes(&rgba, 2, 1);
        EXPECT_EQ(rgba, r.rgba) << r.x;
        PxRgbBytes rgb;
        image->GetPixelRgbBytes(&rgb, 2, 1);
        EXPECT_EQ(rgb, r.rgb) << r.x;
        PxAlphaByte b;
        image->GetPixelByte(&b, 2, 1);
        EXPECT_EQ(b.value, r.byte) << r.x;
        PxRgba64 w;
        image->GetPixelRgba64(&w, 2, 1);
        EXPECT_EQ(w, r.wide) << r.x;
    }

    PxXyFloats got;
    // Each component is the high byte of its channel, 0x12 = 18 and 0x56 = 86; blue and alpha are
    // ignored.
    PxRgba64 w(0x1234, 0x5678, 0x9ABC, 0xFFFF);
    image->SetPixelRgba64(&w, 0, 0);
    image->GetPixel(&got, 0, 0);
    EXPECT_EQ(got.x, 18.0f);
    EXPECT_EQ(got.y, 86.0f);
    PxRgbaBytes rgba(10, 20, 30, 40);
    image->SetPixelRgbaBytes(&rgba, 0, 0);
    image->GetPixel(&got, 0, 0);
    EXPECT_EQ(got.x, 10.0f);
    EXPECT_EQ(got.y, 20.0f);
    PxAlphaByte seven(7);
    image->SetPixelByte(&seven, 0, 0);
    image->GetPixel(&got, 0, 0);
    EXPECT_EQ(got.x, 7.0f);
    EXPECT_EQ(got.y, 7.0f);

    // Through 16-bit RGBA and back.
    struct Trip {
        // Whole numbers from 0 to 255 survive, others do not: 300 becomes 11564 = 0x2D2C, whose
        // high byte is 45 and not 44, and -1 becomes 0xFEFF, which returns as 254.
        float x, y, backX, backY;
    } trips[] = {{300.7f, 12.0f, 45.0f, 12.0f}, {-1.5f, 3.0f, 254.0f, 3.0f}, {17.0f, 200.0f, 17.0f, 200.0f}};
    for (const auto& t : trips) {
        const PxXyFloats p = Floats(t.x, t.y);
        image->SetPixel(&p, 1, 0);
        PxRgba64 c;
        image->GetPixelRgba64(&c, 1, 0);
        image->SetPixelRgba64(&c, 1, 0);
        image->GetPixel(&got, 1, 0);
        EXPECT_EQ(got.x, t.backX);
        EXPECT_EQ(got.y, t.backY);
    }

    const PxXyFloats xy = Floats(1.5f, -2.5f);
    image->SetPixel(&xy, 0, 1);
    for (auto [ch, want] : {std::pair<int16_t, float>{1, -2.5f}, {0, 1.5f}, {2, 1.5f}, {3, 1.5f}}) {
        // Index 1 reads y; the other indices tried, even those past the two channels, read x.
        float v = 0;
        image->GetChannel(&v, 0, 1, ch);
        EXPECT_EQ(v, want) << ch;
    }

    // As with depth, a native write outside is counted and one in RGBA bytes is not.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    image->SetPixel(&xy, 3, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 1);
    image->SetPixelRgbaBytes(&rgba, 3, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 1);
}

TEST(XyFloatsImage, DrawingAndCompositeRules) {
    using T = VoPixelTraits<PxXyFloats>;
    PxXyFloats p = Floats(5, 5);
    PxXyFloats v;
    // The drawing colour decodes to the vector (1, 2) from its high bytes. Xor subtracts it, so
    // drawing twice goes (5, 5) -> (4, 3) -> (3, 1) and does not restore the pixel as a bitwise
    // XOR would.
    T::FromRgba64(v, PxRgba64(1 << 8, 2 << 8, 0, 0));
    T::Xor(p, v);
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.y, 3.0f);
    T::Xor(p, v);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 1.0f);

    PxXyFloats d = Floats(1, 2);
    T::OverRule(d, Floats(3, 4));
    EXPECT_EQ(d.x, 4.0f);
    EXPECT_EQ(d.y, 6.0f);
    // A masked composite adds the converted source whatever its weighted alpha.
    PxXyFloats m = Floats(1, 2);
    // The source decodes to (3, 4) and is added in full although its alpha is 0, so callers cannot
    // use a zero weight to leave a vector untouched.
    T::MaskComposite(m, PxRgba64(3 * 257, 4 * 257, 3 * 257, 0));
    EXPECT_EQ(m.x, 4.0f);
    EXPECT_EQ(m.y, 6.0f);
    PxXyFloats s = Floats(0, 0);
    // Weight 0.25 of (4, 8) on a zero pixel gives (1, 2); the interpolation below gives the same
    // from zero.
    T::BlendWithOpacity(s, Floats(4, 8), 0.25f);
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.y, 2.0f);
    PxXyFloats l = Floats(0, 0);
    T::Lerp(l, Floats(4, 8), 0.25f);
    EXPECT_EQ(l.x, 1.0f);
    EXPECT_EQ(l.y, 2.0f);

    // Invert through the RGBA-byte form.
    PxRgbaBytes c = T::ToRgbaBytes(Floats(300.7f, -1.5f));
    c = PxRgbaBytes(255 - c.r, 255 - c.g, 255 - c.b, c.a);
    PxXyFloats inv;
    T::FromRgbaBytes(inv, c);
    EXPECT_EQ(inv.x, 211.0f);
    EXPECT_EQ(inv.y, 0.0f);
}

TEST(XyFloatsImage, SamplesAndSplats) {
    auto image = MakeTyped<PxXyFloats>(2, 2);
    // Each pixel holds twice its own coordinates, so the sample midway between the four must be
    // exactly (1, 1). Whole coordinates fall on the pixels themselves.
    const PxXyFloats px[4] = {Floats(0, 0), Floats(2, 0), Floats(0, 2), Floats(2, 2)};
    for (int i = 0; i < 4; ++i)
        image->SetPixel(&px[i], i % 2, i / 2);
    PxXyFloats mid;
    image->SampleBilinearNative(&mid, 0.5f, 0.5f);
    EXPECT_EQ(mid.x, 1.0f);
    EXPECT_EQ(mid.y, 1.0f);
    float lum = 0;
    image->SampleBilinearLuminance(&lum, 0.5f, 0.5f);
    EXPECT_EQ(lum, 1.0f) << "x itself, unscaled";
    // Starts at ones to show that a sample outside overwrites the result with zeros. x = 2.0 is
    // already outside a width of 2, and sampling there is not counted.
    PxRgbaBytes outside(1, 1, 1, 1);
    const uint32_t before = VoImage::GetOutOfRangeCount();
    image->SampleBilinearRgbaBytes(&outside, 2.0f, 0.0f);
    EXPECT_EQ(outside, PxRgbaBytes(0, 0, 0, 0));
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before);

    auto splat = MakeTyped<PxXyFloats>(3, 2);
    const PxXyFloats v = Floats(10, 20);
    // The value is shared out by distance: x = 0.25 gives three quarters to pixel 0 and one
    // quarter to pixel 1. y is whole, so row 1 gets nothing.
    splat->Splat(&v, 0.25f, 0.0f);
    PxXyFloats p;
    splat->GetPixel(&p, 0, 0);
    EXPECT_EQ(p.x, 7.5f);
    EXPECT_EQ(p.y, 15.0f);
    splat->GetPixel(&p, 1, 0);
    EXPECT_EQ(p.x, 2.5f);
    EXPECT_EQ(p.y, 5.0f);
    splat->GetPixel(&p, 0, 1);
    EXPECT_EQ(p.x, 0.0f);
}

// ---- all three ----

TEST(WorkImageKinds, ConstantsRegistrationAndCallerBuffers) {
    // Creating by name below relies on the registrations being in place; the check keeps them from
    // being run again when another test in the same program already did so.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // A null buffer lets the image allocate its own pixels. Bits per pixel cannot be derived from
    // the other columns: the fixed kind reports four channels of 16 bits, the width of its channel
    // interface, but stores 32 bits a pixel.
    struct Kind {
        VoImage* (*make)(uint8_t* buffer);
        const char* name;
        int32_t bpp, bytes, bitsPerChannel, channels;
    } kinds[] = {
        {[](uint8_t* b) -> VoImage* { return new VoTypedImageDepthFloat(3, 2, 0, b); }, "VoImageDepthFloat",
         32, 4, 32, 1},
        {[](uint8_t* b) -> VoImage* { return new VoTypedImageXyFixed(3, 2, 0, b); }, "VoImageXyFixed", 32, 4,
         16, 4},
        {[](uint8_t* b) -> VoImage* { return new VoTypedImageXyFloats(3, 2, 0, b); }, "VoImageXyFloats", 64,
         8, 32, 2},
    };
    // Both vector kinds share one tag, so the tag alone does not tell fixed point from floats; the
    // class name does.
    const VoID depthTag = FourCC("DepF"), vectorTag = FourCC("XYfi");
    for (const auto& k : kinds) {
        VoSmartPtr<VoImage> image(k.make(nullptr));
        EXPECT_EQ(image->GetStreamClassName(), k.name);
        EXPECT_EQ(image->GetBitsPerPixel(), k.bpp);
        EXPECT_EQ(image->GetBytesPerPixel(), k.bytes);
        EXPECT_EQ(image->GetBitsPerChannel(), k.bitsPerChannel);
        EXPECT_EQ(image->GetChannelCount(), k.channels);
        const VoID tag = k.bpp == 32 && k.channels == 1 ? depthTag : vectorTag;
        EXPECT_EQ(image->GetPixelTag(), tag) << k.name;
        EXPECT_EQ(image->GetCanonicalTag(), tag) << k.name;
        EXPECT_FALSE(image->HasAlpha());
        EXPECT_FALSE(image->NeedsClearing());

        // Goes through the registry by stream name, as opposed to the constructor above, so a kind
        // missing from it or registered under another name fails here.
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(k.name));
        ASSERT_TRUE(made) << k.name;
        auto* fresh = dynamic_cast<VoImage*>(made.Get());
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->GetStreamClassName(), k.name);
        EXPECT_EQ(fresh->GetBounds(), VoRect(0, 0, 0, 0));
        VoSmartPtr<VoStreamable> again(image->NewOfSameClass());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->ClassName(), k.name);

        // A caller's buffer is used as it is and left alone when the image goes.
        std::vector<uint8_t> buffer(static_cast<size_t>(k.bytes) * 6, 0xA5);
        {
            // The inner scope destroys the image before the buffer is checked. Had the image freed
            // the memory, the vector would free it a second time.
            VoSmartPtr<VoImage> wrapped(k.make(buffer.data()));
            PxAlphaByte one(1);
            wrapped->SetPixelByte(&one, 0, 0);
        }
        // Writing 1 changes the first byte in each kind: the fixed pixel starts with 1, and on a
        // little-endian machine the floats 1/255 and 1.0 start with 0x81 and 0x00. The untouched
        // last byte shows that wrapping does not clear the buffer.
        EXPECT_NE(buffer[0], 0xA5) << k.name;
        EXPECT_EQ(buffer.back(), 0xA5) << k.name;
    }
}
