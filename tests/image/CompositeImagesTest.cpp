/*
 * Checks which pixel tag a composite gets from its input images and which image such a tag
 * creates, and how a mask enlarged to cover another image keeps its pixels and fills the added
 * area.
 */
#include <gtest/gtest.h>

#include "image/core/VoTypedImage.h"
#include "image/utilities/CompositeImages.h"
#include "image/utilities/MaskArithmetic.h"
#include "platform/VoSmartPtr.h"

namespace {

TEST(CompositeImages, TagFollowsTheCompositeSoFar) {
    VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(1, 1)), bytes(new VoTypedImageRgbaBytes(1, 1));
    // With both of the first two images given, the second decides: deep then bytes gives Rgba, the
    // swapped order gives Rg64.
    EXPECT_EQ(PickCompositeTag(deep, bytes, nullptr, nullptr), FourCC("Rgba"));
    EXPECT_EQ(PickCompositeTag(bytes, deep, nullptr, nullptr), FourCC("Rg64"));
    EXPECT_EQ(PickCompositeTag(nullptr, nullptr, nullptr, deep), FourCC("Rg64"));
    EXPECT_EQ(PickCompositeTag(nullptr, nullptr, nullptr, nullptr), FourCC("Rgba"));
    VoSmartPtr<VoImage> made(NewCompositeImage(FourCC("GraB"), 3, 2, true));
    // A GraB request yields an Rgba image, while the Rg64 request below is kept.
    EXPECT_EQ(made->GetPixelTag(), FourCC("Rgba"));
    VoSmartPtr<VoImage> made64(NewCompositeImage(FourCC("Rg64"), 3, 2, true));
    EXPECT_EQ(made64->GetPixelTag(), FourCC("Rg64"));
}

TEST(CompositeImages, GrowToCoverFillsByFullness) {
    struct Case {
        const char* what;
        uint8_t value;
        uint8_t newArea;
    } cases[] = {{"full mask grows opaque white", 255, 255}, {"partial mask grows zero", 254, 0}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(100, 50)),
            other(new VoTypedImageAlphaByte(60, 80));
        PxAlphaByte v(c.value);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                mask->SetPixelByte(&v, x, y);
        GrowImageToCover(mask, other);
        // Each axis takes the larger size: 100x50 against 60x80 gives 100x80, so row 70 read below
        // lies in the added part.
        EXPECT_EQ(mask->GetWidth(), 100) << c.what;
        EXPECT_EQ(mask->GetHeight(), 80) << c.what;
        PxAlphaByte old, added;
        mask->GetPixelByte(&old, 10, 10);
        mask->GetPixelByte(&added, 10, 70);
        EXPECT_EQ(old.value, c.value) << c.what;
        EXPECT_EQ(added.value, c.newArea) << c.what;
    }
    VoSmartPtr<VoImage> big(new VoTypedImageAlphaByte(5, 5)), small(new VoTypedImageAlphaByte(2, 2));
    GrowImageToCover(big, small);
    EXPECT_EQ(big->GetWidth(), 5);
    // Null on either side must simply return; no result is checked.
    GrowImageToCover(nullptr, small);
    GrowImageToCover(big, nullptr);
}

}  // namespace
