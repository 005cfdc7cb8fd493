#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "RenderTestImages.h"
#include "image/utilities/MaskBounds.h"
#include "platform/VoSmartPtr.h"
#include "render/blend/BlendModes.h"
#include "render/blend/ByteOver.h"

TEST(BlendChannels, Tables) {
    struct Case {
        uint32_t a, b;
        uint8_t overlay;  // decided by a
    } overlay[] = {{127, 255, 253}, {128, 0, 2}, {255, 0, 255}, {255, 77, 255}, {0, 200, 0}, {100, 100, 78}};
    for (const Case& c : overlay)
        EXPECT_EQ(OverlayChannel(c.a, c.b, c.a), c.overlay) << c.a << " " << c.b;
    EXPECT_EQ(OverlayChannel(255, 127, 127), 253);  // decided by b

    for (uint32_t b : {0u, 50u, 127u, 128u, 200u, 255u}) {
        EXPECT_EQ(ContrastChannel(b, 0), std::max(0, static_cast<int>(2 * b) - 255)) << b;
        EXPECT_EQ(ContrastChannel(b, 255), std::min(255u, b * 3 / 2)) << b;
        EXPECT_EQ(BrightenChannel(b, 0), b);
        EXPECT_EQ(BrightenChannel(b, 255), std::min(255u, 2 * b));
    }
    EXPECT_NEAR(ContrastChannel(100, 128), 100, 1);
}

class BlendImages : public ::testing::Test {
protected:
    VoTypedImageRgbaBytes picture{4, 3}, light{4, 3};
    void SetUp() override {
        FillRgba(picture, Rgba(100, 60, 200, 255));
        FillRgba(light, Rgba(255, 255, 255, 255));
    }
    PxRgbaBytes At(int32_t x, int32_t y) { return GetRgba(picture, x, y); }
};

TEST_F(BlendImages, BrightenDoublesUnderOpaqueWhiteAndKeepsUnderBlackOrClear) {
    BrightenBlend(&picture, &picture, &light);
    PxRgbaBytes p = At(2, 1);
    EXPECT_EQ(p.r, 200);
    EXPECT_EQ(p.g, 120);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.a, 255);
    for (PxRgbaBytes l : {Rgba(0, 0, 0, 255), Rgba(255, 255, 255, 0)}) {
        SetUp();
        FillRgba(light, l);
        BrightenBlend(&picture, &picture, &light);
        EXPECT_EQ(At(0, 0).r, 100);
        EXPECT_EQ(At(3, 2).b, 200);
    }
}

TEST_F(BlendImages, ContrastWithClearLightChangesNothing) {
    FillRgba(light, Rgba(0, 0, 0, 0));
    ContrastBlend(&picture, &picture, &light);
    EXPECT_EQ(At(1, 1).r, 100);
    FillRgba(light, Rgba(0, 0, 0, 255));  // half way toward 2b - 255 = 0, alpha kept
    SetRgba(picture, 0, 0, Rgba(100, 60, 200, 90));
    ContrastBlend(&picture, &picture, &light);
    EXPECT_EQ(At(1, 1).r, (100 * 128 + 127) >> 8);
    EXPECT_EQ(At(1, 1).b, (145 * 128 + 200 * 128 + 127) >> 8);
    EXPECT_EQ(At(0, 0).a, 90);
}

TEST_F(BlendImages, OverlayByBaseReplacesWithOpaqueLight) {
    FillRgba(light, Rgba(10, 250, 128, 255));
    OverlayByBase(&picture, &light, &picture);
    PxRgbaBytes p = At(3, 0);
    EXPECT_EQ(p.r, OverlayChannel(10, 100, 100));
    EXPECT_EQ(p.g, OverlayChannel(250, 60, 60));
    EXPECT_EQ(p.b, OverlayChannel(128, 200, 200));
    EXPECT_EQ(p.a, 255);
}

TEST_F(BlendImages, OverlayCompositesByTheLightsAlpha) {
    FillRgba(light, Rgba(127, 0, 255, 255));
    Overlay(&picture, &light, &picture);
    PxRgbaBytes p = At(0, 2);
    EXPECT_EQ(p.r, OverlayChannel(127, 100, 127));
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 255);
    SetUp();
    FillRgba(light, Rgba(255, 255, 255, 0));
    Overlay(&picture, &light, &picture);
    EXPECT_EQ(At(0, 2).r, 100);
}

