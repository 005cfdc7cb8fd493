// The CMYK pixel types, their ink tables, the three CMYK image kinds and the image factory by depth.
#include <gtest/gtest.h>

#include <cstring>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "image/cmyk/CmykInkTables.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/kinds/VoTypedImageCmyk64.h"
#include "image/kinds/VoTypedImageCmykBytes.h"
#include "image/kinds/VoTypedImageCmykaBytes.h"
#include "platform/VoSmartPtr.h"

namespace {

// Pins the exact numbers of CMYK colour conversion, from the ink tables up through single pixels
// to whole images and the factory that picks an image kind. The tables come first because the
// expected light values of the pixel tests derive from them. The image tests then store and read
// pixels through the typed and the converting accessors, and compare raw bytes where layout
// matters. Expected values are literals that include truncation and rounding, so a change to the
// arithmetic shows up as an off-by-one here. The small helpers turn conversions that write through
// an out-parameter into values that fit inside a comparison.
template <class Px>
VoSmartPtr<VoTypedImage<Px>> Make(int32_t w, int32_t h, int32_t rowBytes = 0) {
    // A rowBytes of 0 leaves the row length to the image, while a larger value is kept as given:
    // three 8-byte pixels take 24 bytes, or 32 when 32 is asked for.
    return VoSmartPtr<VoTypedImage<Px>>(new VoTypedImage<Px>(w, h, rowBytes));
}

PxRgbaBytes Rgba(const PxCmykBytes& p) {
    PxRgbaBytes c;
    p.ToRgbaBytes(c);
    return c;
}
PxRgbBytes Rgb(const PxCmykBytes& p) {
    PxRgbBytes c;
    p.ToRgbBytes(c);
    return c;
}
PxRgba64 Wide(const PxCmykBytes& p) {
    PxRgba64 c;
    p.ToRgba64(c);
    return c;
}
PxCmykBytes InkOf(const PxRgbaBytes& c) {
    PxCmykBytes p;
    p.FromRgbaBytes(c);
    return p;
}

}  // namespace

// The sample columns lie 16 apart and end at 255 instead of 256, since an ink amount is one byte.
// Rows of the absorption table run red, green, blue, with cyan, magenta, yellow and black inside
// each, so row 7 is green by black. A row written as {0} is zero in all 17 columns, because C++
// zero-fills the rest of an initializer.
TEST(CmykInkTables, HoldEverySampledEntry) {
    const int columns[17] = {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 255};
    // Absorption (light x 4 + ink), then subtraction (ink).
    const uint8_t absorption[12][17] = {
        {0, 19, 36, 54, 70, 88, 106, 126, 147, 170, 204, 255, 255, 255, 255, 255, 255},
        {0, 1, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 16, 16, 17, 18, 19},
        {0},
        {0, 17, 30, 43, 57, 70, 83, 96, 108, 120, 132, 144, 157, 170, 185, 202, 220},
        {0, 7, 13, 20, 25, 32, 37, 43, 48, 53, 58, 62, 66, 70, 75, 78, 82},
        {0, 14, 27, 39, 52, 65, 77, 90, 102, 113, 125, 138, 153, 169, 187, 211, 255},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 12, 13},
        {0, 16, 29, 41, 55, 68, 81, 94, 106, 118, 130, 142, 156, 170, 185, 203, 224},
        {0, 1, 2, 4, 4, 6, 6, 8, 9, 10, 11, 12, 12, 13, 14, 15, 16},
        {0, 9, 17, 24, 32, 40, 47, 55, 62, 69, 75, 82, 89, 96, 103, 109, 115},
        {0, 15, 27, 39, 51, 64, 77, 90, 102, 115, 128, 143, 160, 180, 204, 241, 255},
        {0, 16, 28, 40, 53, 66, 79, 91, 104, 116, 127, 140, 154, 168, 183, 202, 223},
    };
    const uint8_t subtraction[4][17] = {
        {0, 16, 33, 48, 63, 79, 94, 104, 115, 123, 132, 140, 148, 154, 160, 161, 163},
        {0, 11, 23, 34, 46, 57, 69, 78, 86, 94, 102, 111, 120, 126, 132, 133, 135},
        {0, 11, 22, 34, 45, 56, 67, 76, 84, 91, 99, 108, 116, 123, 130, 131, 132},
        {0, 1, 2, 3, 5, 10, 15, 21, 28, 42, 57, 82, 108, 144, 180, 219, 255},
    };
    for (int t = 0; t < 12; ++t)
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(CmykAbsorptionTables[t][columns[c]], absorption[t][c])
                << "table " << t << " at " << columns[c];
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(InkSubtractionTables[t][columns[c]], subtraction[t][c])
                << "table " << t << " at " << columns[c];

    // The further known entries: red by cyan starts 0, 1, 4, 5, 6, 8 and is 255 from 171 on, blue by
    // yellow from 243 on, red by yellow is 0 throughout.
    const uint8_t redByCyanStart[] = {0, 1, 4, 5, 6, 8};
    // These entries do not lie on a straight line between the samples 0 and 19: at 2 such a line
    // gives 2.4, but the table holds 4. Regenerating the table from its sampled columns would
    // therefore fail here.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CmykAbsorption(kCmykRed, kCmykCyan, static_cast<uint8_t>(i)), redByCyanStart[i]);
    // Together with the loop below, these bounds fix the exact ink amount at which full absorption
    // starts, from both sides. A line from 204 at 160 to 255 at 176 would give about 239 at 171,
    // where the table already holds 255.
    EXPECT_LT(CmykAbsorption(kCmykRed, kCmykCyan, 170), 255);
    EXPECT_LT(CmykAbsorption(kCmykBlue, kCmykYellow, 242), 255);
    EXPECT_LT(CmykAbsorption(kCmykGreen, kCmykMagenta, 254), 255);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        const uint8_t a = static_cast<uint8_t>(i);
        EXPECT_EQ(CmykAbsorption(kCmykRed, kCmykYellow, a), 0);
        if (i >= 171) {
            EXPECT_EQ(CmykAbsorption(kCmykRed, kCmykCyan, a), 255) << i;
        }
        if (i >= 243) {
            EXPECT_EQ(CmykAbsorption(kCmykBlue, kCmykYellow, a), 255) << i;
        }
    }
    // Between samples the line rounds half up: black 100 is 16.5 -> 17, cyan 200 is 151.
    EXPECT_EQ(InkSubtraction(kCmykBlack, 100), 17);
    // Cyan 200 lies halfway between the samples 148 at 192 and 154 at 208.
    EXPECT_EQ(InkSubtraction(kCmykCyan, 200), 151);
}

