// Composites at a point: the paths per kind, the opacity threshold and the masked composite.
#include <gtest/gtest.h>

#include <limits>

#include "ImageTestKinds.h"
#include "platform/VoSmartPtr.h"

namespace {
// Rectangles include both their corners, so all zeros means exactly one pixel, the one at the
// origin.
const VoRect kOne(0, 0, 0, 0);
}  // namespace

TEST(ImageComposite, WorkedValues) {
    auto d = Filled(PxRgbaBytes(0, 0, 255, 200));
    auto s = Filled(PxRgbaBytes(255, 0, 0, 128));
    // The source alpha weights the colour, and the two alphas are summed with saturation. Red is
    // 255 x 128 / 255 = 128, blue is 255 x 127 / 255 = 127, and 200 + 128 stops at 255.
    d->CompositeFrom(s.Get());
    EXPECT_EQ(At(*d), PxRgbaBytes(128, 0, 127, 255));

    auto d64 = Filled(PxRgba64(0, 0, 65535, 65535));
    auto s64 = Filled(PxRgba64(65535, 0, 0, 32768));
    d64->CompositeFrom(s64.Get());
    EXPECT_EQ(At(*d64), PxRgba64(32768, 0, 32767, 65535));

    auto ga = Filled(PxGrayABytes(0, 100));
    auto gs = Filled(PxGrayABytes(200, 100));
    // 0.995 counts as full opacity on this path, so the source alpha stays 100; scaled and
    // truncated it would be 99. Grey is weighted by the source's share of the summed alpha: 200 x
    // 100 / 200 = 100.
    ga->CompositeRectFrom(gs.Get(), kOne, VoPoint(0, 0), 0.995f);
    EXPECT_EQ(At(*ga), PxGrayABytes(100, 200));
}

TEST(ImageComposite, OpacityThresholdPerPath) {
    // Same-kind RGBA: at 0.99 the source alpha is used as it is, at 0.98 scaled (then summed, saturating).
    for (float opacity : {0.99f, 0.995f, 1.0f}) {
        // Compositing changes the destination in place, so each opacity needs a fresh one; a
        // reused image would start the second round with alpha 200.
        auto d = Filled(PxRgbaBytes(0, 0, 0, 100));
        auto s = Filled(PxRgbaBytes(255, 255, 255, 100));
        d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*d).a, 200) << opacity;
    }
    auto d = Filled(PxRgbaBytes(0, 0, 0, 100));
    auto s = Filled(PxRgbaBytes(255, 255, 255, 100));
    d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), 0.98f);
    EXPECT_EQ(At(*d).a, 100 + 98);

    // Case C never tests the threshold: an alpha-byte source over RGBA at 0.995 scales the alpha.
    auto c = Filled(PxRgbaBytes(0, 0, 0, 0));
    auto mask = Filled(PxAlphaByte(200));
    c->CompositeRectFrom(mask.Get(), kOne, VoPoint(0, 0), 0.995f);
    // 200 widens to 200 x 257 = 51400, times 0.995 is 51143, and the high byte of that is 199. Had
    // the threshold applied here, the result would be 200.
    EXPECT_EQ(At(*c).a, uint8_t(uint16_t(200 * 257 * 0.995f) >> 8));
    EXPECT_LT(At(*c).a, 200);
}

TEST(ImageComposite, OpacityZeroNaNAndOutOfRange) {
    // None of these may write a pixel, whichever kind the destination is. NaN needs its own case
    // because every ordered comparison with it is false, so a check such as opacity <= 0 would let
    // it through. The source is opaque, so a composite that did run would show.
    for (float opacity : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto d = Filled(PxRgbaBytes(1, 2, 3, 4));
        auto s = Filled(PxRgbaBytes(9, 9, 9, 255));
        d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*d), PxRgbaBytes(1, 2, 3, 4));
        auto rgb = Filled(PxRgbBytes(1, 2, 3));
        rgb->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*rgb), PxRgbBytes(1, 2, 3));
        auto deep = Filled(PxRgba64(1, 2, 3, 4));
        deep->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*deep), PxRgba64(1, 2, 3, 4));
    }
    auto d = Filled(PxRgbaBytes(1, 2, 3, 4));
    auto s = Filled(PxRgbaBytes(9, 8, 7, 255));
    // An opacity above 1 acts as 1: the opaque source replaces the colour, and the alpha sum 4 +
    // 255 stops at 255.
    d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), 5.0f);
    EXPECT_EQ(At(*d), PxRgbaBytes(9, 8, 7, 255));
}

