// Pixel value operations: conversions, composites and mixes, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "image/pixels/PxAlphaByte.h"
#include "image/pixels/PxDepthFloat.h"
#include "image/pixels/PxFloatTriple.h"
#include "image/pixels/PxGrayABytes.h"
#include "image/pixels/PxGrayBit.h"
#include "image/pixels/PxGrayByte.h"
#include "image/pixels/PxHsba.h"
#include "image/pixels/PxHsla.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/PxRgb48.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"
#include "image/pixels/PxXyFixed.h"
#include "image/pixels/PxXyFloats.h"

// The checks run in the compiler, so a changed constant stops the build instead of failing a run.
// The three opaque greys are fractions of 65535 cut down: 49151.25 gives 49151 and 16383.75 gives
// 16383. The clear grey is 128 x 257 = 32896 instead.
TEST(PixelConstants, HaveTheirValuesAtCompileTime) {
    static_assert(kRgba64Gray50 == PxRgba64(32767, 32767, 32767, 65535));
    static_assert(kRgba64Gray75 == PxRgba64(49151, 49151, 49151, 65535));
    static_assert(kRgba64Gray25 == PxRgba64(16383, 16383, 16383, 65535));
    static_assert(kRgba64ClearWhite == PxRgba64(65535, 65535, 65535, 0));
    static_assert(kRgba64ClearBlack == PxRgba64(0, 0, 0, 0));
    static_assert(kRgba64Black == PxRgba64(0, 0, 0, 65535));
    static_assert(kRgba64ClearGray == PxRgba64(32896, 32896, 32896, 0));
}

TEST(PixelConversions, WidenBy257NarrowByShift) {
    // Multiplying by 257 repeats the byte in both halves of the word, so 255 reaches 65535 exactly
    // and a later shift by 8 gives the same byte back.
    EXPECT_EQ(PxRgbaBytes(0, 128, 255, 7).ToRgba64(), PxRgba64(0, 32896, 65535, 1799));
    PxRgbaBytes b;
    // The low byte is dropped without rounding: 0x12FF becomes 0x12, where rounding would give
    // 0x13.
    b.FromRgba64(PxRgba64(0x12FF, 0x3400, 0xFFFF, 0x0180));
    EXPECT_EQ(b, PxRgbaBytes(0x12, 0x34, 0xFF, 0x01));
    EXPECT_EQ(PxRgbBytes(1, 2, 3).ToRgba64(), PxRgba64(257, 514, 771, 65535));
    EXPECT_EQ(PxRgb48(1, 2, 3).ToRgba64(), PxRgba64(1, 2, 3, 65535));
    // An alpha byte has two readings: widened it is white with that alpha, while as RGB bytes the
    // value itself fills the three colour channels.
    EXPECT_EQ(PxAlphaByte(100).ToRgba64(), PxRgba64(65535, 65535, 65535, 25700));
    EXPECT_EQ(PxAlphaByte(100).ToRgbBytes(), PxRgbBytes(100, 100, 100));
    PxAlphaByte a;
    a.FromRgbBytes(PxRgbBytes(10, 20, 31));
    EXPECT_EQ(a.value, 20);
    PxRgbaBytes w;
    w.FromAlphaByte(9);
    EXPECT_EQ(w, PxRgbaBytes(255, 255, 255, 9));
    PxRgbaBytes o;
    o.FromRgbBytes(PxRgbBytes(1, 2, 3));
    EXPECT_EQ(o, PxRgbaBytes(1, 2, 3, 255));
}