TEST_F(BlendImages, AreaProgressAndAbort) {
    VoRect area(1, 1, 2, 50);
    {
        ProgressSpy spy;
        BrightenBlend(&picture, &picture, &light, &area);
        EXPECT_EQ(spy.steps, 1);
        EXPECT_EQ(spy.checks, 2 * 2);  // the area clipped to the picture
    }
    EXPECT_EQ(At(0, 1).r, 100);
    EXPECT_EQ(At(1, 1).r, 200);
    EXPECT_EQ(At(2, 2).r, 200);
    EXPECT_EQ(At(3, 2).r, 100);
    {
        ProgressSpy spy;
        Overlay(&picture, &light, &picture);
        EXPECT_EQ(spy.checks, 0);  // no per-pixel check
    }
    SetUp();
    ProgressSpy spy(3);
    EXPECT_THROW(ContrastBlend(&picture, &picture, &light), VoAbort);
    EXPECT_EQ(At(1, 0).r, 125);  // (100 + 150) / 2, rounded through the mix
    EXPECT_EQ(At(2, 0).r, 100);
}

// Over plain pictures the mixes read and write rows in place and look the channel up in a table once
// the picture is large; both give what the pixel accessors give, a light without alpha included.
TEST(BlendModes, PlainPicturesMixAsThroughTheAccessors) {
    const int32_t w = 640, h = 420;  // over the table's threshold
    for (auto mix : {&ContrastBlend, &BrightenBlend}) {
        VoSmartPtr<VoImage> base(new VoTypedImageRgbaBytes(w, h)), light(new VoTypedImageRgbaBytes(w, h));
        RandomRgba(*base, 11);
        RandomRgba(*light, 12);
        for (int32_t x = 0; x < w; x += 3)
            SetRgba(*light, x, x % h, Rgba(200, 10, 90, 0));
        VoSmartPtr<VoImage> plain(base->Clone(true)), through(new AccessorRgba(w, h));
        through->CopyFrom(base.Get());
        mix(plain.Get(), plain.Get(), light.Get(), nullptr);
        mix(through.Get(), through.Get(), light.Get(), nullptr);
        EXPECT_TRUE(SameBytes(*plain, *through));
        EXPECT_FALSE(SameBytes(*plain, *base)) << "the mix changed the picture";
    }
}

// The overlay by the base lays its light over plain pictures a row at a time in vector lanes, in place
// (the picture is also the base) and within an area that starts inside a row: the bytes of the per-pixel
// lay through the accessors, lights of no and of partial alpha among them, and nothing outside the area.
TEST(BlendModes, OverlayByBaseOverPlainRowsAsThroughTheAccessors) {
    const int32_t w = 530, h = 90;
    VoSmartPtr<VoImage> base(new VoTypedImageRgbaBytes(w, h)), light(new VoTypedImageRgbaBytes(w, h));
    RandomRgba(*base, 21);
    RandomRgba(*light, 22);
    for (int32_t x = 0; x < w; x += 4)
        SetRgba(*light, x, x % h, Rgba(200, 10, 90, 0));
    const VoRect area(37, 5, 500, 80);
    for (const VoRect* a : {static_cast<const VoRect*>(nullptr), &area}) {
        VoSmartPtr<VoImage> plain(base->Clone(true)), through(new AccessorRgba(w, h));
        through->CopyFrom(base.Get());
        OverlayByBase(plain.Get(), light.Get(), plain.Get(), a);
        OverlayByBase(through.Get(), light.Get(), through.Get(), a);
        EXPECT_TRUE(SameBytes(*plain, *through));
        EXPECT_FALSE(SameBytes(*plain, *base)) << "the overlay changed the picture";
        if (!a) continue;
        for (auto [x, y] : {std::pair{36, 40}, {501, 40}, {100, 4}, {100, 81}}) {
            const PxRgbaBytes got = GetRgba(*plain, x, y), was = GetRgba(*base, x, y);
            EXPECT_TRUE(got.r == was.r && got.g == was.g && got.b == was.b && got.a == was.a)
                << x << "," << y;
        }
    }
}

