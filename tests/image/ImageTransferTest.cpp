// Mix, paste, swap, the colour fill through a mask and alpha from a mask.
#include <gtest/gtest.h>

#include <cstring>

#include "ImageTestKinds.h"
#include "platform/VoSmartPtr.h"

TEST(ImageMix, WeightsPerKind) {
    auto rgba = Filled(PxRgbaBytes(0, 0, 0, 0));
    rgba->MixWith(Filled(PxRgbaBytes(255, 255, 255, 255)).Get(), 0.5f);
    EXPECT_EQ(At(*rgba), PxRgbaBytes(127, 127, 127, 127));
    auto rgb = Filled(PxRgbBytes(0, 0, 0));
    rgb->MixWith(Filled(PxRgbBytes(255, 255, 255)).Get(), 0.5f);
    EXPECT_EQ(At(*rgb), PxRgbBytes(127, 127, 127));
    auto same = Filled(PxRgbaBytes(1, 2, 3, 4));
    same->MixWith(Filled(PxRgbaBytes(9, 9, 9, 9)).Get(), 0.0f);
    EXPECT_EQ(At(*same), PxRgbaBytes(1, 2, 3, 4));
    // Below 1/256 the weight is 0: unchanged; from 1/256 on the channels move.
    same->MixWith(Filled(PxRgbaBytes(255, 255, 255, 255)).Get(), 0.0039f);
    EXPECT_EQ(At(*same), PxRgbaBytes(1, 2, 3, 4));
    same->MixWith(Filled(PxRgbaBytes(255, 255, 255, 255)).Get(), 0.004f);
    EXPECT_EQ(At(*same), PxRgbaBytes(2, 3, 4, 5));
    auto wide = Filled(PxRgb48(1, 2, 3));
    wide->MixWith(Filled(PxRgb48(40000, 50000, 60000)).Get(), 1.0f);
    EXPECT_EQ(At(*wide), PxRgb48(40000, 50000, 60000));
    // Another kind arrives through RGBA bytes: a 16-bit image at t = 1 takes the bytes x 257.
    auto deep = Filled(PxRgba64(0, 0, 0, 0));
    deep->MixWith(Filled(PxRgbaBytes(1, 2, 3, 4)).Get(), 1.0f);
    EXPECT_EQ(At(*deep), PxRgba64(257, 514, 771, 1028));
    // One bit: a set bit stays set; a clear bit is set only for t > 0.5.
    for (float t : {0.0f, 0.5f, 0.51f, 1.0f}) {
        auto on = Filled(PxGrayBit(true));
        on->MixWith(Filled(PxGrayBit(false)).Get(), t);
        EXPECT_TRUE(At(*on).IsSet());
        auto off = Filled(PxGrayBit(false));
        off->MixWith(Filled(PxGrayBit(true)).Get(), t);
        EXPECT_EQ(At(*off).IsSet(), t > 0.5f);
    }
    // Only the common area changes.
    auto big = Filled(PxAlphaByte(0), 4, 2);
    big->MixWith(Filled(PxAlphaByte(200), 2, 4).Get(), 1.0f);
    EXPECT_EQ(At(*big, 1, 1).value, 200);
    EXPECT_EQ(At(*big, 2, 0).value, 0);
}

TEST(ImagePaste, SkipsTransparentAndReplacesTheRest) {
    auto d = Filled(PxRgbaBytes(1, 1, 1, 1), 3, 1);
    auto s = Filled(PxRgbaBytes(200, 100, 50, 128), 3, 1);
    PxRgbaBytes clear(9, 9, 9, 0);
    s->SetPixel(&clear, 1, 0);
    d->PasteRectFrom(s.Get(), s->GetBounds(), VoPoint(0, 0));
    EXPECT_EQ(At(*d, 0), PxRgbaBytes(200, 100, 50, 128));
    EXPECT_EQ(At(*d, 1), PxRgbaBytes(1, 1, 1, 1));
    auto rgb = Filled(PxRgbBytes(0, 0, 0));
    rgb->PasteRectFrom(s.Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0));
    EXPECT_EQ(At(*rgb), PxRgbBytes(200, 100, 50));
    // 16-bit to 16-bit passes through 8 bits; an alpha below 256 counts as transparent.
    auto deep = Filled(PxRgba64(5, 5, 5, 5), 2, 1);
    auto from = Filled(PxRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF), 2, 1);
    PxRgba64 faint(1, 1, 1, 255);
    from->SetPixel(&faint, 1, 0);
    deep->PasteRectFrom(from.Get(), from->GetBounds(), VoPoint(0, 0));
    EXPECT_EQ(At(*deep, 0), PxRgba64(0x1212, 0x5656, 0x9A9A, 0xFFFF));
    EXPECT_EQ(At(*deep, 1), PxRgba64(5, 5, 5, 5));
    // One bit: by the threshold, kept under alpha 0.
    auto bits = Filled(PxGrayBit(true), 3, 1);
    auto src = Filled(PxRgbaBytes(128, 128, 127, 255), 3, 1);
    PxRgbaBytes dark(127, 128, 127, 255);
    src->SetPixel(&dark, 1, 0);
    src->SetPixel(&clear, 2, 0);
    bits->PasteRectFrom(src.Get(), src->GetBounds(), VoPoint(0, 0));
    EXPECT_TRUE(At(*bits, 0).IsSet());
    EXPECT_FALSE(At(*bits, 1).IsSet());
    EXPECT_TRUE(At(*bits, 2).IsSet());
}