TEST(ImageComposite, CrossKindPaths) {
    // RGB over RGBA at full opacity: opaque source colour; below full, blended with the opacity form.
    auto d = Filled(PxRgbaBytes(5, 5, 5, 0));
    auto rgb = Filled(PxRgbBytes(10, 20, 30));
    d->CompositeFrom(rgb.Get());
    EXPECT_EQ(At(*d), PxRgbaBytes(10, 20, 30, 255));
    auto half = Filled(PxRgbaBytes(0, 0, 0, 0));
    half->CompositeRectFrom(rgb.Get(), kOne, VoPoint(0, 0), 0.5f);
    PxRgbaBytes expected(0, 0, 0, 0);
    // The expected pixel comes from the blend function itself, with the RGB source given alpha
    // 255. This pins which formula the path uses, not the numbers that formula yields.
    expected.BlendOverWithOpacity(PxRgbaBytes(10, 20, 30, 255), 0.5f);
    EXPECT_EQ(At(*half), expected);

    // RGBA over RGB: alpha 0 leaves, 255 copies, between divides by 255 without rounding.
    struct Case {
        uint8_t alpha;
        PxRgbBytes result;
    } cases[] = {{0, {100, 100, 100}},
                 {255, {200, 0, 50}},
                 {128, {(200 * 128 + 100 * 127) / 255, (100 * 127) / 255, (50 * 128 + 100 * 127) / 255}}};
    // For alpha 128 the sums are 38300, 12700 and 19100, which divided by 255 give 150, 49 and 74.
    // Rounding to nearest would turn the last two into 50 and 75, so these values fix the
    // truncation.
    for (const auto& c : cases) {
        auto target = Filled(PxRgbBytes(100, 100, 100));
        auto src = Filled(PxRgbaBytes(200, 0, 50, c.alpha));
        target->CompositeFrom(src.Get());
        EXPECT_EQ(At(*target), c.result) << int(c.alpha);
    }

    // A grey-byte source over grey-alpha goes through 16-bit RGBA (opaque grey).
    auto ga = Filled(PxGrayABytes(0, 0));
    auto grey = Filled(PxGrayByte(90));
    ga->CompositeFrom(grey.Get());
    EXPECT_EQ(At(*ga), PxGrayABytes(90, 255));
}

