// Composites at a point: the paths per kind, the opacity threshold and the masked composite.
#include <gtest/gtest.h>

#include <limits>

#include "ImageTestKinds.h"
#include "platform/VoSmartPtr.h"

namespace {
template <class Px>
VoSmartPtr<VoTypedImage<Px>> One(const Px& p, int32_t w = 1, int32_t h = 1) {
    VoSmartPtr<VoTypedImage<Px>> image(new VoTypedImage<Px>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetPixel(&p, x, y);
    return image;
}
template <class Px>
Px At(const VoTypedImage<Px>& image, int32_t x = 0, int32_t y = 0) {
    Px p;
    image.GetPixel(&p, x, y);
    return p;
}
const VoRect kOne(0, 0, 0, 0);
}  // namespace

TEST(ImageComposite, WorkedValues) {
    auto d = One(PxRgbaBytes(0, 0, 255, 200));
    auto s = One(PxRgbaBytes(255, 0, 0, 128));
    d->CompositeFrom(s.Get());
    EXPECT_EQ(At(*d), PxRgbaBytes(128, 0, 127, 255));

    auto d64 = One(PxRgba64(0, 0, 65535, 65535));
    auto s64 = One(PxRgba64(65535, 0, 0, 32768));
    d64->CompositeFrom(s64.Get());
    EXPECT_EQ(At(*d64), PxRgba64(32768, 0, 32767, 65535));

    auto ga = One(PxGrayABytes(0, 100));
    auto gs = One(PxGrayABytes(200, 100));
    ga->CompositeRectFrom(gs.Get(), kOne, VoPoint(0, 0), 0.995f);
    EXPECT_EQ(At(*ga), PxGrayABytes(100, 200));
}

TEST(ImageComposite, OpacityThresholdPerPath) {
    // Same-kind RGBA: at 0.99 the source alpha is used as it is, at 0.98 scaled (then summed, saturating).
    for (float opacity : {0.99f, 0.995f, 1.0f}) {
        auto d = One(PxRgbaBytes(0, 0, 0, 100));
        auto s = One(PxRgbaBytes(255, 255, 255, 100));
        d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*d).a, 200) << opacity;
    }
    auto d = One(PxRgbaBytes(0, 0, 0, 100));
    auto s = One(PxRgbaBytes(255, 255, 255, 100));
    d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), 0.98f);
    EXPECT_EQ(At(*d).a, 100 + 98);

    // Case C never tests the threshold: an alpha-byte source over RGBA at 0.995 scales the alpha.
    auto c = One(PxRgbaBytes(0, 0, 0, 0));
    auto mask = One(PxAlphaByte(200));
    c->CompositeRectFrom(mask.Get(), kOne, VoPoint(0, 0), 0.995f);
    EXPECT_EQ(At(*c).a, uint8_t(uint16_t(200 * 257 * 0.995f) >> 8));
    EXPECT_LT(At(*c).a, 200);
}

TEST(ImageComposite, OpacityZeroNaNAndOutOfRange) {
    for (float opacity : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto d = One(PxRgbaBytes(1, 2, 3, 4));
        auto s = One(PxRgbaBytes(9, 9, 9, 255));
        d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*d), PxRgbaBytes(1, 2, 3, 4));
        auto rgb = One(PxRgbBytes(1, 2, 3));
        rgb->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*rgb), PxRgbBytes(1, 2, 3));
        auto deep = One(PxRgba64(1, 2, 3, 4));
        deep->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*deep), PxRgba64(1, 2, 3, 4));
    }
    auto d = One(PxRgbaBytes(1, 2, 3, 4));
    auto s = One(PxRgbaBytes(9, 8, 7, 255));
    d->CompositeRectFrom(s.Get(), kOne, VoPoint(0, 0), 5.0f);
    EXPECT_EQ(At(*d), PxRgbaBytes(9, 8, 7, 255));
}

TEST(ImageComposite, CrossKindPaths) {
    // RGB over RGBA at full opacity: opaque source colour; below full, blended with the opacity form.
    auto d = One(PxRgbaBytes(5, 5, 5, 0));
    auto rgb = One(PxRgbBytes(10, 20, 30));
    d->CompositeFrom(rgb.Get());
    EXPECT_EQ(At(*d), PxRgbaBytes(10, 20, 30, 255));
    auto half = One(PxRgbaBytes(0, 0, 0, 0));
    half->CompositeRectFrom(rgb.Get(), kOne, VoPoint(0, 0), 0.5f);
    PxRgbaBytes expected(0, 0, 0, 0);
    expected.BlendOverWithOpacity(PxRgbaBytes(10, 20, 30, 255), 0.5f);
    EXPECT_EQ(At(*half), expected);

    // RGBA over RGB: alpha 0 leaves, 255 copies, between divides by 255 without rounding.
    struct Case {
        uint8_t alpha;
        PxRgbBytes result;
    } cases[] = {{0, {100, 100, 100}},
                 {255, {200, 0, 50}},
                 {128, {(200 * 128 + 100 * 127) / 255, (100 * 127) / 255, (50 * 128 + 100 * 127) / 255}}};
    for (const auto& c : cases) {
        auto target = One(PxRgbBytes(100, 100, 100));
        auto src = One(PxRgbaBytes(200, 0, 50, c.alpha));
        target->CompositeFrom(src.Get());
        EXPECT_EQ(At(*target), c.result) << int(c.alpha);
    }

    // A grey-byte source over grey-alpha goes through 16-bit RGBA (opaque grey).
    auto ga = One(PxGrayABytes(0, 0));
    auto grey = One(PxGrayByte(90));
    ga->CompositeFrom(grey.Get());
    EXPECT_EQ(At(*ga), PxGrayABytes(90, 255));
}