TEST(ImageSwap, TwiceRestoresAndCrossKindsConvert) {
    VoSmartPtr<VoImage> a(NewImageOf<PxRgbaBytes>(5, 4)), b(NewImageOf<PxRgbaBytes>(6, 6));
    FillPattern(*a, 1);
    FillPattern(*b, 2);
    VoSmartPtr<VoImage> a0(a->Clone(true)), b0(b->Clone(true));
    a->SwapRectWith(b.Get(), VoPoint(2, 3), VoRect(1, 0, 3, 2));
    EXPECT_EQ(Rgba64At(*a, 1, 0), Rgba64At(*b0, 2, 3));
    EXPECT_EQ(Rgba64At(*b, 4, 5), Rgba64At(*a0, 3, 2));
    a->SwapRectWith(b.Get(), VoPoint(2, 3), VoRect(1, 0, 3, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(Rgba64At(*a, x, y), Rgba64At(*a0, x, y));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Rgba64At(*b, x, y), Rgba64At(*b0, x, y));

    auto bits = Filled(PxGrayBit(true), 2, 1);
    PxGrayBit off(false);
    bits->SetPixel(&off, 1, 0);
    auto rgba = Filled(PxRgbaBytes(200, 200, 200, 255), 2, 1);
    bits->SwapRectWith(rgba.Get(), VoPoint(0, 0), bits->GetBounds());
    EXPECT_EQ(At(*rgba, 0), PxRgbaBytes(255, 255, 255, 255));
    EXPECT_EQ(At(*rgba, 1), PxRgbaBytes(0, 0, 0, 0));
    EXPECT_TRUE(At(*bits, 0).IsSet());
}

TEST(ImageSwap, RectanglesBeyondEitherImageAreClipped) {
    // Unclipped, these would read and write far outside both buffers; clipped, only the valid pairs move.
    auto a = Filled(PxAlphaByte(1), 4, 4);
    auto b = Filled(PxAlphaByte(2), 4, 4);
    a->SwapRectWith(b.Get(), VoPoint(2, 2), VoRect(0, 0, 100, 100));
    EXPECT_EQ(At(*a, 0, 0).value, 2);
    EXPECT_EQ(At(*a, 1, 1).value, 2);
    EXPECT_EQ(At(*a, 2, 2).value, 1);
    EXPECT_EQ(At(*b, 3, 3).value, 1);
    EXPECT_EQ(At(*b, 0, 0).value, 2);
    a->SwapRectWith(b.Get(), VoPoint(2, 2), VoRect(-100, -100, 100, 100));
    a->SwapRectWith(b.Get(), VoPoint(50, 50), VoRect(0, 0, 3, 3));
    a->SwapRectWith(b.Get(), VoPoint(-2147483647, 0), VoRect(2147483600, 0, 2147483647, 3));
    auto rgb = Filled(PxRgbBytes(7, 7, 7), 2, 2);
    rgb->SwapRectWith(a.Get(), VoPoint(3, 3), VoRect(0, 0, 1, 1));
    EXPECT_EQ(At(*rgb, 1, 1), PxRgbBytes(7, 7, 7));
}

TEST(ImageFillThroughMask, PathsAndThreshold) {
    const PxRgba64 red(65535, 0, 0, 65535);
    struct Case {
        float opacity;
        uint8_t mask;
        uint8_t directAlpha, generalAlpha;
    } cases[] = {{1.0f, 255, 255, 255}, {0.995f, 255, 255, 253}, {0.5f, 1, 0, 0}, {1.0f, 128, 128, 128}};
    for (const auto& c : cases) {
        auto mask = Filled(PxAlphaByte(c.mask));
        auto rgba = Filled(PxRgbaBytes(0, 0, 0, 0));
        rgba->FillThroughMask(red, mask.Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0), c.opacity);
        EXPECT_EQ(At(*rgba).a, c.directAlpha) << c.opacity << " " << int(c.mask);
        // A grey-alpha mask takes the general path (case B).
        auto other = Filled(PxGrayABytes(0, c.mask));
        auto viaB = Filled(PxRgbaBytes(0, 0, 0, 0));
        viaB->FillThroughMask(red, other.Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0), c.opacity);
        EXPECT_EQ(At(*viaB).a, c.generalAlpha) << c.opacity << " " << int(c.mask);
        // A three-byte mask (drawn text) is read in place: its grey weighs as that grey in grey alpha.
        auto rgb = Filled(PxRgbBytes(c.mask, c.mask / 2, 255 - c.mask));
        auto asGrey = Filled(PxGrayABytes(0, PxRgbBytes(c.mask, c.mask / 2, 255 - c.mask).Grey()));
        auto viaRgb = Filled(PxRgbaBytes(0, 90, 0, 128));
        auto viaGrey = Filled(PxRgbaBytes(0, 90, 0, 128));
        viaRgb->FillThroughMask(red, rgb.Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0), c.opacity);
        viaGrey->FillThroughMask(red, asGrey.Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0), c.opacity);
        EXPECT_EQ(At(*viaRgb), At(*viaGrey)) << c.opacity << " " << int(c.mask);
    }
    // A byte mask placed at an offset over a partly covered picture gives, pixel for pixel, what the
    // same weights as grey alpha give.
    const uint8_t weights[4] = {0, 1, 100, 255};
    auto bytes = Filled(PxAlphaByte(0), 4, 2);
    auto greyAlpha = Filled(PxGrayABytes(0, 0), 4, 2);
    for (int32_t i = 0; i < 8; ++i) {
        const PxAlphaByte b(weights[(i + i / 4) % 4]);
        const PxGrayABytes g(0, b.value);
        bytes->SetPixel(&b, i % 4, i / 4);
        greyAlpha->SetPixel(&g, i % 4, i / 4);
    }
    auto direct = Filled(PxRgbaBytes(0, 90, 0, 128), 5, 3);
    auto general = Filled(PxRgbaBytes(0, 90, 0, 128), 5, 3);
    direct->FillThroughMask(red, bytes.Get(), VoRect(0, 0, 3, 1), VoPoint(1, 1), 1.0f);
    general->FillThroughMask(red, greyAlpha.Get(), VoRect(0, 0, 3, 1), VoPoint(1, 1), 1.0f);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(At(*direct, x, y), At(*general, x, y)) << x << "," << y;
    EXPECT_EQ(At(*direct, 4, 1).r, 255) << "the mask's (3, 0), weight 255, lands at (4, 1)";
    EXPECT_EQ(At(*direct, 0, 0), PxRgbaBytes(0, 90, 0, 128)) << "outside the mask";
    // Over opaque pixels, every channel value under every mask weight: the byte mask as the grey alpha.
    auto opaqueDirect = Filled(PxRgbaBytes(0, 0, 0, 255), 256, 256);
    auto opaqueGeneral = Filled(PxRgbaBytes(0, 0, 0, 255), 256, 256);
    auto ramp = Filled(PxAlphaByte(0), 256, 256);
    auto greyRamp = Filled(PxGrayABytes(0, 0), 256, 256);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x),
                                static_cast<uint8_t>(x * 7), 255);
            opaqueDirect->SetPixel(&p, x, y);
            opaqueGeneral->SetPixel(&p, x, y);
            const PxAlphaByte b(static_cast<uint8_t>(y));
            const PxGrayABytes g(0, b.value);
            ramp->SetPixel(&b, x, y);
            greyRamp->SetPixel(&g, x, y);
        }
    for (const PxRgba64& colour : {PxRgba64(30000, 65535, 0, 40000), PxRgba64(0, 0, 0, 65535)}) {
        opaqueDirect->FillThroughMask(colour, ramp.Get(), VoRect(0, 0, 255, 255), VoPoint(0, 0), 1.0f);
        opaqueGeneral->FillThroughMask(colour, greyRamp.Get(), VoRect(0, 0, 255, 255), VoPoint(0, 0), 1.0f);
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                ASSERT_EQ(At(*opaqueDirect, x, y), At(*opaqueGeneral, x, y)) << x << "," << y;
    }
    // Black at alpha 128 over opaque (200, 100, 0): (200 x 127 + 127) / 255 = 100, (100 x 127 + 127) / 255
    // = 50.
    auto darkened = Filled(PxRgbaBytes(200, 100, 0, 255), 2, 1);
    darkened->FillThroughMask(PxRgba64(0, 0, 0, 128 * 257), Filled(PxAlphaByte(255), 2, 1).Get(),
                              VoRect(0, 0, 1, 0), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*darkened, 1, 0), PxRgbaBytes(100, 50, 0, 255));
    // Grey destination 0, white at mask 128: grey 128.
    auto grey = Filled(PxGrayByte(0));
    grey->FillThroughMask(PxRgba64(65535, 65535, 65535, 65535), Filled(PxAlphaByte(128)).Get(),
                          VoRect(0, 0, 0, 0), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*grey).grey, 128);
    // A 10 x 10 mask at (-3, -3) covers columns and rows 0..6.
    auto target = Filled(PxAlphaByte(0), 10, 10);
    target->FillThroughMask(red, Filled(PxAlphaByte(255), 10, 10).Get(), VoRect(0, 0, 9, 9), VoPoint(-3, -3),
                            1.0f);
    EXPECT_EQ(At(*target, 6, 6).value, 255);
    EXPECT_EQ(At(*target, 7, 6).value, 0);
    // 16-bit kinds blend at 16 bits.
    auto deep = Filled(PxRgba64(0, 0, 0, 0));
    deep->FillThroughMask(red, Filled(PxAlphaByte(255)).Get(), VoRect(0, 0, 0, 0), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*deep), red);
}

