#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoRect.h"
#include "image/utilities/ValueCurves.h"
#include "tests/image/MaskArt.h"

namespace {

TEST(ValueCurves, ScaleByKind) {
    VoSmartPtr<VoImage> mask = MaskOf(3, 1, 0);
    SetMaskByte(*mask, 1, 0, 100);
    SetMaskByte(*mask, 2, 0, 200);
    ScaleImageValues(*mask, 2.0, nullptr);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 0);
    EXPECT_EQ(MaskByte(*mask, 1, 0), 200);
    EXPECT_EQ(MaskByte(*mask, 2, 0), 255);

    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(2, 1));
    const PxRgbaBytes p(100, 130, 7, 99);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    rgba->SetPixelRgbaBytes(&p, 1, 0);
    const VoRect first(-3, -3, 0, 0);
    ScaleImageValues(*rgba, 2.0, &first);
    PxRgbaBytes q;
    rgba->GetPixelRgbaBytes(&q, 0, 0);
    EXPECT_EQ(q, PxRgbaBytes(200, 255, 14, 99)) << "alpha kept";
    rgba->GetPixelRgbaBytes(&q, 1, 0);
    EXPECT_EQ(q, p) << "outside the rectangle";

    VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(1, 1));
    const PxRgba64 c(40000, 1000, 0, 123);
    deep->SetPixelRgba64(&c, 0, 0);
    ScaleImageValues(*deep, 2.0, nullptr);
    PxRgba64 d;
    deep->GetPixelRgba64(&d, 0, 0);
    EXPECT_EQ(d, PxRgba64(65535, 2000, 0, 123));
}

TEST(ValueCurves, NonFiniteAndNegativeFactorsStayInRange) {
    for (double f : {-2.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        VoSmartPtr<VoImage> mask = MaskOf(1, 1, 100);
        ScaleImageValues(*mask, f, nullptr);
        EXPECT_EQ(MaskByte(*mask, 0, 0), 0) << f;
        VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(1, 1));
        const PxRgba64 c(100, 100, 100, 100);
        deep->SetPixelRgba64(&c, 0, 0);
        ScaleImageValues(*deep, f, nullptr);
        PxRgba64 d;
        deep->GetPixelRgba64(&d, 0, 0);
        EXPECT_EQ(d, PxRgba64(0, 0, 0, 100)) << f;
    }
}

TEST(ValueCurves, ContrastTable) {
    struct Case {
        float amount;
        int index, entry;
    } cases[] = {{1.0f, 1, 22},    {1.0f, 128, 222},  {1.0f, 255, 255}, {-0.5f, 0, 0},    {-0.5f, 5, 0},
                 {-0.5f, 128, 23}, {-0.5f, 255, 227}, {0.5f, 128, 192}, {5.0f, 255, 255}, {1.0f, 0, 0}};
    for (const Case& c : cases) {
        int table[256];
        BuildContrastCurve(c.amount, table);
        EXPECT_EQ(table[c.index], c.entry) << c.amount << " at " << c.index;
    }
    VoSmartPtr<VoImage> mask = MaskOf(1, 1, 128);
    ApplyContrastCurve(*mask, 0.0f);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 128);
    ApplyContrastCurve(*mask, 1.0f);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 222);
    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(1, 1));
    const PxRgbaBytes p(128, 128, 0, 77);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    ApplyContrastCurve(*rgba, -0.5f);
    PxRgbaBytes q;
    rgba->GetPixelRgbaBytes(&q, 0, 0);
    EXPECT_EQ(q, PxRgbaBytes(23, 23, 0, 77));
}

TEST(ValueCurves, FadeToFull) {
    struct Case {
        float t;
        uint8_t in, out;
    } cases[] = {{0.5f, 0, 127}, {0.5f, 100, 177}, {0.5f, 255, 255}, {0.0f, 33, 33}, {1.0f, 0, 255}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> mask = MaskOf(2, 2, c.in);
        FadeMaskToFull(*mask, c.t);
        EXPECT_EQ(MaskByte(*mask, 1, 1), c.out) << c.t << " " << int(c.in);
    }
}

TEST(ValueCurves, FadeAlongSegment) {
    VoSmartPtr<VoImage> mask = MaskOf(200, 10, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(10, 5), VoDPoint2d(110, 5)));
    const struct {
        int32_t x;
        uint8_t v;
    } columns[] = {{0, 0}, {10, 0}, {11, 2}, {60, 127}, {109, 252}, {110, 255}, {199, 255}};
    for (int32_t y : {0, 9})
        for (const auto& c : columns)
            EXPECT_EQ(MaskByte(*mask, c.x, y), c.v) << c.x << "," << y;

    // Both ends in one pixel: no direction, the mask becomes 0.
    mask = MaskOf(4, 4, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(1.2, 1.2), VoDPoint2d(1.7, 1.9)));
    EXPECT_EQ(MaskByte(*mask, 1, 1), 0);
    EXPECT_EQ(MaskByte(*mask, 3, 3), 0);

    // Ends far away or not finite end in bounded time and keep the values defined.
    mask = MaskOf(4, 4, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(-1e300, 2), VoDPoint2d(std::nan(""), 2)));
    EXPECT_LE(MaskByte(*mask, 0, 0), 255);
}

}  // namespace