TEST(ImageComposite, OwnRulesOfTheKinds) {
    auto bits = One(PxGrayBit(true), 2, 1);
    PxGrayBit off(false);
    bits->SetPixel(&off, 1, 0);
    auto clear = One(PxGrayBit(false), 2, 1);
    bits->CompositeFrom(clear.Get());
    EXPECT_TRUE(At(*bits, 0).IsSet());
    EXPECT_FALSE(At(*bits, 1).IsSet());

    auto alpha = One(PxAlphaByte(100));
    auto more = One(PxAlphaByte(100));
    alpha->CompositeFrom(more.Get());
    EXPECT_EQ(At(*alpha).value, 100 + (100 * 155) / 255);
    auto below = One(PxAlphaByte(100));
    below->CompositeRectFrom(more.Get(), kOne, VoPoint(0, 0), 0.5f);
    EXPECT_EQ(At(*below).value, 100 + (50 * 155) / 255);

    auto wide = One(PxRgb48(1, 2, 3));
    auto other = One(PxRgb48(1001, 2002, 3003));
    wide->CompositeFrom(other.Get());
    EXPECT_EQ(At(*wide), PxRgb48(1001, 2002, 3003));
    auto mean = One(PxRgb48(0, 0, 0));
    auto white = One(PxRgb48(65535, 65535, 65535));
    mean->CompositeRectFrom(white.Get(), kOne, VoPoint(0, 0), 0.5f);
    EXPECT_NEAR(At(*mean).r, 32767, 2);

    // A grey byte takes the source byte whatever the opacity.
    auto g = One(PxGrayByte(10));
    auto g2 = One(PxGrayByte(200));
    g->CompositeRectFrom(g2.Get(), kOne, VoPoint(0, 0), 0.1f);
    EXPECT_EQ(At(*g).grey, 200);
}

TEST(ImageComposite, SelfCompositeDoublesAlpha) {
    auto image = One(PxRgbaBytes(10, 20, 30, 100), 2, 1);
    PxRgbaBytes zero(1, 2, 3, 0);
    image->SetPixel(&zero, 1, 0);
    image->CompositeFrom(image.Get());
    EXPECT_EQ(At(*image, 0).a, 200);
    EXPECT_EQ(At(*image, 1), zero);
}

TEST(ImageComposite, PlacementAndClip) {
    auto d = One(PxAlphaByte(0), 4, 4);
    auto s = One(PxAlphaByte(255), 4, 4);
    d->CompositeRectFrom(s.Get(), VoRect(0, 0, 1, 1), VoPoint(-1, -1), 1.0f);
    EXPECT_EQ(At(*d, 0, 0).value, 255);
    EXPECT_EQ(At(*d, 1, 0).value, 0);
    const VoRect miss(10, 10, 20, 20);
    auto e = One(PxAlphaByte(0), 4, 4);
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
            a->CompositeRectFrom(s.Get(), VoRect(0, 0, 2, 2), VoPoint(1, 0), 0.7f);
            b->CompositeRectWithMask(s.Get(), nullptr, VoRect(0, 0, 2, 2), VoPoint(1, 0), 0.7f);
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 4; ++x)
                    ASSERT_EQ(Rgba64At(*a, x, y), Rgba64At(*b, x, y));
        }
    }
}

TEST(ImageCompositeMask, GeneralPathScalesAlphaByMaskTimesOpacity) {
    auto d = One(PxRgbaBytes(0, 0, 0, 0));
    auto s = One(PxRgbaBytes(200, 100, 50, 255));
    auto m = One(PxAlphaByte(128));
    d->CompositeRectWithMask(s.Get(), m.Get(), kOne, VoPoint(0, 0), 1.0f);
    // 65535 x (128 x 0.003921569) truncated, narrowed to a byte.
    const uint16_t a = uint16_t(65535.0f * (128.0f * (1.0f * 0.003921569f)));
    EXPECT_EQ(At(*d), PxRgbaBytes(200, 100, 50, uint8_t(a >> 8)));

    // Grey-byte (and RGB) destinations ignore mask and opacity: the source colour replaces the pixel.
    auto grey = One(PxGrayByte(7));
    auto zero = One(PxAlphaByte(0));
    grey->CompositeRectWithMask(s.Get(), zero.Get(), kOne, VoPoint(0, 0), 0.3f);
    EXPECT_EQ(At(*grey).grey, (200 + 100 + 50) * 257 / 768);
    // Grey-alpha blends with alpha x mask x opacity.
    auto ga = One(PxGrayABytes(0, 0));
    auto gs = One(PxGrayABytes(100, 255));
    auto full = One(PxAlphaByte(255));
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
    for (const auto& c : cases) {
        auto d = One(PxRgbBytes(255, 255, 255));
        auto s = One(PxRgbBytes(255, 255, 255));
        auto m = One(PxAlphaByte(c.mask));
        d->CompositeRectWithMask(s.Get(), m.Get(), kOne, VoPoint(0, 0), c.opacity);
        EXPECT_EQ(At(*d).r, c.result) << int(c.mask) << " " << c.opacity;
    }
}

TEST(ImageCompositeMask, SpanBeyondTheSourceReadsBlackInsteadOfOutsideTheBuffer) {
    auto d = One(PxRgbBytes(200, 200, 200), 6, 6);
    auto s = One(PxRgbBytes(10, 10, 10), 2, 2);
    auto m = One(PxAlphaByte(255), 6, 6);
    d->CompositeRectWithMask(s.Get(), m.Get(), VoRect(0, 0, 5, 5), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*d, 1, 1), PxRgbBytes(10, 10, 10));
    EXPECT_EQ(At(*d, 4, 4), PxRgbBytes(0, 0, 0));
}