TEST(ImageComposite, OwnRulesOfTheKinds) {
    auto bits = Filled(PxGrayBit(true), 2, 1);
    PxGrayBit off(false);
    bits->SetPixel(&off, 1, 0);
    auto clear = Filled(PxGrayBit(false), 2, 1);
    // A clear source bit does not erase: pixel 0 stays set where a plain copy would clear it, and
    // pixel 1, clear in both images, stays clear.
    bits->CompositeFrom(clear.Get());
    EXPECT_TRUE(At(*bits, 0).IsSet());
    EXPECT_FALSE(At(*bits, 1).IsSet());

    auto alpha = Filled(PxAlphaByte(100));
    auto more = Filled(PxAlphaByte(100));
    // Alpha images fill the remaining room instead of summing: 100 + 100 x 155 / 255 = 160, where
    // the RGBA path would reach 200.
    alpha->CompositeFrom(more.Get());
    EXPECT_EQ(At(*alpha).value, 100 + (100 * 155) / 255);
    auto below = Filled(PxAlphaByte(100));
    // Opacity scales the source to 50 first, so the gain is 50 x 155 / 255 = 30 and the result
    // 130.
    below->CompositeRectFrom(more.Get(), kOne, VoPoint(0, 0), 0.5f);
    EXPECT_EQ(At(*below).value, 100 + (50 * 155) / 255);

    auto wide = Filled(PxRgb48(1, 2, 3));
    auto other = Filled(PxRgb48(1001, 2002, 3003));
    wide->CompositeFrom(other.Get());
    EXPECT_EQ(At(*wide), PxRgb48(1001, 2002, 3003));
    auto mean = Filled(PxRgb48(0, 0, 0));
    auto white = Filled(PxRgb48(65535, 65535, 65535));
    // With no alpha in either image, opacity alone sets the mix, so half of 65535 over 0 lands
    // near 32767. The tolerance of 2 leaves the float rounding open.
    mean->CompositeRectFrom(white.Get(), kOne, VoPoint(0, 0), 0.5f);
    EXPECT_NEAR(At(*mean).r, 32767, 2);

    // A grey byte takes the source byte whatever the opacity.
    auto g = Filled(PxGrayByte(10));
    auto g2 = Filled(PxGrayByte(200));
    g->CompositeRectFrom(g2.Get(), kOne, VoPoint(0, 0), 0.1f);
    EXPECT_EQ(At(*g).grey, 200);
}

TEST(ImageComposite, SelfCompositeDoublesAlpha) {
    auto image = Filled(PxRgbaBytes(10, 20, 30, 100), 2, 1);
    PxRgbaBytes zero(1, 2, 3, 0);
    image->SetPixel(&zero, 1, 0);
    // Source and destination are the same image, so each pixel meets its own value: 100 + 100 =
    // 200. Where the alpha is 0 the pixel must stay whole, including its stored colour 1, 2, 3.
    image->CompositeFrom(image.Get());
    EXPECT_EQ(At(*image, 0).a, 200);
    EXPECT_EQ(At(*image, 1), zero);
}

TEST(ImageComposite, PlacementAndClip) {
    auto d = Filled(PxAlphaByte(0), 4, 4);
    auto s = Filled(PxAlphaByte(255), 4, 4);
    // The 2 x 2 source block starts at -1, -1, so only its pixel 1, 1 falls inside the
    // destination, at 0, 0. Destination column 1 would need source column 2, which is outside the
    // rectangle.
    d->CompositeRectFrom(s.Get(), VoRect(0, 0, 1, 1), VoPoint(-1, -1), 1.0f);
    EXPECT_EQ(At(*d, 0, 0).value, 255);
    EXPECT_EQ(At(*d, 1, 0).value, 0);
    const VoRect miss(10, 10, 20, 20);
    auto e = Filled(PxAlphaByte(0), 4, 4);
    // The clip rectangle lies wholly outside the 4 x 4 image, so nothing is drawn; without the
    // clip, pixel 2, 2 would become 255.
    e->CompositeRectFrom(s.Get(), s->GetBounds(), VoPoint(0, 0), 1.0f, &miss);
    EXPECT_EQ(At(*e, 2, 2).value, 0);
}

TEST(ImageCompositeMask, NullMaskEqualsTheUnmaskedComposite) {
    for (ImageFactory make : kAllImageKinds) {
        for (ImageFactory makeSource : kAllImageKinds) {
            VoSmartPtr<VoImage> a(make(4, 3)), b(make(4, 3)), s(makeSource(3, 3));
            FillPattern(*a, 1);
            FillPattern(*b, 1);
            FillPattern(*s, 2);
            // The block covers columns 1 to 3, which leaves column 0 to show that neither call
            // writes outside it. 0.7 is below the threshold, so the opacity has to be applied in
            // both calls for the results to agree.
            a->CompositeRectFrom(s.Get(), VoRect(0, 0, 2, 2), VoPoint(1, 0), 0.7f);
            b->CompositeRectWithMask(s.Get(), nullptr, VoRect(0, 0, 2, 2), VoPoint(1, 0), 0.7f);
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 4; ++x)
                    ASSERT_EQ(Rgba64At(*a, x, y), Rgba64At(*b, x, y));
        }
    }
}