// The RGBA expectations follow from multiplying what each ink lets through. For 128 of cyan,
// magenta and yellow, red absorbs 147, 11 and 0, so 255 x 108/255 x 244/255 = 103.3, cut to 103.
// The RGB expectations come from a different calculation: the same ink gives red 118 there, and
// full cyan gives green 174 instead of 173. One result cannot stand in for the other.
TEST(CmykBytesPixel, InkToLight) {
    struct Case {
        PxCmykBytes ink;
        PxRgbaBytes rgba;
        PxRgbBytes rgb;
    } cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255, 255}, {255, 255, 255}},
        {{0, 0, 0, 255}, {35, 31, 32, 255}, {35, 31, 32}},
        {{255, 0, 0, 0}, {0, 173, 239, 255}, {0, 174, 239}},
        {{0, 255, 0, 0}, {236, 0, 140, 255}, {236, 0, 140}},
        {{0, 0, 255, 0}, {255, 242, 0, 255}, {255, 242, 0}},
        {{128, 128, 128, 0}, {103, 120, 111, 255}, {118, 81, 62}},
        {{255, 255, 255, 0}, {0, 0, 0, 255}, {0, 0, 0}},
        {{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rgba(c.ink), c.rgba)
            << int(c.ink.c) << "," << int(c.ink.m) << "," << int(c.ink.y) << "," << int(c.ink.k);
        EXPECT_EQ(Rgb(c.ink), c.rgb) << int(c.ink.c) << "," << int(c.ink.m) << "," << int(c.ink.y) << ","
                                     << int(c.ink.k);
    }
    EXPECT_EQ(Wide(PxCmykBytes(0, 0, 0, 0)), PxRgba64(65535, 65535, 65535, 65535));
    // Each value is the byte result times 257, which maps 255 to 65535: 35 x 257 = 8995.
    EXPECT_EQ(Wide(PxCmykBytes(0, 0, 0, 255)), PxRgba64(8995, 7967, 8224, 65535));
    // The wide result keeps the fraction that the byte result drops: 103.34 x 257 gives 26558,
    // while widening the byte 103 would give 26471.
    EXPECT_EQ(Wide(PxCmykBytes(128, 128, 128, 0)).r, 26558);

    EXPECT_EQ(PxCmykBytes(0, 0, 0, 255).ToGrayByte(), 0);
    EXPECT_EQ(PxCmykBytes(10, 20, 30, 5).ToGrayByte(), 240);
    EXPECT_EQ(PxCmykBytes(0, 0, 0, 0).ToLuminance(), 1.0f);
    EXPECT_EQ(PxCmykBytes(0, 0, 0, 255).ToLuminance(), 0.0f);
    // This kind stores no alpha, so a pixel reports itself opaque whatever its inks are.
    EXPECT_EQ(PxCmykBytes(1, 2, 3, 4).ToAlphaByte(), 255);
}

