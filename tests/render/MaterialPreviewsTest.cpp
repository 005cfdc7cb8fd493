// The material panel's generated reflection pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestImages.h"
#include "core/parallel/VoParallel.h"
#include "render/shading/MaterialPreviews.h"

TEST(MaterialPreviews, BothAreNewPicturesHeldOnlyByTheCaller) {
    using Maker = VoSmartPtr<VoImage>& (*)(VoSmartPtr<VoImage>&, int32_t, int32_t);
    for (Maker make : {Maker(&MakeStreakPreview), Maker(&MakeRingPreview)}) {
        VoSmartPtr<VoImage> old(new VoTypedImage<PxRgbaBytes>(1, 1));
        VoSmartPtr<VoImage> out = old;
        VoSmartPtr<VoImage>& back = make(out, 200, 120);
        EXPECT_EQ(&back, &out);
        ASSERT_TRUE(out);
        EXPECT_NE(out.Get(), old.Get());
        EXPECT_EQ(out->GetWidth(), 200);
        EXPECT_EQ(out->GetHeight(), 120);
        EXPECT_EQ(out->GetRefCount(), 1u);
        EXPECT_EQ(old->GetRefCount(), 1u);
        // Every pixel is set, opaque.
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 200; ++x)
                ASSERT_EQ(GetRgba(*out, x, y).a, 255) << x << "," << y;
        EXPECT_FALSE(make(out, 0, 10));
        EXPECT_FALSE(make(out, 10, -1));
    }
}

TEST(MaterialPreviews, RingsAreDarkAtTheCentreAndTheRampsEndAtTheEdges) {
    VoSmartPtr<VoImage> ring;
    MakeRingPreview(ring, 200, 200);
    // Ramp entry 0 is the first stop's grey 16383, entry 255 the last stop's 58981; bytes 63 and 230.
    struct Case {
        int32_t x, y;
        uint8_t grey;
    };
    const Case cases[] = {{100, 100, 63}, {0, 0, 230}, {0, 100, 230}, {100, 0, 230}};
    for (const Case& c : cases) {
        const PxRgbaBytes p = GetRgba(*ring, c.x, c.y);
        EXPECT_EQ(p.r, c.grey) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.grey) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.grey) << c.x << "," << c.y;
    }
    // Symmetric about the centre and the diagonal; the brightest stop (at 55) lies inside the rings:
    // along the middle row v = |nx|, so the column 100 + 55 is far brighter than the centre.
    for (int32_t d = 1; d < 100; d += 7) {
        EXPECT_EQ(GetRgba(*ring, 100 + d, 100).r, GetRgba(*ring, 100 - d, 100).r) << d;
        EXPECT_EQ(GetRgba(*ring, 100, 100 + d).r, GetRgba(*ring, 100 + d, 100).r) << d;
    }
    EXPECT_GE(GetRgba(*ring, 155, 100).r, 250);
}

TEST(MaterialPreviews, StreaksAreFullLightBlueOnTheirCurveAndDarkFarFromAll) {
    VoSmartPtr<VoImage> streaks;
    MakeStreakPreview(streaks, 200, 200);
    // Row 100: fy = 1.15, fy^3 = 1.5209; column 39: fx = 1.53, 0.009 off the first curve, so
    // p1^2 = 0.99983 and the other two streaks add 0.0066: the intensity reaches 1.
    EXPECT_EQ(GetRgba(*streaks, 39, 100), PxRgbaBytes(165, 200, 255, 255));
    // Row 50, column 40: fy = 0.15, fx = 1.55, far from all three curves (at 0.0034, 4.49 and 0.13):
    // intensity 0.1468, a source alpha of 37 over black.
    const PxRgbaBytes far = GetRgba(*streaks, 40, 50);
    EXPECT_NEAR(far.r, 165 * 37 / 255, 1);
    EXPECT_NEAR(far.b, 37, 1);
    EXPECT_EQ(far.a, 255);
}

TEST(MaterialPreviews, TheSameBytesOnAnyNumberOfThreads) {
    using Maker = VoSmartPtr<VoImage>& (*)(VoSmartPtr<VoImage>&, int32_t, int32_t);
    for (Maker make : {Maker(&MakeStreakPreview), Maker(&MakeRingPreview)}) {
        VoSmartPtr<VoImage> one, all;
        SetParallelThreads(1);
        make(one, 640, 480);
        SetParallelThreads(0);
        make(all, 640, 480);
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) ASSERT_EQ(GetRgba(*one, x, y), GetRgba(*all, x, y)) << x << "," << y;
    }
}