// The contrast through a mask, with no fill picture over plain pictures, gives the bytes of the fill
// laid through the mask and then mixed pass by pass (the path any other kind takes).
TEST(BlendModes, ContrastThroughAMaskAsThroughAFill) {
    const int32_t w = 700, h = 400;
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    FillBytes(*mask,
              [](int32_t x, int32_t y) { return static_cast<uint8_t>(x < 100 ? 0 : (x * 5 + y * 3) & 255); });
    for (int32_t passes : {2, 3})
        for (const PxRgba64& colour :
             {PxRgba64(16383, 16383, 16383, 65535), PxRgba64(60000, 2000, 30000, 40000)}) {
            VoSmartPtr<VoImage> plain(new VoTypedImageRgbaBytes(w, h)), through(new AccessorRgba(w, h));
            RandomRgba(*plain, 21);
            through->CopyFrom(plain.Get());
            VoSmartPtr<VoImage> before(plain->Clone(true));
            ContrastBlendThroughMask(*plain, colour, *mask, passes);
            ContrastBlendThroughMask(*through, colour, *mask, passes);
            EXPECT_TRUE(SameBytes(*plain, *through)) << passes << " passes";
            EXPECT_FALSE(SameBytes(*plain, *before));
            EXPECT_EQ(GetRgba(*plain, 50, 50), GetRgba(*before, 50, 50)) << "no mask, no change";
        }
}

// The overlay's two passes of a colour through a mask, in one pass over plain pictures, give the bytes of
// the fill laid through the mask, overlaid, its alpha scaled, and overlaid again; a worked pixel; and any
// other kind, or a mask of another size, is left to the passes with a fill.
TEST(BlendModes, OverlayThroughAMaskAsThroughAFill) {
    const int32_t w = 530, h = 90;
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    FillBytes(*mask,
              [](int32_t x, int32_t y) { return static_cast<uint8_t>(x < 100 ? 0 : (x * 7 + y * 3) & 255); });
    for (const PxRgba64& colour :
         {PxRgba64(65535, 65535, 65535, 65535), PxRgba64(60000, 2000, 30000, 40000)}) {
        VoSmartPtr<VoImage> fused(new VoTypedImageRgbaBytes(w, h));
        RandomRgba(*fused, 31);
        VoSmartPtr<VoImage> passes(fused->Clone(true)), before(fused->Clone(true));
        ASSERT_TRUE(OverlayByBaseThroughMask(*fused, colour, *mask, {255, 165}));
        VoSmartPtr<VoImage> fill(new VoTypedImageRgbaBytes(w, h));
        fill->Clear();
        fill->FillThroughMask(colour, mask.Get(), VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0), 1.0f);
        OverlayByBase(passes.Get(), fill.Get(), passes.Get());
        MultiplyAlphaBy(*fill, 165);
        OverlayByBase(passes.Get(), fill.Get(), passes.Get());
        EXPECT_TRUE(SameBytes(*fused, *passes));
        EXPECT_FALSE(SameBytes(*fused, *before));
        EXPECT_EQ(GetRgba(*fused, 50, 50), GetRgba(*before, 50, 50)) << "no mask, no change";
    }
    // White through 128 over (100, 60, 200): the fill (255, 255, 255, 128) overlaid gives (199, 119, 255)
    // at 128, laid over (150, 90, 228); at 165 / 255 of that alpha (82) the overlay (255, 179, 255) gives
    // (184, 119, 237).
    VoSmartPtr<VoImage> one(new VoTypedImageRgbaBytes(2, 1)), half(new VoTypedImageAlphaByte(2, 1));
    FillRgba(*one, Rgba(100, 60, 200, 255));
    FillBytes(*half, [](int32_t x, int32_t) { return static_cast<uint8_t>(x == 0 ? 128 : 0); });
    ASSERT_TRUE(OverlayByBaseThroughMask(*one, PxRgba64(65535, 65535, 65535, 65535), *half, {255, 165}));
    EXPECT_EQ(GetRgba(*one, 0, 0), Rgba(184, 119, 237, 255));
    EXPECT_EQ(GetRgba(*one, 1, 0), Rgba(100, 60, 200, 255));
    // Other kinds and sizes are not taken.
    VoSmartPtr<VoImage> through(new AccessorRgba(w, h)), small(new VoTypedImageAlphaByte(w - 1, h));
    RandomRgba(*through, 32);
    VoSmartPtr<VoImage> kept(through->Clone(true));
    EXPECT_FALSE(OverlayByBaseThroughMask(*through, PxRgba64(65535, 0, 0, 65535), *mask, {255}));
    VoSmartPtr<VoImage> plain(new VoTypedImageRgbaBytes(w, h));
    EXPECT_FALSE(OverlayByBaseThroughMask(*plain, PxRgba64(65535, 0, 0, 65535), *small, {255}));
    EXPECT_TRUE(SameBytes(*through, *kept));
}