// Black is the smallest of the three complements and is taken out of the other inks. Light (128,
// 64, 32) has complements (127, 191, 223), so black is 127 and the rest is (0, 64, 96). The alpha
// of the light has no effect on the ink, which is why the cases vary it freely.
TEST(CmykBytesPixel, LightToInk) {
    struct Case {
        PxRgbaBytes light;
        PxCmykBytes ink;
    } cases[] = {
        {{128, 64, 32, 9}, {0, 64, 96, 127}}, {{255, 255, 255, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 255}, {0, 0, 0, 255}},     {{100, 100, 100, 1}, {0, 0, 0, 155}},
        {{255, 128, 0, 7}, {0, 127, 255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InkOf(c.light), c.ink);
    PxCmykBytes z(1, 2, 3, 4);
    z.FromRgba64(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(z, PxCmykBytes(0, 0, 0, 255));
    // The low byte of each channel is cut off and not rounded: 0x40FF is nearer to 65 on the byte
    // scale but counts as 64.
    z.FromRgba64(PxRgba64(0x80FF, 0x40FF, 0x20FF, 0));
    EXPECT_EQ(z, PxCmykBytes(0, 64, 96, 127));
    PxCmykBytes g;
    g.FromRgbBytes(PxRgbBytes(128, 64, 32));
    EXPECT_EQ(g, PxCmykBytes(0, 64, 96, 127));

    // Light and back is not the same ink. (Full black comes back as (0, 4, 3, 220): its light
    // (35, 31, 32) complemented is (220, 224, 223); (4, 0, 1, 31) is what inverting it gives.)
    EXPECT_EQ(InkOf(Rgba(PxCmykBytes(128, 128, 128, 0))), PxCmykBytes(17, 0, 9, 135));
    EXPECT_EQ(InkOf(Rgba(PxCmykBytes(0, 0, 0, 255))), PxCmykBytes(0, 4, 3, 220));

    PxCmykBytes l;
    l.FromLuminance(0.0f);
    EXPECT_EQ(l, PxCmykBytes(0, 0, 0, 255));
    l.FromLuminance(1.0f);
    EXPECT_EQ(l, PxCmykBytes(0, 0, 0, 0));
    l.FromGrayByte(55);
    EXPECT_EQ(l, PxCmykBytes(0, 0, 0, 200));
    // An alpha value carries no colour, so any ink the pixel held is replaced by bare paper. A
    // grey byte, in contrast, becomes black ink of 255 minus its value.
    l.FromAlphaByte(99);
    EXPECT_EQ(l, PxCmykBytes(0, 0, 0, 0));
}

TEST(CmykBytesPixel, MixesAndChannels) {
    const PxCmykBytes paper(0, 0, 0, 0), full(255, 255, 255, 255);
    PxCmykBytes a = paper;
    a.Lerp(full, 0.5f);
    // Half of 255 is 127.5, and the mix truncates. The quarter mix below does the same, turning
    // 12.5 into 12.
    EXPECT_EQ(a, PxCmykBytes(127, 127, 127, 127));
    a = paper;
    a.Lerp(full, 1.0f);
    EXPECT_EQ(a, full);
    a = PxCmykBytes(1, 2, 3, 4);
    a.Lerp(full, 0.0f);
    EXPECT_EQ(a, PxCmykBytes(1, 2, 3, 4));
    a = paper;
    a.BlendWithOpacity(full, 1.0f);
    EXPECT_EQ(a, full);
    a = paper;
    a.BlendWithOpacity(full, 0.5f);
    EXPECT_EQ(a, PxCmykBytes(127, 127, 127, 127));
    a = PxCmykBytes(200, 100, 50, 0);
    PxCmykBytes mix = paper;
    mix.Lerp(a, 0.25f);
    EXPECT_EQ(mix, PxCmykBytes(50, 25, 12, 0));

    PxCmykBytes p(1, 2, 3, 4);
    EXPECT_EQ(*p.ChannelPtr(0), 1);
    EXPECT_EQ(*p.ChannelPtr(3), 4);
    // An index outside the channels yields a pointer to channel 0 instead of null, so a caller
    // with a bad index reads or writes cyan.
    EXPECT_EQ(*p.ChannelPtr(7), 1);
    EXPECT_EQ(*p.ChannelPtr(-1), 1);
}

// This kind subtracts inks from 255 where the four-byte kind multiplies, so the same inks give
// different light. It also carries a real alpha, which the conversions to and from RGBA must
// preserve.
TEST(CmykaBytesPixel, SubtractionModelAndCompositing) {
    auto rgba = [](const PxCmykaBytes& p) {
        PxRgbaBytes c;
        p.ToRgbaBytes(c);
        return c;
    };
    auto rgb = [](const PxCmykaBytes& p) {
        PxRgbBytes c;
        p.ToRgbBytes(c);
        return c;
    };
    EXPECT_EQ(rgba(PxCmykaBytes(0, 0, 0, 0, 77)), PxRgbaBytes(255, 255, 255, 77));
    EXPECT_EQ(rgba(PxCmykaBytes(0, 0, 0, 128, 255)), PxRgbaBytes(227, 227, 227, 255));
    EXPECT_EQ(rgba(PxCmykaBytes(10, 200, 30, 255, 255)), PxRgbaBytes(0, 0, 0, 255));
    // The RGBA route subtracts the raw cyan and the table value of black: 255 - 200 - 17 = 38. The
    // RGB route takes both from the table: 255 - 151 - 17 = 87. Using raw colour inks is what lets
    // a colour without black survive the round trip tested below.
    EXPECT_EQ(rgba(PxCmykaBytes(200, 0, 0, 100, 255)).r, 38);
    EXPECT_EQ(rgb(PxCmykaBytes(200, 0, 0, 100, 255)).r, 87);
    EXPECT_EQ(rgb(PxCmykaBytes(255, 0, 0, 0, 255)).r, 92);
    EXPECT_EQ(rgba(PxCmykaBytes(255, 0, 0, 0, 255)).r, 0);
    PxRgba64 w;
    PxCmykaBytes(0, 0, 0, 0, 128).ToRgba64(w);
    EXPECT_EQ(w, PxRgba64(65535, 65535, 65535, 32896));

    // A colour with one channel at full light has no black: it comes back the same, alpha kept.
    for (const PxRgbaBytes& c :
         {PxRgbaBytes(255, 0, 0, 128), PxRgbaBytes(10, 255, 99, 3), PxRgbaBytes(0, 7, 255, 0)}) {
        PxCmykaBytes p;
        p.FromRgbaBytes(c);
        EXPECT_EQ(rgba(p), c);
    }
    PxCmykaBytes grey;
    grey.FromRgbBytes(PxRgbBytes(100, 100, 100));
    EXPECT_EQ(grey, PxCmykaBytes(0, 0, 0, 155, 255));
    // Alpha comes from the source when it has one, here 0, while the RGB, grey and luminance
    // sources above and below yield a full 255.
    grey.FromRgba64(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(grey, PxCmykaBytes(0, 0, 0, 255, 0));
    grey.FromLuminance(0.0f);
    EXPECT_EQ(grey, PxCmykaBytes(0, 0, 0, 255, 255));
    grey.FromLuminance(1.0f);
    EXPECT_EQ(grey, PxCmykaBytes(0, 0, 0, 0, 255));
    grey.FromGrayByte(5);
    EXPECT_EQ(grey, PxCmykaBytes(0, 0, 0, 250, 255));

    const PxCmykaBytes src(10, 20, 30, 40, 255), start(1, 2, 3, 4, 100);
    // In the last case half opacity gives a source alpha of 127. Over yields 127 + 100 x 128/255 =
    // 177, and adding yields 127 + 100 = 227. The source weighs in by its share of the result, so
    // cyan moves from 1 toward 10 by 127/177, giving 7, or by 127/227, giving 6. A source alpha or
    // opacity of zero must leave the destination untouched.
    struct Blend {
        PxCmykaBytes source, dest;
        float opacity;
        PxCmykaBytes over, adding;
    } blends[] = {
        {PxCmykaBytes(9, 9, 9, 9, 0), start, 1.0f, start, start},
        {src, start, 0.0f, start, start},
        {src, start, 1.0f, src, src},
        // Onto a transparent pixel: alpha sa and the source inks.
        {src, PxCmykaBytes(200, 200, 200, 200, 0), 0.5f, PxCmykaBytes(10, 20, 30, 40, 127),
         PxCmykaBytes(10, 20, 30, 40, 127)},
        // Porter-Duff alpha against the saturated sum.
        {src, start, 0.5f, PxCmykaBytes(7, 15, 22, 30, 177), PxCmykaBytes(6, 12, 18, 24, 227)},
    };
    for (const auto& b : blends) {
        // Both blends change their object in place, so each starts from its own copy of the
        // destination.
        PxCmykaBytes over = b.dest, adding = b.dest;
        over.BlendOverWithOpacity(b.source, b.opacity);
        adding.BlendOverAdding(b.source, b.opacity);
        EXPECT_EQ(over, b.over) << b.opacity;
        EXPECT_EQ(adding, b.adding) << b.opacity;
    }
    PxCmykaBytes l(0, 0, 0, 0, 0);
    l.Lerp(PxCmykaBytes(255, 255, 255, 255, 255), 0.5f);
    EXPECT_EQ(l, PxCmykaBytes(127, 127, 127, 127, 127));
    PxCmykaBytes ch(1, 2, 3, 4, 5);
    EXPECT_EQ(*ch.ChannelPtr(4), 5);
    EXPECT_EQ(*ch.ChannelPtr(7), 1);
}

// The 64-bit kind also uses the byte tables: full cyan absorbs 163, widened by 257. An ink of
// 0x8000 is looked up by its high byte 128, whose entry is 115, so red becomes 140.
TEST(Cmyk64Pixel, ConversionsAndMixes) {
    PxCmyk64 p;
    p.FromRgbaBytes(PxRgbaBytes(255, 255, 255, 0));
    EXPECT_EQ(p, PxCmyk64(0, 0, 0, 0));
    p.FromRgbaBytes(PxRgbaBytes(0, 0, 0, 255));
    EXPECT_EQ(p, PxCmyk64(0, 0, 0, 65535));
    p.FromRgba64(PxRgba64(65535, 0, 0, 0));
    EXPECT_EQ(p, PxCmyk64(0, 65535, 65535, 0));
    PxRgba64 w;
    PxCmyk64(0, 0, 0, 0).ToRgba64(w);
    EXPECT_EQ(w, PxRgba64(65535, 65535, 65535, 65535));
    PxCmyk64(65535, 0, 0, 0).ToRgba64(w);
    EXPECT_EQ(w, PxRgba64(65535 - 257 * 163, 65535, 65535, 65535));
    PxCmyk64(0, 0, 0, 65535).ToRgba64(w);
    EXPECT_EQ(w, PxRgba64(0, 0, 0, 65535));
    PxRgbaBytes b;
    PxCmyk64(0x8000, 0, 0, 0).ToRgbaBytes(b);
    EXPECT_EQ(b, PxRgbaBytes(255 - 115, 255, 255, 255));
    EXPECT_EQ(PxCmyk64(0, 0, 0, 65535).ToGrayByte(), 0);
    EXPECT_EQ(PxCmyk64(0, 0, 0, 0).ToLuminance(), 1.0f);
    PxCmyk64 l;
    l.FromLuminance(0.0f);
    EXPECT_EQ(l, PxCmyk64(0, 0, 0, 65535));

    PxCmyk64 m(0, 0, 0, 0);
    m.Lerp(PxCmyk64(65535, 65535, 65535, 65535), 1.0f);
    EXPECT_EQ(m, PxCmyk64(65535, 65535, 65535, 65535));
    m = PxCmyk64(100, 200, 300, 400);
    m.Lerp(PxCmyk64(0, 0, 0, 0), 0.0f);
    // A weight of 0 lands one step below each of these inks, unlike the byte kind, which returns
    // its starting value unchanged. Do not carry the byte expectation over to this kind.
    EXPECT_EQ(m, PxCmyk64(99, 199, 299, 399));
    m = PxCmyk64(0, 0, 0, 0);
    m.BlendWithOpacity(PxCmyk64(65535, 65535, 65535, 65535), 1.0f);
    EXPECT_EQ(m, PxCmyk64(65535, 65535, 65535, 65535));
    m = PxCmyk64(0, 0, 0, 0);
    m.BlendWithOpacity(PxCmyk64(65535, 1000, 0, 0), 0.5f);
    EXPECT_EQ(m, PxCmyk64(32767, 500, 0, 0));
    PxCmyk64 ch(1, 2, 3, 4);
    EXPECT_EQ(*ch.ChannelPtr(3), 4);
    EXPECT_EQ(*ch.ChannelPtr(7), 1);
}

TEST(CmykImages, ConstantsLayoutAndRegistration) {
    // The registry can create the classes by name only after the modules have been initialized.
    // Another test in the same process may have done that already, hence the check.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    struct Kind {
        VoImage* (*make)(int32_t rowBytes);
        const char* name;
        int32_t bpp, bytes, bitsPerChannel, channels;
        VoID tag;
        bool alpha;
        int32_t rowBytes;  // of a 3 x 2 image
    } kinds[] = {
        {[](int32_t r) -> VoImage* { return new VoTypedImageCmykBytes(3, 2, r); }, "VoImageCmykBytes", 32, 4,
         8, 4, FourCC("Cmyk"), false, 12},
        {[](int32_t r) -> VoImage* { return new VoTypedImageCmykaBytes(3, 2, r); }, "VoImageCmykaBytes", 40,
         5, 8, 5, FourCC("Cmya"), true, 16},
        {[](int32_t r) -> VoImage* { return new VoTypedImageCmyk64(3, 2, r); }, "VoImageCmyk64", 64, 8, 16, 4,
         FourCC("Cm64"), false, 24},
    };
    for (const auto& k : kinds) {
        VoSmartPtr<VoImage> image(k.make(0));
        EXPECT_EQ(image->GetStreamClassName(), k.name);
        EXPECT_EQ(image->GetBitsPerPixel(), k.bpp);
        EXPECT_EQ(image->GetBytesPerPixel(), k.bytes);
        EXPECT_EQ(image->GetBitsPerChannel(), k.bitsPerChannel);
        EXPECT_EQ(image->GetChannelCount(), k.channels);
        EXPECT_EQ(image->GetPixelTag(), k.tag);
        EXPECT_EQ(image->GetCanonicalTag(), FourCC("Rgba"));
        EXPECT_EQ(image->HasAlpha(), k.alpha);
        EXPECT_FALSE(image->NeedsClearing());
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(k.name));
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_TRUE(made) << k.name;
        EXPECT_EQ(made->ClassName(), k.name);
    }
    EXPECT_EQ(Make<PxCmykBytes>(3, 2)->GetRowBytes(), 12);
    EXPECT_EQ(Make<PxCmykBytes>(3, 2)->GetBufferSize(), 24u);
    auto cmya = Make<PxCmykaBytes>(3, 2);
    // Three pixels of five bytes need 15 bytes, and the row is padded to 16. Code that walks this
    // kind must step by the row length and not by width times pixel size.
    EXPECT_EQ(cmya->GetRowBytes(), 16);
    EXPECT_EQ(cmya->GetBufferSize(), 32u);
    const PxCmykaBytes five(1, 2, 3, 4, 5);
    cmya->SetPixel(&five, 2, 1);
    const uint8_t expected[] = {1, 2, 3, 4, 5};
    // Pixel (2, 1) starts at one row of 16 plus two pixels of 5, which is byte 26.
    EXPECT_EQ(std::memcmp(cmya->GetPixelBuffer() + 26, expected, 5), 0);
    EXPECT_EQ(Make<PxCmyk64>(3, 2)->GetBufferSize(), 48u);
    auto wide = Make<PxCmyk64>(3, 2, 32);
    EXPECT_EQ(wide->GetBufferSize(), 64u);
    const PxCmyk64 px(0x0102, 0, 0, 0);
    wide->SetPixel(&px, 0, 1);
    // The second row starts at byte 32, the requested row length. Channels lie in memory in the
    // machine's own byte order, so the low byte comes first on a little-endian platform.
    EXPECT_EQ(wide->GetPixelBuffer()[32], 0x02);
    EXPECT_EQ(wide->GetPixelBuffer()[33], 0x01);
}

TEST(CmykImages, CanonicalAccess) {
    auto cmyk = Make<PxCmykBytes>(4, 1);
    const PxCmykBytes paper(0, 0, 0, 0), black(0, 0, 0, 255);
    cmyk->SetPixel(&paper, 0, 0);
    cmyk->SetPixel(&black, 1, 0);
    PxAlphaByte b;
    cmyk->GetPixelByte(&b, 1, 0);
    // The byte accessor transfers alpha and not grey: black ink reads as 255 because the pixel is
    // opaque. Writing 42 the same way below therefore lays paper.
    EXPECT_EQ(b.value, 255);
    PxRgba64 w;
    cmyk->GetPixelRgba64(&w, 1, 0);
    EXPECT_EQ(w, PxRgba64(8995, 7967, 8224, 65535));
    PxAlphaByte any(42);
    cmyk->SetPixelByte(&any, 1, 0);
    PxCmykBytes got;
    cmyk->GetPixel(&got, 1, 0);
    EXPECT_EQ(got, paper);
    const PxCmykBytes words(1, 2, 3, 4);
    cmyk->SetPixel(&words, 3, 0);
    const uint8_t bytes[] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(cmyk->Row(0) + 12, bytes, 4), 0);
    uint8_t k = 0;
    cmyk->GetChannel(&k, 3, 0, 3);
    EXPECT_EQ(k, 4);

    // The counter is shared by all images, so the test compares against its earlier value instead
    // of expecting an absolute number.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    PxRgbaBytes outside(9, 9, 9, 9);
    cmyk->GetPixelRgbaBytes(&outside, -1, 0);
    // The converting accessor overwrites the caller's pixel with transparent zero when the
    // position is outside. The typed read further down returns black ink instead.
    EXPECT_EQ(outside, PxRgbaBytes(0, 0, 0, 0));
    // With a width of 4, x = 4 is the first column outside.
    cmyk->GetPixelByte(&b, 4, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 2);
    cmyk->GetPixel(&got, -1, 0);
    EXPECT_EQ(got, black);

    auto cmya = Make<PxCmykaBytes>(2, 1);
    PxRgbaBytes red(255, 0, 0, 128), back;
    cmya->SetPixelRgbaBytes(&red, 0, 0);
    cmya->GetPixelRgbaBytes(&back, 0, 0);
    EXPECT_EQ(back, red);
    cmya->GetPixelRgba64(&w, 0, 0);
    // The wide route takes the colour inks through the subtraction tables, so red does not come
    // back pure here as it did in bytes. Full magenta takes 135 x 257 from green, leaving 30840,
    // and full yellow takes 132 x 257 from blue, leaving 31611.
    EXPECT_EQ(w, PxRgba64(65535, 30840, 31611, 32896));
    PxAlphaByte seventySeven(77);
    cmya->SetPixelByte(&seventySeven, 1, 0);
    PxCmykaBytes five;
    cmya->GetPixel(&five, 1, 0);
    // With a stored alpha, the byte write lands in the fifth channel and the inks are reset to
    // paper.
    EXPECT_EQ(five, PxCmykaBytes(0, 0, 0, 0, 77));
    cmya->GetPixelByte(&b, 1, 0);
    EXPECT_EQ(b.value, 77);
    cmya->GetPixelRgbaBytes(&back, 1, 0);
    EXPECT_EQ(back, PxRgbaBytes(255, 255, 255, 77));
    uint8_t alpha = 0;
    cmya->GetChannel(&alpha, 1, 0, 4);
    EXPECT_EQ(alpha, 77);

    auto cm64 = Make<PxCmyk64>(2, 1);
    PxRgba64 white(65535, 65535, 65535, 0);
    cm64->SetPixelRgba64(&white, 0, 0);
    PxCmyk64 ink;
    cm64->GetPixel(&ink, 0, 0);
    EXPECT_EQ(ink, PxCmyk64(0, 0, 0, 0));
    cm64->GetPixelRgba64(&w, 0, 0);
    // The white was written with alpha 0 but reads back opaque, since this kind has nowhere to
    // keep the alpha.
    EXPECT_EQ(w, PxRgba64(65535, 65535, 65535, 65535));
    const PxCmyk64 four(1, 2, 3, 4);
    cm64->SetPixel(&four, 1, 0);
    uint16_t ch = 0;
    cm64->GetChannel(&ch, 1, 0, 3);
    EXPECT_EQ(ch, 4);
    cm64->GetChannel(&ch, 1, 0, 7);
    EXPECT_EQ(ch, 1);
    const uint16_t nine = 9;
    cm64->SetChannel(&nine, 1, 0, 2);
    cm64->GetPixel(&ink, 1, 0);
    EXPECT_EQ(ink, PxCmyk64(1, 2, 9, 4));
    cm64->SetPixelByte(&any, 1, 0);
    cm64->GetPixel(&ink, 1, 0);
    EXPECT_EQ(ink, PxCmyk64(0, 0, 0, 0));
    cm64->GetPixelByte(&b, 1, 0);
    EXPECT_EQ(b.value, 255);
}

TEST(CmykImages, KindRules) {
    // Clear lays black ink, pixels a scroll leaves are paper, reads outside sample black ink.
    using C = VoPixelTraits<PxCmykBytes>;
    using A = VoPixelTraits<PxCmykaBytes>;
    using W = VoPixelTraits<PxCmyk64>;
    // A pixel of all zero inks is paper, so filling the buffer with zero bytes could not produce
    // the black that clearing has to lay.
    EXPECT_EQ(C::ZeroPixel(), PxCmykBytes(0, 0, 0, 255));
    EXPECT_EQ(A::ZeroPixel(), PxCmykaBytes(0, 0, 0, 255, 255));
    EXPECT_EQ(W::ZeroPixel(), PxCmyk64(0, 0, 0, 65535));
    EXPECT_FALSE(C::kClearWholeBuffer || A::kClearWholeBuffer || W::kClearWholeBuffer);
    EXPECT_EQ(C::BlankPixel(), PxCmykBytes(0, 0, 0, 0));
    EXPECT_EQ(A::BlankPixel(), PxCmykaBytes(0, 0, 0, 0, 0));
    EXPECT_EQ(W::BlankPixel(), PxCmyk64(0, 0, 0, 0));
    EXPECT_EQ(C::ToRgbaBytes(C::OutsidePixel()), PxRgbaBytes(35, 31, 32, 255));
    EXPECT_EQ(C::ToRgbBytes(C::OutsidePixel()), PxRgbBytes(35, 31, 32));
    EXPECT_EQ(C::Luminance(C::OutsidePixel()), 0.0f);
    // The outside pixel of the alpha kind is black ink with no alpha, so unlike its ZeroPixel it
    // is transparent.
    EXPECT_EQ(A::OutsidePixel(), PxCmykaBytes(0, 0, 0, 255, 0));
    EXPECT_EQ(W::ToRgbaBytes(W::OutsidePixel()), PxRgbaBytes(0, 0, 0, 255));

    // Inverting through the light: paper becomes black ink, black ink comes back as (4, 0, 1, 31).
    auto invert = [](const PxCmykBytes& p) {
        PxRgbaBytes c = C::ToRgbaBytes(p);
        c = PxRgbaBytes(255 - c.r, 255 - c.g, 255 - c.b, c.a);
        PxCmykBytes q;
        C::FromRgbaBytes(q, c);
        return q;
    };
    EXPECT_EQ(invert(PxCmykBytes(0, 0, 0, 0)), PxCmykBytes(0, 0, 0, 255));
    // Black ink shows as (35, 31, 32), which inverts to (220, 224, 223). The complements are (35,
    // 31, 32) again, and taking out the smallest, 31, leaves (4, 0, 1).
    EXPECT_EQ(invert(PxCmykBytes(0, 0, 0, 255)), PxCmykBytes(4, 0, 1, 31));

    // Same-kind composites copy; XOR of the 64-bit kind keeps black.
    PxCmykBytes d(1, 2, 3, 4);
    C::OverRule(d, PxCmykBytes(5, 6, 7, 8));
    EXPECT_EQ(d, PxCmykBytes(5, 6, 7, 8));
    PxCmyk64 x(0x00FF, 0x0F0F, 0x1234, 0x4321);
    W::Xor(x, PxCmyk64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    EXPECT_EQ(x, PxCmyk64(0xFF00, 0xF0F0, 0xEDCB, 0x4321));
    // Applying the same XOR twice must restore the pixel, which also requires that black be left
    // alone both times.
    W::Xor(x, PxCmyk64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    EXPECT_EQ(x, PxCmyk64(0x00FF, 0x0F0F, 0x1234, 0x4321));

    // A masked composite onto CMYK bytes leaves a pixel of zero weight as it is and lays a full one over.
    PxCmykBytes keep(10, 20, 30, 40);
    // The fourth channel of the incoming colour acts as the weight of the composite.
    C::MaskComposite(keep, PxRgba64(65535, 0, 0, 0));
    EXPECT_EQ(keep, PxCmykBytes(10, 20, 30, 40));
    C::MaskComposite(keep, PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(keep, PxCmykBytes(0, 255, 255, 0));
    // The 64-bit and alpha kinds replace whatever the weight.
    PxCmyk64 replaced(1, 2, 3, 4);
    W::MaskComposite(replaced, PxRgba64(65535, 65535, 65535, 0));
    EXPECT_EQ(replaced, PxCmyk64(0, 0, 0, 0));
    PxCmykaBytes transparent(1, 2, 3, 4, 255);
    A::MaskComposite(transparent, PxRgba64(65535, 65535, 65535, 0));
    // The alpha kind stores the incoming alpha, so a weight of 0 replaces an opaque pixel with a
    // transparent one.
    EXPECT_EQ(transparent, PxCmykaBytes(0, 0, 0, 0, 0));
}

// The depth decides first, and the tag settles what the depth leaves open. At 32 bits Cmyk is kept
// but Cmya becomes Rgba, while at 40 bits Cmyk becomes Cmya, the kind with five channels. At 64
// bits even a Cm64 tag gives Rg64. The odd depths 0, 1, 3 and 4 fall back to Rgba, but 16 bits
// gives no image for the tags GraA and RG24.
TEST(CreateImageByDepth, ChoosesTheKindByDepthAndTag) {
    struct Case {
        uint32_t bits;
        VoID tag;
        VoID made;  // pixel tag, or 0 for no image
    } cases[] = {
        {8, FourCC("AlpB"), FourCC("AlpB")},
        {8, FourCC("Rgba"), FourCC("GraB")},
        {8, FourCC("GrBt"), FourCC("GraB")},
        {16, FourCC("GraB"), FourCC("GraA")},
        {16, FourCC("GraA"), 0},
        {16, FourCC("RG24"), 0},
        {24, FourCC("GraB"), FourCC("RG24")},
        {32, FourCC("Cmyk"), FourCC("Cmyk")},
        {32, FourCC("Cmya"), FourCC("Rgba")},
        {32, FourCC("Rgba"), FourCC("Rgba")},
        {40, FourCC("Cmyk"), FourCC("Cmya")},
        {40, FourCC("Cmya"), FourCC("Cmya")},
        {40, FourCC("Rgba"), FourCC("Rgba")},
        {48, FourCC("Rgba"), FourCC("RG48")},
        {64, FourCC("Cm64"), FourCC("Rg64")},
        {64, FourCC("Rgba"), FourCC("Rg64")},
        {3, FourCC("AlpB"), FourCC("Rgba")},
        {1, FourCC("GraB"), FourCC("Rgba")},
        {0, FourCC("GraB"), FourCC("Rgba")},
        {4, FourCC("Cmyk"), FourCC("Rgba")},
    };
    for (const auto& c : cases) {
        VoSmartPtr<VoImage> image(CreateImageByDepth(7, 5, c.bits, c.tag, 1));
        if (!c.made) {
            EXPECT_FALSE(image) << c.bits << " " << c.tag;
            // No image was expected, so there is nothing further to look at, and the checks below
            // would dereference null.
            continue;
        }
        ASSERT_TRUE(image) << c.bits << " " << c.tag;
        EXPECT_EQ(image->GetPixelTag(), c.made) << c.bits << " " << c.tag;
        EXPECT_EQ(image->GetWidth(), 7);
        EXPECT_EQ(image->GetHeight(), 5);
        // The smart pointer must be the sole holder, otherwise the image would outlive it.
        EXPECT_EQ(image->GetRefCount(), 1u);
    }
}

TEST(CreateImageByDepth, RefusesSizesBeyondTheImageLimit) {
    // A file header naming a huge or negative size gives no image, never a short buffer.
    EXPECT_EQ(CreateImageByDepth(65535, 65535, 32, FourCC("Rgba")), nullptr);
    // The size has to be computed wider than 32 bits before it is compared with a limit: 70000 x
    // 70000 is 4.9 billion pixels, which would wrap to 605,032,704 and look like a plausible
    // count.
    EXPECT_EQ(CreateImageByDepth(70000, 70000, 40, FourCC("Cmyk")), nullptr);
    EXPECT_EQ(CreateImageByDepth(-1, 10, 24, FourCC("RG24")), nullptr);
    EXPECT_EQ(CreateImageByDepth(10, -5, 8, FourCC("GraB")), nullptr);
    // Here a single row is already too long: INT32_MAX pixels of 8 bytes overflow a 32-bit row
    // length, even though the height is 1.
    EXPECT_EQ(CreateImageByDepth(INT32_MAX, 1, 64, FourCC("Rg64")), nullptr);
}