TEST(PixelConversions, Rgba64ToBytesAndPackedArgb) {
    PxRgbaBytes b;
    PxRgba64(0xABFF, 0x0100, 0x00FF, 0x8000).ToRgbaBytes(b);
    EXPECT_EQ(b, PxRgbaBytes(0xAB, 0x01, 0x00, 0x80));
    static_assert(MakeArgb32(0x12, 0x34, 0x56, 0x78) == 0x78123456u);
    // The packed word lies in memory as a PxRgbaBytes does: blue, green, red, alpha.
    const uint32_t packed = MakeArgb32(0x12, 0x34, 0x56, 0x78);
    PxRgbaBytes bytes;
    // The copy below takes the record's size as its length, so the sizes have to agree or it would
    // read past the word or leave part of it out.
    static_assert(sizeof(bytes) == sizeof(packed));
    std::memcpy(&bytes, &packed, sizeof(bytes));
    EXPECT_EQ(bytes, PxRgbaBytes(0x12, 0x34, 0x56, 0x78));
}

TEST(PixelConversions, GreyTypes) {
    EXPECT_EQ(PxGrayByte(10).ToRgba64(), PxRgba64(2570, 2570, 2570, 65535));
    PxGrayByte g;
    // One full channel of three gives 65535 / 3 = 21845, and its high byte is 85. The channels
    // count equally; weights by brightness would give another value.
    g.FromRgba64(PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(g.grey, 85);
    g.FromRgba64(PxRgba64(65535, 65535, 65535, 65535));
    EXPECT_EQ(g.grey, 255);
    // Opaque grey-alpha widens its alpha by 256 and comes back unchanged.
    PxRgba64 c = PxGrayABytes(255, 255).ToRgba64();
    EXPECT_EQ(c, PxRgba64(65535, 65535, 65535, 65280));
    PxGrayABytes ga;
    ga.FromRgba64(c);
    EXPECT_EQ(ga, PxGrayABytes(255, 255));
    EXPECT_EQ(PxGrayABytes(), PxGrayABytes(255, 0));
}

TEST(PixelConversions, GrayBitThresholdKeepsOtherBits) {
    // The limit lies at half of the full sum, not at a truncated mean: the first two cases sum to
    // 98302 and 98303, both of which divide by 3 to 32767, yet only the second sets the bit. The
    // third case shows that alpha does not count.
    struct Case {
        PxRgba64 c;
        bool set;
    } cases[] = {
        {{32767, 32767, 32768, 0}, false}, {{32767, 32768, 32768, 0}, true}, {{0, 0, 0, 65535}, false}};
    for (const auto& k : cases) {
        PxGrayBit p;
        // 0xA0 has bit 0 clear and two higher bits set, so a conversion that stored a whole byte
        // would be caught by the 0xFE mask.
        p.bits = 0xA0;
        p.FromRgba64(k.c);
        EXPECT_EQ(p.IsSet(), k.set);
        EXPECT_EQ(p.bits & 0xFE, 0xA0);
    }
    EXPECT_EQ(PxGrayBit(true).ToRgba64(), PxRgba64(65535, 65535, 65535, 65535));
    // A clear bit is transparent black, not opaque black, so the bit carries alpha as well as
    // colour.
    EXPECT_EQ(PxGrayBit(false).ToRgba64(), PxRgba64(0, 0, 0, 0));
}

TEST(PixelConversions, DepthFloat) {
    // 0.5 x 65535 = 32767.5 is cut to 32767, and alpha gets the depth too.
    EXPECT_EQ(PxDepthFloat(0.5f).ToRgba64(), PxRgba64(32767, 32767, 32767, 32767));
    EXPECT_EQ(PxDepthFloat(1.0f).ToRgba64(), PxRgba64(65535, 65535, 65535, 65535));
    // Non-finite depths convert to a defined value instead of undefined behaviour.
    EXPECT_EQ(PxDepthFloat(std::numeric_limits<float>::quiet_NaN()).ToRgba64(), PxRgba64(0, 0, 0, 0));
    PxDepthFloat d;
    d.FromRgba64(PxRgba64(65535, 65535, 65535, 0));
    EXPECT_FLOAT_EQ(d.depth, 1.0f);
}

TEST(PixelChannels, IndexMaps) {
    PxRgbBytes rgb(1, 2, 3);
    EXPECT_EQ(*rgb.ChannelPtr(3), 1);
    EXPECT_EQ(*rgb.ChannelPtr(2), 3);
    PxRgb48 w(10, 20, 30);
    EXPECT_EQ(*w.ChannelPtr(3), 10);
    PxGrayABytes ga(7, 9);
    EXPECT_EQ(*ga.ChannelPtr(1), 9);
    // Index 1 is alpha; 2 is already past the two channels and falls back to grey.
    EXPECT_EQ(*ga.ChannelPtr(2), 7);
    PxRgbaBytes rgba(1, 2, 3, 4);
    EXPECT_EQ(*rgba.ChannelPtr(3), 4);
    // An index outside the record answers with the first channel rather than a pointer past the
    // end, as 7 and 5 do below.
    EXPECT_EQ(*rgba.ChannelPtr(-1), 1);
    PxRgba64 c(1, 2, 3, 4);
    EXPECT_EQ(*c.ChannelPtr(7), 1);
    PxFloatTriple t{{1.0f, 2.0f, 3.0f}};
    EXPECT_EQ(*t.ChannelPtr(2), 3.0f);
    EXPECT_EQ(*t.ChannelPtr(5), 1.0f);
}

TEST(PixelComposite, ByteBlendOverSaturatesAlphaOpacityFormDoesNot) {
    PxRgbaBytes over(10, 20, 30, 0);
    over.BlendOver(PxRgbaBytes(100, 150, 200, 128));
    EXPECT_EQ(over, PxRgbaBytes(100, 150, 200, 128));

    // Alphas are added and capped, 200 + 128 giving 255, so the old colour weighs 255 - 128 = 127.
    PxRgbaBytes d(0, 0, 0, 200);
    d.BlendOver(PxRgbaBytes(255, 255, 255, 128));
    EXPECT_EQ(d.a, 255);
    // (255 x 128 + 0 x 127 + 127) / 255
    EXPECT_EQ(d.r, (255 * 128 + 127) / 255);

    // This form joins the coverages: 55 x 128 / 255 is 27, so alpha becomes 227. Red is (32640 +
    // 113) / 227 = 144, where 113 is half of the divisor, added for rounding.
    PxRgbaBytes e(0, 0, 0, 200);
    e.BlendOverWithOpacity(PxRgbaBytes(255, 255, 255, 128), 1.0f);
    EXPECT_EQ(e.a, 200 + (55 * 128) / 255);
    EXPECT_EQ(e.r, (255 * 128 + 113) / 227);

    PxRgbaBytes f(1, 2, 3, 4);
    f.BlendOver(PxRgbaBytes(9, 8, 7, 255));
    EXPECT_EQ(f, PxRgbaBytes(9, 8, 7, 255));
    PxRgbaBytes g(1, 2, 3, 4);
    // 255 x 0.003 is 0.765, cut to a source alpha of 0, so even an opaque source changes nothing.
    g.BlendOverWithOpacity(PxRgbaBytes(9, 8, 7, 255), 0.003f);
    EXPECT_EQ(g, PxRgbaBytes(1, 2, 3, 4));
    g.BlendOver(PxRgbaBytes(9, 8, 7, 0));
    EXPECT_EQ(g, PxRgbaBytes(1, 2, 3, 4));
}

// The blends divide by the new alpha through a reciprocal table; it must agree with the division for
// every dividend a blend can form (below 256 x 255 + 128) and every alpha.
TEST(PixelComposite, ReciprocalDivisionIsExactForEveryByteBlendDividend) {
    // Mismatches are counted and checked once at the end, since a test macro for each of over 16
    // million pairs would be slow.
    uint32_t wrong = 0;
    for (uint32_t d = 1; d < 256; ++d)
        for (uint32_t x = 0; x < 65536; ++x)
            wrong += PxDivideByByte(x, d) != x / d;
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(PxDivideByByte(65535, 1), 65535u);
    EXPECT_EQ(PxDivideByByte(65535, 255), 257u);
    EXPECT_EQ(PxDivideByByte(32766, 255), 128u);
    // 254 x 129 = 32766, so this dividend lies just one above a multiple, where a slightly low
    // reciprocal could answer 253.
    EXPECT_EQ(PxDivideByByte(32767, 129), 254u);
    // 200 over 50 with alpha 77 into 200: (200 x 77 + 50 x 123 + 100) / 200 = 108
    EXPECT_EQ(PxBlendChannel(200, 50, 77, 200), 108);
}

TEST(PixelComposite, OpacityOutsideUnitOrNaNIsClamped) {
    // NaN is neither below 0 nor above 1, so it slips through a plain pair of bounds checks; it
    // has to end at 0 like a negative opacity.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -3.0f};
    for (float o : bad) {
        PxRgbaBytes d(1, 2, 3, 4);
        d.BlendOverWithOpacity(PxRgbaBytes(9, 8, 7, 200), o);
        EXPECT_EQ(d, PxRgbaBytes(1, 2, 3, 4));
        PxRgba64 w(1, 2, 3, 4);
        w.BlendOverWithOpacity(PxRgba64(9, 8, 7, 200), o);
        EXPECT_EQ(w, PxRgba64(1, 2, 3, 4));
    }
    PxRgbaBytes d(1, 2, 3, 4);
    d.BlendOverWithOpacity(PxRgbaBytes(9, 8, 7, 255), 7.0f);
    EXPECT_EQ(d, PxRgbaBytes(9, 8, 7, 255));
}

TEST(PixelComposite, GreyAlphaMatchesRgba) {
    PxGrayABytes d(0, 200);
    d.BlendOver(PxGrayABytes(255, 128));
    EXPECT_EQ(d, PxGrayABytes((255 * 128 + 127) / 255, 255));
    PxGrayABytes e(0, 200);
    e.BlendOverWithOpacity(PxGrayABytes(255, 128), 1.0f);
    EXPECT_EQ(e, PxGrayABytes((255 * 128 + 113) / 227, 227));
}

TEST(PixelComposite, Rgba64HasNoRoundingAndNoOpaqueShortcut) {
    PxRgba64 d(0, 0, 0, 0);
    d.BlendOver(PxRgba64(1000, 2000, 3000, 65535));
    EXPECT_EQ(d, PxRgba64(1000, 2000, 3000, 65535));
    PxRgba64 e(65535, 0, 0, 65535);
    e.BlendOver(PxRgba64(0, 65535, 0, 32768));
    // na = 65535; r = 65535 x 32767 / 65535
    EXPECT_EQ(e, PxRgba64(32767, 32768, 0, 65535));
    // The weight is 65535 x 0.5 cut to 32767, which becomes green; red keeps the rest, 65535 -
    // 32767 = 32768.
    PxRgba64 f(65535, 0, 0, 65535);
    f.BlendOverWithOpacity(PxRgba64(0, 65535, 0, 65535), 0.5f);
    EXPECT_EQ(f, PxRgba64(32768, 32767, 0, 65535));
}

TEST(PixelMix, LerpWeightsAndRounding) {
    PxRgbaBytes a(0, 0, 0, 0);
    a.Lerp(PxRgbaBytes(255, 255, 255, 255), 0.5f);
    EXPECT_EQ(a, PxRgbaBytes(127, 127, 127, 127));
    PxRgbBytes b(0, 0, 0);
    b.Lerp(PxRgbBytes(255, 255, 255), 0.5f);
    EXPECT_EQ(b, PxRgbBytes(127, 127, 127));
    PxGrayByte g(0);
    g.Lerp(PxGrayByte(255), 0.5f);
    EXPECT_EQ(g.grey, 127);
    g.Lerp(PxGrayByte(200), 1.0f);
    EXPECT_EQ(g.grey, 200);
    PxGrayABytes ga(0, 255);
    ga.Lerp(PxGrayABytes(255, 0), 0.5f);
    EXPECT_EQ(ga, PxGrayABytes(127, 127));
    // No rounding term for the single-byte records: 1 toward 2 at t = 0.5 stays 1.
    PxAlphaByte al(1);
    al.Lerp(PxAlphaByte(2), 0.5f);
    EXPECT_EQ(al.value, 1);

    // t = 0 is not quite an identity for 16-bit channels: 65535 comes back as 65534, while small
    // values such as 100 and 5 stay. t = 1 does reach the target exactly.
    PxRgba64 w(65535, 0, 100, 5);
    w.Lerp(PxRgba64(0, 65535, 100, 6), 0.0f);
    EXPECT_EQ(w, PxRgba64(65534, 0, 100, 5));
    PxRgba64 x(65535, 0, 100, 5);
    x.Lerp(PxRgba64(0, 65535, 7, 6), 1.0f);
    EXPECT_EQ(x, PxRgba64(0, 65535, 7, 6));
    PxRgb48 y(65535, 0, 3);
    y.Lerp(PxRgb48(0, 65535, 3), 0.0f);
    EXPECT_EQ(y, PxRgb48(65534, 0, 3));
    y.Lerp(PxRgb48(1, 2, 3), 1.0f);
    EXPECT_EQ(y, PxRgb48(1, 2, 3));
}

TEST(PixelMix, DrawingBlendsWithoutAlpha) {
    PxRgbBytes a(0, 255, 100);
    a.BlendWithOpacity(PxRgbBytes(255, 0, 100), 0.5f);
    // w = 127: (255 x 127 + 127) / 255 = 127; (255 x 128 + 127) / 255 = 128
    EXPECT_EQ(a, PxRgbBytes(127, 128, 100));
    // Each channel is cut on its own: 16383.75 to 16383 and 49151.25 to 49151, so the two add up
    // to 65534 rather than 65535.
    PxRgb48 b(0, 65535, 10);
    b.BlendWithOpacity(PxRgb48(65535, 0, 10), 0.25f);
    EXPECT_EQ(b, PxRgb48(16383, 49151, 10));
    PxRgb48 c(1, 65535, 10);
    c.BlendHalf(PxRgb48(2, 0, 11));
    EXPECT_EQ(c, PxRgb48(1, 32767, 10));
}

TEST(PixelHelpers, HslConversions) {
    // Hue is in whole degrees, the other two in whole percent: 128 of 255 is 50.2, hence 50.
    // Magenta sits 60 degrees before red, so its hue has to wrap from -60 to 300.
    struct Case {
        PxRgbaBytes rgb;
        int hue, sat, light;
    } cases[] = {{{255, 0, 0, 9}, 0, 100, 50},
                 {{128, 128, 128, 9}, 0, 0, 50},
                 {{0, 255, 0, 9}, 120, 100, 50},
                 {{0, 0, 255, 9}, 240, 100, 50},
                 {{255, 0, 255, 9}, 300, 100, 50}};
    for (const auto& k : cases) {
        PxHsla h;
        h.FromRgbaBytes(k.rgb);
        EXPECT_EQ(h.hue, k.hue);
        EXPECT_EQ(h.saturation, k.sat);
        EXPECT_EQ(h.lightness, k.light);
        EXPECT_EQ(h.alpha, 9);
    }
    PxHsla green{120, 100, 50, 77};
    PxRgbaBytes out;
    green.ToRgbaBytes(out);
    EXPECT_EQ(out, PxRgbaBytes(0, 255, 0, 77));
    PxHsla black{200, 100, 0, 5};
    black.ToRgbaBytes(out);
    EXPECT_EQ(out, PxRgbaBytes(0, 0, 0, 5));
    // A hue beyond the sectors leaves the colour bytes alone.
    PxRgbaBytes keep(1, 2, 3, 4);
    PxHsla odd{-70, 100, 50, 8};
    odd.ToRgbaBytes(keep);
    EXPECT_EQ(keep, PxRgbaBytes(1, 2, 3, 8));
}

TEST(PixelHelpers, HsbConversions) {
    PxHsba h;
    h.FromRgbaBytes(PxRgbaBytes(255, 128, 0, 3));
    EXPECT_EQ(h.hue, 40);
    EXPECT_EQ(h.saturation, 100);
    EXPECT_EQ(h.brightness, 100);
    // Black has a largest channel of 0, which saturation cannot be divided by; brightness must
    // still come out as 0.
    h.FromRgbaBytes(PxRgbaBytes(0, 0, 0, 3));
    EXPECT_EQ(h.brightness, 0);
    PxHsba grey{0, 0, 50, 6};
    PxRgbaBytes out;
    grey.ToRgbaBytes(out);
    EXPECT_EQ(out, PxRgbaBytes(127, 127, 127, 6));
}

// The colour conversions divide by up to 1023 through the same table: exact for every numerator below
// 2^22, checked below 2^16 throughout and around every multiple of the divisor up to the top.
TEST(PixelHelpers, QuotientsByMultiplyAreExact) {
    uint32_t wrong = 0;
    for (int32_t d = 1; d < 1024; ++d) {
        for (int32_t n = 0; n < (1 << 16); ++n)
            wrong += PxQuotient(n, d) != n / d;
        // A quotient steps up only at a multiple of d, so k - 1 and k are where a reciprocal that
        // is a little too large or too small shows first.
        for (int32_t k = d; k < (1 << 22); k += d)
            wrong += (PxQuotient(k - 1, d) != (k - 1) / d) + (PxQuotient(k, d) != k / d);
        wrong += PxQuotient((1 << 22) - 1, d) != ((1 << 22) - 1) / d;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(PxQuotient(30600, 510), 60);
    EXPECT_EQ(PxQuotient(15299, 61), 250);
    // Beyond the table the plain division answers, toward zero.
    EXPECT_EQ(PxQuotient(-7, 2), -3);
    EXPECT_EQ(PxQuotient(7, -2), -3);
    EXPECT_EQ(PxQuotient(1 << 23, 3), 2796202);
    EXPECT_EQ(PxQuotient(5000, 1024), 4);
}

TEST(PixelHelpers, VectorFields) {
    PxXyFixed f;
    f.FromFloats(-1.5f, 2.25f);
    // The whole part and the fraction are separate signed bytes, the fraction in 127ths cut toward
    // zero: -0.5 x 127 = -63.5 gives -63, and reading back gives -1 - 63 / 127 = -1.496.
    EXPECT_EQ(f.bytes[0], -1);
    EXPECT_EQ(f.bytes[1], -63);
    float x, y;
    f.ToFloats(x, y);
    EXPECT_NEAR(x, -1.496f, 0.001f);
    EXPECT_NEAR(y, 2.25f, 0.01f);
    // -1 x 257 = -257 wraps to 65279 in an unsigned 16-bit channel.
    const PxXyFixed fixed{{-1, 0, 2, 0}};
    EXPECT_EQ(fixed.ToRgba64(), PxRgba64(65279, 0, 514, 0));

    // 3.7 loses its fraction and becomes 3 x 257 = 771. Red and blue hold x, green and alpha y, so
    // only whole numbers can survive the round trip.
    PxXyFloats v{3.7f, -1.0f};
    PxRgba64 c = v.ToRgba64();
    EXPECT_EQ(c, PxRgba64(771, 65279, 771, 65279));
    // A round trip keeps both components (y travels in green).
    PxXyFloats back;
    back.FromRgba64(PxXyFloats{3.0f, 5.0f}.ToRgba64());
    EXPECT_EQ(back.x, 3.0f);
    EXPECT_EQ(back.y, 5.0f);
    PxXyFloats a{1, 2};
    a.AddScaled(PxXyFloats{2, 4}, 0.5f);
    EXPECT_EQ(a.x, 2.0f);
    EXPECT_EQ(a.y, 4.0f);
}
