/*
 * Checks how a brush made of several tip images turns them into the tips it paints with. An image
 * is first built into a tip, where softness and opacity change its values, and GetScaledTip then
 * returns a scaled and possibly rotated copy and moves on to the next image. Because each call
 * advances that counter, the order and number of calls decide what a test sees. Where no image is
 * available, the soft disc of a plain VoBrush takes its place.
 */
#include <gtest/gtest.h>

#include "RenderTestImages.h"
#include "render/brush/VoMultiBrush.h"

namespace {

// With one value everywhere, scaling can't change what is read from the middle of a tip.
VoSmartPtr<VoImage> Uniform(int32_t w, int32_t h, uint8_t value) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxAlphaByte>(w, h));
    FillBytes(*image, [value](int32_t, int32_t) { return value; });
    return image;
}

// A brush of one uniform tip image; the built tip's centre value.
uint8_t BuiltValue(uint8_t sample, float softness, float opacity = 1.0f) {
    VoMultiBrush brush;
    brush.SetSoftness(softness);
    brush.SetOpacity(opacity);
    VoSmartPtr<VoImage> tip = Uniform(20, 20, sample);
    brush.SetTip(tip.Get(), 0);
    // Called for its effect: it builds the tip that the next line reads, and the returned copy is
    // dropped.
    brush.GetScaledTip(1.0f, 0.0f);
    return GetByte(*brush.GetBuiltTip(), 10, 10);
}

}  // namespace

TEST(VoMultiBrush, ContrastGrowsBelowHalfSoftness) {
    struct Case {
        uint8_t sample;
        float softness;
        float opacity;
        uint8_t value;
    };
    // The contrast factor falls from 2 at softness 0 to 1.5 at 0.25 and 1 at 0.5. Fractions are
    // cut off, not rounded: 236.5 gives 236 and 255 x 0.5 gives 127.
    const Case cases[] = {
        {200, 0.0f, 1.0f, 255},   // 73 x 2 + 127 = 273, clamped
        {50, 0.0f, 1.0f, 0},      // -77 x 2 + 127 = -27, clamped
        {200, 0.25f, 1.0f, 236},  // k 1.5: 73 x 1.5 + 127 = 236.5
        {50, 0.25f, 1.0f, 11},    // -77 x 1.5 + 127 = 11.5
        {100, 0.5f, 1.0f, 100},   // no contrast from 0.5 on
        {100, 0.8f, 0.5f, 50},    // opacity after contrast
        {200, 0.0f, 0.5f, 127},   // clamped to 255 before the opacity
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuiltValue(c.sample, c.softness, c.opacity), c.value)
            << int(c.sample) << " softness " << c.softness << " opacity " << c.opacity;
}

TEST(VoMultiBrush, TipsCycleInOrderAndACloneContinues) {
    VoMultiBrush brush;
    // Softness 0.5 keeps contrast out, so the values arrive unchanged. At softness 0 a 10 would
    // become (10 - 127) x 2 + 127 = -107 and be clamped to 0.
    brush.SetSoftness(0.5f);
    for (uint32_t i = 0; i < 3; ++i)
        brush.SetTip(Uniform(8, 8, static_cast<uint8_t>(10 * (i + 1))).Get(), i);
    std::vector<int> seen;
    for (int n = 0; n < 5; ++n)
        seen.push_back(GetByte(*brush.GetScaledTip(1.0f, 0.0f), 10, 10));
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 10, 20}));
    EXPECT_EQ(brush.GetDabCounter(), 5u);
    VoSmartPtr<VoBrush> clone(brush.Clone());
    ASSERT_NE(dynamic_cast<VoMultiBrush*>(clone.Get()), nullptr);
    // The clone takes over the count of 5, and 5 mod 3 selects the third image, so it continues
    // with 30 and then 10.
    EXPECT_EQ(GetByte(*clone->GetScaledTip(1.0f, 0.0f), 10, 10), 30);
    EXPECT_EQ(GetByte(*clone->GetScaledTip(1.0f, 0.0f), 10, 10), 10);
    EXPECT_EQ(GetByte(*brush.GetScaledTip(1.0f, 0.0f), 10, 10), 30) << "the source's counter is its own";
}

TEST(VoMultiBrush, OneTipKeepsItsFirstRotation) {
    VoMultiBrush brush;
    brush.SetSoftness(0.5f);
    // A ramp along x: turning by about half a turn mirrors it.
    VoSmartPtr<VoImage> ramp(new VoTypedImage<PxAlphaByte>(20, 20));
    // Runs from 5 to 195 over the 20 columns, so it fits a byte and no two columns are equal.
    FillBytes(*ramp, [](int32_t x, int32_t) { return static_cast<uint8_t>(10 * x + 5); });
    brush.SetTip(ramp.Get(), 0);
    const VoSmartPtr<VoImage> first = brush.GetScaledTip(1.0f, 0.0f);
    EXPECT_TRUE(SameBytes(*first, *brush.GetBuiltTip())) << "angle 0 leaves the copy unrotated";
    EXPECT_EQ(brush.GetScaledTip(1.0f, 0.7f).Get(), first.Get()) << "a kept copy is not turned again";

    VoMultiBrush turned;
    turned.SetSoftness(0.5f);
    turned.SetTip(ramp.Get(), 0);
    const VoSmartPtr<VoImage> copy = turned.GetScaledTip(1.0f, 0.001f);
    EXPECT_FALSE(SameBytes(*copy, *turned.GetBuiltTip()));
    // Columns 4 and 15 mirror each other (4 + 15 = 19). The ramp has 45 and 155 there, so the
    // order of the two shows the direction.
    EXPECT_GT(GetByte(*copy, 4, 10), GetByte(*copy, 15, 10)) << "turned by pi - 0.001: the ramp runs back";
    EXPECT_EQ(turned.GetScaledTip(1.0f, 2.0f).Get(), copy.Get());
}

TEST(VoMultiBrush, WithoutImagesItPaintsTheSoftDisc) {
    VoMultiBrush multi;
    VoBrush plain;
    plain.BuildTip();
    const VoSmartPtr<VoImage> tip = multi.GetScaledTip(1.0f, 0.0f);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(SameBytes(*tip, *plain.GetTip()));
    EXPECT_EQ(multi.GetCurrentIndex(), -1);
    // A null entry selects no image: the disc again.
    multi.SetTip(nullptr, 1);
    // Setting entry 1 of an empty list makes it two long, with nothing in entry 0.
    EXPECT_EQ(multi.GetTipCount(), 2u);
    EXPECT_TRUE(SameBytes(*multi.GetScaledTip(1.0f, 0.0f), *plain.GetTip()));
}

TEST(VoMultiBrush, TipTakesTheImageAspectAndTheCursorShowsTheDisc) {
    VoMultiBrush brush;
    brush.SetTip(Uniform(40, 20, 255).Get(), 0);
    const VoSmartPtr<VoImage> tip = brush.GetScaledTip(0.5f, 0.0f);
    // The 40 x 20 image fits the 20-wide tip as 20 x 10; scale 0.5 then halves only the returned
    // copy.
    EXPECT_EQ(brush.GetBuiltTip()->GetWidth(), 20);
    EXPECT_EQ(brush.GetBuiltTip()->GetHeight(), 10);
    EXPECT_EQ(tip->GetWidth(), 10);
    EXPECT_EQ(tip->GetHeight(), 5);
    EXPECT_EQ(brush.GetTipWidth(), 20);
    EXPECT_EQ(brush.GetTipHeight(), 20) << "the plain tip stays the disc";
    EXPECT_EQ(GetByte(*brush.GetTip(), 0, 0), 0);
}