// BlendOver's reciprocal division, and the rows' vector lanes, against the plain division they stand
// for, for every pair of alphas and channels at the ends and inside (the row a few pixels longer than a
// multiple of four), and a worked case.
TEST(ByteOver, BlendOverAndItsRowsDivideAsThePlainFormula) {
    const uint8_t channels[] = {0, 1, 77, 128, 254, 255};
    auto mix = [](uint32_t s, uint32_t d, uint32_t sa, uint32_t na) {
        return static_cast<uint8_t>((s * sa + d * (na - sa) + na / 2) / na);
    };
    std::vector<PxRgbaBytes> sources, row, expected;
    for (uint32_t sa = 0; sa < 256; ++sa)
        for (uint32_t da = 0; da < 256; ++da)
            for (uint8_t s : channels)
                for (uint8_t d : channels) {
                    const PxRgbaBytes source(s, d, 255 - s, static_cast<uint8_t>(sa));
                    PxRgbaBytes got(d, s, 255 - d, static_cast<uint8_t>(da)), want = got;
                    if (sa == 255) {
                        want = source;
                    } else if (sa != 0) {
                        const uint32_t na = std::min<uint32_t>(255, sa + da);
                        want = PxRgbaBytes(mix(s, d, sa, na), mix(d, s, sa, na),
                                           mix(255 - s, 255 - d, sa, na), static_cast<uint8_t>(na));
                    }
                    sources.push_back(source);
                    row.push_back(got);
                    expected.push_back(want);
                    got.BlendOver(source);
                    ASSERT_EQ(got, want) << sa << " over " << da << ", channels " << int(s) << ", " << int(d);
                }
    sources.resize(sources.size() - 2);
    row.resize(sources.size());
    // Into another row (the transparent sources' pixels copied from under, in the lanes and past them),
    // the row under them left as it was; then in place.
    const std::vector<PxRgbaBytes> under = row;
    std::vector<PxRgbaBytes> into(row.size());
    BlendBytesOverInto(reinterpret_cast<uint8_t*>(into.data()),
                       reinterpret_cast<const uint8_t*>(under.data()),
                       reinterpret_cast<const uint8_t*>(sources.data()), static_cast<int32_t>(row.size()));
    EXPECT_TRUE(under == row);
    for (size_t i = 0; i < into.size(); ++i)
        ASSERT_EQ(into[i], expected[i]) << "pixel " << i << " laid into another row";
    BlendBytesOver(reinterpret_cast<uint8_t*>(row.data()), reinterpret_cast<const uint8_t*>(sources.data()),
                   static_cast<int32_t>(row.size()));
    for (size_t i = 0; i < row.size(); ++i)
        ASSERT_EQ(row[i], expected[i]) << "row pixel " << i;
    // Half-opaque red over half-opaque blue: alpha 255, each channel (255 x 128 + 127) / 255; in a row,
    // in the lanes and past them.
    PxRgbaBytes p(0, 0, 255, 127);
    p.BlendOver(PxRgbaBytes(255, 0, 0, 128));
    EXPECT_EQ(p, PxRgbaBytes(128, 0, 127, 255));
    std::vector<PxRgbaBytes> blue(6, PxRgbaBytes(0, 0, 255, 127)), red(6, PxRgbaBytes(255, 0, 0, 128));
    BlendBytesOver(reinterpret_cast<uint8_t*>(blue.data()), reinterpret_cast<const uint8_t*>(red.data()), 6);
    for (const PxRgbaBytes& q : blue)
        EXPECT_EQ(q, PxRgbaBytes(128, 0, 127, 255));
}

