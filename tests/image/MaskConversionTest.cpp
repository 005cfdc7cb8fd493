/*
 * Checks how pictures become one-byte masks, how a mask is tested for being full, and how it crops
 * a picture. The source's kind decides the conversion: an alpha mask is shared, RGB and RGBA bytes
 * give grey levels, and 16-bit RGBA gives its alpha. Cropping takes its rectangle from the caller
 * or else from the mask's bounds.
 */
#include <gtest/gtest.h>

#include "core/geometry/VoRect.h"
#include "image/utilities/MaskConversion.h"
#include "image/utilities/MasksFromImages.h"
#include "tests/image/MaskArt.h"

namespace {

TEST(MaskConversion, GreyLevelTruncates) {
    // The expected bytes are the truncated mean of the three channels: (255 + 255 + 254) / 3 is
    // 254.67, so 254, and (1 + 1 + 0) / 3 is 0.67, so 0.
    struct Case {
        PxRgbBytes colour;
        uint8_t expected;
    } cases[] = {{PxRgbBytes(255, 255, 254), 254}, {PxRgbBytes(1, 1, 0), 0}, {PxRgbBytes(30, 60, 90), 60}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> source(new VoTypedImageRgbBytes(2, 1));
        source->SetPixelRgbBytes(&c.colour, 1, 0);
        VoSmartPtr<VoImage> mask = MaskOf(2, 1, 9);
        ConvertToMask(*mask, *source);
        EXPECT_EQ(MaskByte(*mask, 1, 0), c.expected);
    }
    // Grey bytes are copied as they are.
    VoSmartPtr<VoImage> grey(new VoTypedImageGrayByte(3, 1));
    const PxRgbBytes g(77, 77, 77);
    grey->SetPixelRgbBytes(&g, 2, 0);
    VoSmartPtr<VoImage> mask = MaskOf(3, 1, 9);
    ConvertToMask(*mask, *grey);
    EXPECT_EQ(MaskByte(*mask, 2, 0), 77);
}

TEST(MaskConversion, MakeMaskImageByKind) {
    VoSmartPtr<VoImage> alpha = MaskOf(2, 2, 40), mask;
    // The pointer itself is shared, so a later write to one shows in the other.
    MakeMaskImage(alpha, mask);
    EXPECT_EQ(mask.Get(), alpha.Get()) << "an alpha mask is its own mask";

    // RGBA bytes give their grey levels whatever the alpha.
    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(2, 2));
    // Alpha 0 with grey 90 tells the two apart: a mask taken from alpha would read 0.
    const PxRgbaBytes p(90, 90, 90, 0);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    MakeMaskImage(rgba, mask);
    EXPECT_EQ(mask->GetPixelTag(), FourCC("AlpB"));
    EXPECT_EQ(MaskByte(*mask, 0, 0), 90);

    // 16-bit RGBA has alpha: its own conversion to the alpha byte is used.
    VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(2, 2));
    const PxRgba64 c(0, 0, 0, 0x8000);
    deep->SetPixelRgba64(&c, 1, 1);
    MakeMaskImage(deep, mask);
    // The expected byte comes from CopyFrom, which keeps the rounding from 16 to 8 bits out of
    // this test.
    VoSmartPtr<VoImage> expected(new VoTypedImageAlphaByte(2, 2));
    expected->CopyFrom(deep);
    EXPECT_EQ(MaskByte(*mask, 1, 1), MaskByte(*expected, 1, 1));
}

TEST(MaskConversion, MaskFullQuickAndFullScan) {
    VoSmartPtr<VoImage> mask = MaskOf(9, 9, 255);
    EXPECT_TRUE(IsMaskFull(*mask, nullptr));
    SetMaskByte(*mask, 4, 4, 254);
    EXPECT_FALSE(IsMaskFull(*mask, nullptr)) << "centre";
    // The centre is restored so that the zero at (2, 6) is the one pixel left to find.
    SetMaskByte(*mask, 4, 4, 255);
    SetMaskByte(*mask, 2, 6, 0);
    EXPECT_FALSE(IsMaskFull(*mask, nullptr)) << "elsewhere";
    // Clipped to the 9 x 9 mask this is columns 3-8 of rows 0-5, and (2, 6) is outside it.
    const VoRect clear(3, -4, 20, 5);
    EXPECT_TRUE(IsMaskFull(*mask, &clear)) << "rectangle clipped, missing the low pixel";
}

TEST(MaskConversion, CropToMaskBoundsAndApply) {
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(100, 100));
    const PxRgbaBytes opaque(50, 60, 70, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            image->SetPixelRgbaBytes(&opaque, x, y);
    VoSmartPtr<VoImage> mask = MaskOf(100, 100, 0);
    for (int y = 30; y < 40; ++y)
        for (int x = 10; x < 30; ++x)
            SetMaskByte(*mask, x, y, 128);
    SetMaskByte(*mask, 10, 30, 255);
    SetMaskByte(*mask, 11, 30, 11);
    VoSmartPtr<VoImage> out;
    // The mask's bounds are columns 10-29 and rows 30-39, so output (0, 0) is source (10, 30). The
    // source alpha is 255, so the resulting alpha equals the mask byte.
    CropImageToMask(out, *image, mask, nullptr, true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetWidth(), 20);
    EXPECT_EQ(out->GetHeight(), 10);
    EXPECT_EQ(out->GetPixelTag(), FourCC("Rgba"));
    PxRgbaBytes p;
    out->GetPixelRgbaBytes(&p, 0, 0);
    EXPECT_EQ(p.a, 255);
    out->GetPixelRgbaBytes(&p, 1, 0);
    EXPECT_EQ(p.a, 11);
    out->GetPixelRgbaBytes(&p, 5, 5);
    EXPECT_EQ(p.a, 128);
    EXPECT_EQ(p.r, 50);

    // A given rectangle is taken as it is; mask 0 there clears alpha.
    const VoRect rect(0, 0, 4, 1);
    CropImageToMask(out, *image, mask, &rect, true);
    EXPECT_EQ(out->GetWidth(), 5);
    out->GetPixelRgbaBytes(&p, 0, 0);
    EXPECT_EQ(p.a, 0);

    // Nothing above 10 anywhere: a 1 x 1 transparent image.
    VoSmartPtr<VoImage> empty = MaskOf(5, 5, 10);
    CropImageToMask(out, *image, empty, nullptr, false);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetWidth(), 1);
    out->GetPixelRgbaBytes(&p, 0, 0);
    EXPECT_EQ(p.a, 0);
}

}  // namespace