TEST(ImageCompositeMask, GeneralPathScalesAlphaByMaskTimesOpacity) {
    auto d = Filled(PxRgbaBytes(0, 0, 0, 0));
    auto s = Filled(PxRgbaBytes(200, 100, 50, 255));
    auto m = Filled(PxAlphaByte(128));
    d->CompositeRectWithMask(s.Get(), m.Get(), kOne, VoPoint(0, 0), 1.0f);
    // 65535 x (128 x 0.003921569) truncated, narrowed to a byte.
    const uint16_t a = uint16_t(65535.0f * (128.0f * (1.0f * 0.003921569f)));
    EXPECT_EQ(At(*d), PxRgbaBytes(200, 100, 50, uint8_t(a >> 8)));

    // Grey-byte (and RGB) destinations ignore mask and opacity: the source colour replaces the pixel.
    auto grey = Filled(PxGrayByte(7));
    auto zero = Filled(PxAlphaByte(0));
    grey->CompositeRectWithMask(s.Get(), zero.Get(), kOne, VoPoint(0, 0), 0.3f);
    // The mean is taken on 16-bit channels, and 768 is 3 x 256: 350 x 257 / 768 = 117. Averaging
    // the bytes directly would truncate 350 / 3 to 116.
    EXPECT_EQ(At(*grey).grey, (200 + 100 + 50) * 257 / 768);
    // Grey-alpha blends with alpha x mask x opacity.
    auto ga = Filled(PxGrayABytes(0, 0));
    auto gs = Filled(PxGrayABytes(100, 255));
    auto full = Filled(PxAlphaByte(255));
    // Mask 255 has to yield a factor of a full 1.0: an alpha of 65279 instead of 65280 would come
    // back as 254.
    ga->CompositeRectWithMask(gs.Get(), full.Get(), kOne, VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*ga), PxGrayABytes(100, 255));  // 65280 x 1.0, back by >> 8
}

TEST(ImageCompositeMask, RgbDirectPathDividesBy256) {
    struct Case {
        uint8_t mask;
        float opacity;
        uint8_t result;
    } cases[] = {{255, 1.0f, 255},
                 {128, 1.0f, 254},
                 {0, 1.0f, 254},
                 {0, 0.5f, 254},
                 {255, 0.5f, (255 * 127 + 255 * 128) >> 8}};
    // Source and destination are both white, so any change comes from the arithmetic alone.
    // Blending weights add up to 255 but the sum is shifted by 8: 255 x 255 >> 8 = 254, even for
    // mask 0. Only mask 255 at full opacity keeps 255. At opacity 0.5 the source weight 127.5
    // truncates to 127.
    for (const auto& c : cases) {
        auto d = Filled(PxRgbBytes(255, 255, 255));
        auto s = Filled(PxRgbBytes(255, 255, 255));
        auto m = Filled(PxAlphaByte(c.mask));
        d->CompositeRectWithMask(s.Get(), m.Get(), kOne, VoPoint(0, 0), c.opacity);
        EXPECT_EQ(At(*d).r, c.result) << int(c.mask) << " " << c.opacity;
    }
}

TEST(ImageCompositeMask, SpanBeyondTheSourceReadsBlackInsteadOfOutsideTheBuffer) {
    auto d = Filled(PxRgbBytes(200, 200, 200), 6, 6);
    auto s = Filled(PxRgbBytes(10, 10, 10), 2, 2);
    auto m = Filled(PxAlphaByte(255), 6, 6);
    // The rectangle spans 5 x 5 pixels over a 2 x 2 source and is not cut to it. Pixel 4, 4
    // therefore turns black instead of keeping 200. The mask covers the whole span, so it plays no
    // part in the result.
    d->CompositeRectWithMask(s.Get(), m.Get(), VoRect(0, 0, 5, 5), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*d, 1, 1), PxRgbBytes(10, 10, 10));
    EXPECT_EQ(At(*d, 4, 4), PxRgbBytes(0, 0, 0));
}