TEST(ByteOver, LaysTheRectangleOverAsCompositeRectFromInPlaceOrIntoAThird) {
    VoSmartPtr<VoImage> top(new VoTypedImage<PxRgbaBytes>(90, 70)),
        base(new VoTypedImage<PxRgbaBytes>(90, 70));
    RandomRgba(*top, 7);
    RandomRgba(*base, 8);
    // Some pixels of no alpha, which must leave the base as it is.
    auto& plain = static_cast<VoTypedImageRgbaBytes&>(*top);
    for (int32_t y = 0; y < 70; y += 3)
        plain.Row(y)[3] = 0;
    // What laying src's pixels from `from` at `at` over the base gives, one BlendOver a pixel, clipped to
    // the base.
    const auto& under = static_cast<const VoTypedImageRgbaBytes&>(*base);
    auto laid = [&](const VoRect& from, const VoPoint& at) {
        VoSmartPtr<VoImage> out(base->Clone(true));
        auto& pixels = static_cast<VoTypedImageRgbaBytes&>(*out);
        for (int32_t y = from.top; y <= from.bottom; ++y)
            for (int32_t x = from.left; x <= from.right; ++x) {
                const int32_t dx = x - from.left + at.x, dy = y - from.top + at.y;
                if (dx >= 90 || dy >= 70) continue;
                PxRgbaBytes p = under.PixelAt(dx, dy);
                p.BlendOver(plain.PixelAt(x, y));
                pixels.StorePixel(dx, dy, p);
            }
        return out;
    };
    const VoRect rect(5, 9, 80, 60);
    VoSmartPtr<VoImage> expected = laid(rect, rect.TopLeft()), got(base->Clone(true)),
                        composite(base->Clone(true));
    composite->CompositeRectFrom(top.Get(), rect, rect.TopLeft(), 1.0f);
    EXPECT_TRUE(SameBytes(*composite, *expected));
    LayBytesOver(static_cast<VoTypedImageRgbaBytes&>(*got), plain, rect);
    EXPECT_TRUE(SameBytes(*got, *expected));
    EXPECT_FALSE(SameBytes(*got, *base));
    // Laid elsewhere, the rows cut at the base's right and bottom edges (an odd width of 50 pixels: lanes
    // and the pixels past them).
    VoSmartPtr<VoImage> moved(base->Clone(true));
    moved->CompositeRectFrom(top.Get(), VoRect(3, 4, 60, 50), VoPoint(40, 30), 1.0f);
    EXPECT_TRUE(SameBytes(*moved, *laid(VoRect(3, 4, 60, 50), VoPoint(40, 30))));

    // Laid into a third image: within the rectangle the same bytes, outside it the third image's own,
    // and the base untouched.
    VoSmartPtr<VoImage> third(new VoTypedImage<PxRgbaBytes>(90, 70)), untouched(base->Clone(true));
    RandomRgba(*third, 9);
    VoSmartPtr<VoImage> before(third->Clone(true));
    auto& into = static_cast<VoTypedImageRgbaBytes&>(*third);
    LayBytesOverInto(into, static_cast<const VoTypedImageRgbaBytes&>(*base), plain, rect);
    EXPECT_TRUE(SameBytes(*base, *untouched));
    const auto& want = static_cast<const VoTypedImageRgbaBytes&>(*expected);
    const auto& was = static_cast<const VoTypedImageRgbaBytes&>(*before);
    for (int32_t y = 0; y < 70; ++y)
        for (int32_t x = 0; x < 90; ++x)
            ASSERT_EQ(into.PixelAt(x, y),
                      rect.Contains(VoPoint(x, y)) ? want.PixelAt(x, y) : was.PixelAt(x, y))
                << x << "," << y;

    // Laid and cleared: the same over the base, and each source pixel of the rectangle with alpha is
    // then 0; those without, and everything outside the rectangle, are left.
    VoSmartPtr<VoImage> cleared(base->Clone(true)), source(top->Clone(true));
    auto& drained = static_cast<VoTypedImageRgbaBytes&>(*source);
    LayBytesOverAndClear(static_cast<VoTypedImageRgbaBytes&>(*cleared), drained, rect);
    EXPECT_TRUE(SameBytes(*cleared, *expected));
    for (int32_t y = 0; y < 70; ++y)
        for (int32_t x = 0; x < 90; ++x) {
            const PxRgbaBytes was = plain.PixelAt(x, y), now = drained.PixelAt(x, y);
            const bool laid = rect.Contains(VoPoint(x, y)) && was.a != 0;
            ASSERT_EQ(now, laid ? PxRgbaBytes() : was) << x << "," << y;
        }
}