TEST(ImageApplyMask, OneToOneScaledAndGrey) {
    auto mask = Filled(PxAlphaByte(0), 10, 1);
    for (int x = 0; x < 10; ++x) {
        PxAlphaByte v(uint8_t(x * 20));
        mask->SetPixel(&v, x, 0);
    }
    auto rgba = Filled(PxRgbaBytes(1, 2, 3, 255), 5, 1);
    rgba->ApplyMaskAt(mask.Get(), VoRect(2, 0, 6, 0), VoRect(0, 0, 4, 0), 1);
    EXPECT_EQ(At(*rgba, 0), PxRgbaBytes(1, 2, 3, 40));
    EXPECT_EQ(At(*rgba, 4).a, 120);
    // Filter 0 copies one to one from the mask rectangle's corner even with other extents.
    rgba->ApplyMaskAt(mask.Get(), VoRect(5, 0, 9, 0), VoRect(0, 0, 1, 0), 0);
    EXPECT_EQ(At(*rgba, 1).a, 120);
    // 10 mask columns over 100 destination columns, nearest: column u takes trunc(u x 9 / 99).
    auto wide = Filled(PxRgbaBytes(0, 0, 0, 0), 100, 1);
    wide->ApplyMaskAt(mask.Get(), VoRect(0, 0, 9, 0), VoRect(0, 0, 99, 0), 1);
    EXPECT_EQ(At(*wide, 50).a, PxTruncInt(50 * (9.0 / 99.0)) * 20);
    // Grey-alpha keeps its grey; grey bytes do not change; an inverted rectangle changes nothing.
    auto ga = Filled(PxGrayABytes(77, 255), 2, 1);
    ga->ApplyMaskAt(mask.Get(), VoRect(1, 0, 2, 0), VoRect(0, 0, 1, 0), 1);
    EXPECT_EQ(At(*ga, 1), PxGrayABytes(77, 40));
    auto g = Filled(PxGrayByte(9), 2, 1);
    g->ApplyMaskAt(mask.Get(), VoRect(1, 0, 2, 0), VoRect(0, 0, 1, 0), 1);
    EXPECT_EQ(At(*g, 0).grey, 9);
    auto inverted = Filled(PxRgbaBytes(1, 1, 1, 255), 3, 1);
    inverted->ApplyMaskAt(mask.Get(), VoRect(0, 0, 2, 0), VoRect(2, 0, 0, 0), 1);
    EXPECT_EQ(At(*inverted, 1).a, 255);
}
