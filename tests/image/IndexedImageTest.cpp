// The indexed-colour typed image and the registered indexed image class.
#include <gtest/gtest.h>

#include <vector>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "image/kinds/VoIndexedImage.h"
#include "platform/VoSmartPtr.h"

namespace {

// Writes each pixel explicitly, even for index 0, so that tests do not depend on what a new image
// contains.
VoSmartPtr<VoIndexedImage> MakeIndexed(int32_t w, int32_t h, uint8_t fill = 0) {
    VoSmartPtr<VoIndexedImage> image(new VoIndexedImage(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxIndexedColor p(fill);
            image->SetPixel(&p, x, y);
        }
    return image;
}

// Takes the typed base, so it serves both the plain typed image and VoIndexedImage. It reads the
// native pixel, which keeps grey conversions out of the checked value.
uint8_t IndexAt(const VoTypedImage<PxIndexedColor>& image, int32_t x, int32_t y) {
    PxIndexedColor p;
    image.GetPixel(&p, x, y);
    return p.index;
}

// Stores the index as a native pixel, without the averaging that a write in an RGBA form would
// bring.
void Put(VoTypedImage<PxIndexedColor>& image, uint8_t index, int32_t x, int32_t y) {
    const PxIndexedColor p(index);
    image.SetPixel(&p, x, y);
}

}  // namespace

TEST(IndexedColorPixel, ConversionsAndMix) {
    // The index is widened as a grey by 257, so 200 gives 51400 in each colour, and alpha is full
    // even for index 0.
    EXPECT_EQ(PxIndexedColor(200).ToRgba64(), PxRgba64(51400, 51400, 51400, 65535));
    EXPECT_EQ(PxIndexedColor(0).ToRgba64(), PxRgba64(0, 0, 0, 65535));
    struct From {
        PxRgba64 colour;
        uint8_t index;
    } froms[] = {{{65535, 0, 0, 0}, 85}, {{65535, 65535, 65535, 0}, 255}, {{51400, 51400, 51400, 7}, 200}};
    for (const auto& f : froms) {
        PxIndexedColor p;
        p.FromRgba64(f.colour);
        EXPECT_EQ(p.index, f.index);
    }
    struct Mix {
        uint8_t from, to;
        float t;
        uint8_t expected;
    } mixes[] = {{0, 255, 0.5f, 127},
                 {0, 255, 0.999f, 254},
                 {0, 255, 1.0f, 255},
                 {77, 255, 0.0f, 77},
                 {10, 20, 0.5f, 15}};
    for (const auto& m : mixes) {
        PxIndexedColor p(m.from);
        p.Lerp(PxIndexedColor(m.to), m.t);
        EXPECT_EQ(p.index, m.expected) << m.t;
    }
    PxIndexedColor p(3);
    // There is one channel, so even an out-of-range channel number yields the address of the
    // index.
    EXPECT_EQ(p.ChannelPtr(-5), &p.index);
}

TEST(IndexedTypedImage, LayoutFormsAndName) {
    // Initialisation belongs to the whole process and another test may have run it already, hence
    // the check.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoTypedImageIndexedColor> image(new VoTypedImageIndexedColor(5, 3));
    // Five one-byte pixels are rounded up to 8 bytes a row, and three rows make 24.
    EXPECT_EQ(image->GetRowBytes(), 8);
    EXPECT_EQ(image->GetBufferSize(), 24u);
    EXPECT_EQ(image->GetPixelTag(), FourCC("IndC"));
    EXPECT_EQ(image->GetCanonicalTag(), FourCC("IndC"));
    EXPECT_EQ(image->GetBitsPerPixel(), 8);
    EXPECT_EQ(image->GetChannelCount(), 1);
    EXPECT_FALSE(image->HasAlpha());
    EXPECT_EQ(image->GetStreamClassName(), "VoTypedImage<PxIndexedColor>");
    // The plain typed image cannot make another of its kind this way, in contrast to
    // VoIndexedImage, which can.
    EXPECT_EQ(image->NewOfSameClass(), nullptr);

    Put(*image, 200, 1, 1);
    PxRgbaBytes rgba;
    image->GetPixelRgbaBytes(&rgba, 1, 1);
    // The byte form repeats the index in all four channels, alpha included, whereas the 16-bit
    // form below is a grey with full alpha. Code that blends from the byte form therefore sees the
    // index as opacity too.
    EXPECT_EQ(rgba, PxRgbaBytes(200, 200, 200, 200));
    PxRgba64 w;
    image->GetPixelRgba64(&w, 1, 1);
    EXPECT_EQ(w, PxRgba64(51400, 51400, 51400, 65535));
    // The average (31 + 20 + 10) / 3 is 20.33, stored as 20; alpha 99 is ignored.
    PxRgbaBytes in(31, 20, 10, 99);
    image->SetPixelRgbaBytes(&in, 2, 2);
    EXPECT_EQ(IndexAt(*image, 2, 2), 20);
    PxAlphaByte seven(7), b;
    image->SetPixelByte(&seven, 3, 0);
    image->GetPixelByte(&b, 3, 0);
    EXPECT_EQ(b.value, 7);
    const uint8_t nine = 9;
    // Channel 3 does not exist in a one-channel pixel, but the write still lands on the index.
    image->SetChannel(&nine, 4, 2, 3);
    EXPECT_EQ(IndexAt(*image, 4, 2), 9);

    // The typed image reads transparent black outside; the class reads opaque black.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    image->GetPixelRgba64(&w, -1, 0);
    EXPECT_EQ(w, PxRgba64(0, 0, 0, 0));
    image->GetPixelByte(&b, 5, 0);
    EXPECT_EQ(b.value, 0);
    image->SetPixelByte(&seven, -1, 0);
    // Three accesses fall outside, but just two are counted here; VoIndexedImage counts all three
    // of its own in the next test.
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 2);

    using T = VoPixelTraits<PxIndexedColor>;
    EXPECT_FLOAT_EQ(T::Luminance(PxIndexedColor(128)), 0.5019608f);
    EXPECT_EQ(T::Luminance(PxIndexedColor(255)), 1.0f);
    PxIndexedColor drawn(3);
    // Opacity is ignored by this blend: even at 0.1 the new index replaces the old, since
    // in-between indices are not formed here.
    T::BlendWithOpacity(drawn, PxIndexedColor(90), 0.1f);
    EXPECT_EQ(drawn.index, 90);
    EXPECT_TRUE(T::kClearWholeBuffer);
}

TEST(IndexedImage, CreatedByNameWithItsOwnAccessors) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoImageIndexedColor"));
    ASSERT_TRUE(made);
    auto* indexed = dynamic_cast<VoIndexedImage*>(made.Get());
    ASSERT_TRUE(indexed);
    // An image created by name starts at 1 x 1, because bounds include their last pixel.
    EXPECT_EQ(indexed->GetBounds(), VoRect(0, 0, 0, 0));
    EXPECT_EQ(indexed->GetStreamClassName(), "VoImageIndexedColor");
    VoSmartPtr<VoStreamable> again(indexed->NewOfSameClass());
    ASSERT_TRUE(dynamic_cast<VoIndexedImage*>(again.Get()));

    auto image = MakeIndexed(4, 3);
    const uint32_t before = VoImage::GetOutOfRangeCount();
    PxRgba64 w;
    image->GetPixelRgba64(&w, -1, 0);
    EXPECT_EQ(w, PxRgba64(0, 0, 0, 65535));
    PxRgbaBytes rgba(1, 1, 1, 1);
    // In the byte form an outside read gives 0 in alpha as well, since index 0 fills all four
    // channels.
    image->GetPixelRgbaBytes(&rgba, -1, 0);
    EXPECT_EQ(rgba, PxRgbaBytes(0, 0, 0, 0));
    PxAlphaByte b(5);
    image->SetPixelByte(&b, 4, 0);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 3);
    uint8_t ch = 1;
    // Row 3 is one past the last row of this 4 x 3 image, so this read gives index 0 and adds one
    // to the counter.
    image->GetChannel(&ch, 0, 3, 0);
    EXPECT_EQ(ch, 0);
    const uint8_t nine = 9;
    // A channel write is a native read and a native write: both count outside.
    image->SetChannel(&nine, 9, 9, 0);
    // The six are the three accesses above, one channel read at row 3, and two for the channel
    // write.
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before + 6);
    image->SetChannel(&nine, 1, 1, 3);
    EXPECT_EQ(IndexAt(*image, 1, 1), 9);

    // Samplers: index 0 outside (opaque black widened), nothing counted.
    const uint32_t samples = VoImage::GetOutOfRangeCount();
    image->SampleBilinearByte(&b, 4.0f, 0.0f);
    EXPECT_EQ(b.value, 0);
    image->SampleBilinearRgba64(&w, 4.0f, 0.0f);
    EXPECT_EQ(w, PxRgba64(0, 0, 0, 65535));
    float lum = 1.0f;
    image->SampleBilinearLuminance(&lum, 4.0f, 0.0f);
    EXPECT_EQ(lum, 0.0f);
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), samples);
    Put(*image, 255, 0, 2);
    Put(*image, 128, 1, 2);
    // Row 2 is the last row, so sampling must not need a row below it. At whole coordinates the
    // result is the pixel itself.
    image->SampleBilinearLuminance(&lum, 0.0f, 2.0f);
    EXPECT_EQ(lum, 1.0f);
    image->SampleBilinearLuminance(&lum, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(lum, 0.5019608f);
    Put(*image, 10, 2, 0);
    Put(*image, 20, 3, 0);
    // Halfway between the indices 10 and 20, the sampler gives 15.
    image->SampleBilinearByte(&b, 2.5f, 0.0f);
    EXPECT_EQ(b.value, 15);
    image->SampleBilinearRgbaBytes(&rgba, 3.5f, 0.0f);
    EXPECT_EQ(rgba, PxRgbaBytes(20, 20, 20, 20)) << "the last column is its own neighbour";
}

TEST(IndexedImage, CompositeRules) {
    auto dest = MakeIndexed(3, 1, 100);
    auto grey = MakeIndexed(3, 1, 200);
    VoSmartPtr<VoTypedImageAlphaByte> mask(new VoTypedImageAlphaByte(3, 1));
    const uint8_t weights[] = {255, 128, 0};
    for (int x = 0; x < 3; ++x) {
        const PxAlphaByte m(weights[x]);
        mask->SetPixel(&m, x, 0);
    }
    // The mask weighs the move from 100 towards 200: 255 gives 200, 128 gives 100 + 100 * 128 /
    // 255 = 150.2, stored as 150, and 0 leaves 100.
    dest->CompositeRectWithMask(grey.Get(), mask.Get(), grey->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(IndexAt(*dest, 0, 0), 200);
    EXPECT_EQ(IndexAt(*dest, 1, 0), 150);
    EXPECT_EQ(IndexAt(*dest, 2, 0), 100);

    // From an indexed source the indices are copied at any opacity.
    auto copied = MakeIndexed(3, 1, 7);
    // A blend at 0.3 would land between 7 and 200, so finding exactly 200 proves the copy.
    copied->CompositeRectFrom(grey.Get(), grey->GetBounds(), VoPoint(0, 0), 0.3f);
    EXPECT_EQ(IndexAt(*copied, 1, 0), 200);
    // Any other source blends over the index as an opaque grey.
    VoSmartPtr<VoTypedImageRgbaBytes> red(new VoTypedImageRgbaBytes(2, 1));
    const PxRgbaBytes opaqueRed(255, 0, 0, 255);
    red->SetPixel(&opaqueRed, 0, 0);
    red->SetPixel(&opaqueRed, 1, 0);
    auto onto = MakeIndexed(2, 1, 0);
    // Opaque red becomes the average of its channels, 255 / 3 = 85.
    onto->CompositeRectFrom(red.Get(), red->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(IndexAt(*onto, 0, 0), 85);
    // Clipped: a source point beyond the image changes nothing outside it.
    onto->CompositeRectFrom(red.Get(), red->GetBounds(), VoPoint(1, 0), 1.0f);
    EXPECT_EQ(IndexAt(*onto, 1, 0), 85);

    // The fill lays the colour over the index read as its own alpha.
    auto fill = MakeIndexed(2, 1, 0);
    Put(*fill, 200, 1, 0);
    VoSmartPtr<VoTypedImageAlphaByte> m100(new VoTypedImageAlphaByte(2, 1));
    const PxAlphaByte hundred(100);
    m100->SetPixel(&hundred, 0, 0);
    m100->SetPixel(&hundred, 1, 0);
    // Index 0 counts as fully transparent, so white takes over completely: 255, not the mask's
    // 100. Over index 200 the result moves 100 / 255 of the remaining 55, about 221.6, stored as
    // 222.
    fill->FillThroughMask(PxRgba64(65535, 65535, 65535, 65535), m100.Get(), m100->GetBounds(), VoPoint(0, 0),
                          1.0f);
    EXPECT_EQ(IndexAt(*fill, 0, 0), 255);
    EXPECT_EQ(IndexAt(*fill, 1, 0), 222);
}

TEST(IndexedImage, StretchSwapMixInvertCloneAndViews) {
    auto source = MakeIndexed(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            Put(*source, static_cast<uint8_t>(x + 10 * y), x, y);
    auto dest = MakeIndexed(5, 5);
    // Ten source columns are picked for five, with the ends matched: 10 + 9 * x / 4 in whole
    // numbers gives columns 10, 12, 14, 16 and 19. Rows follow the same rule.
    dest->StretchRectFrom(source.Get(), VoRect(10, 10, 19, 19), VoRect(0, 0, 4, 4), 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(IndexAt(*dest, x, y), (10 + 9 * x / 4) + 10 * (10 + 9 * y / 4)) << x << "," << y;

    // Bilinear from RGBA bytes stores the sampled one-byte form, the alpha.
    VoSmartPtr<VoTypedImageRgbaBytes> opaque(new VoTypedImageRgbaBytes(4, 4));
    const PxRgbaBytes px(10, 20, 30, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            opaque->SetPixel(&px, x, y);
    auto stretched = MakeIndexed(3, 3);
    // Storing the alpha gives 255; an averaged grey would have been 20. The destination rectangle
    // covers pixels 0 to 1 each way, so (2, 2) keeps its 0.
    stretched->StretchRectFrom(opaque.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 1, 1), 2);
    EXPECT_EQ(IndexAt(*stretched, 0, 0), 255);
    EXPECT_EQ(IndexAt(*stretched, 1, 1), 255);
    EXPECT_EQ(IndexAt(*stretched, 2, 2), 0) << "outside the destination rectangle";

    auto a = MakeIndexed(2, 1, 1), b = MakeIndexed(2, 1, 2);
    // The point is the position in the other image, so column 0 of a trades with column 1 of b.
    // Column 1 of a would need column 2 of b, which does not exist.
    a->SwapRectWith(b.Get(), VoPoint(1, 0), VoRect(0, 0, 1, 0));
    EXPECT_EQ(IndexAt(*a, 0, 0), 2);
    EXPECT_EQ(IndexAt(*a, 1, 0), 1) << "no partner pixel there: clipped";
    EXPECT_EQ(IndexAt(*b, 1, 0), 1);
    EXPECT_EQ(IndexAt(*b, 0, 0), 2);

    auto mix = MakeIndexed(2, 1, 0);
    auto toward = MakeIndexed(2, 1, 255);
    mix->MixWith(toward.Get(), 0.5f);
    EXPECT_EQ(IndexAt(*mix, 0, 0), 127);

    auto inv = MakeIndexed(2, 1, 0);
    Put(*inv, 77, 1, 0);
    // Each index becomes 255 minus itself, 77 turning into 178, so a second call restores the
    // first values.
    inv->Invert();
    EXPECT_EQ(IndexAt(*inv, 0, 0), 255);
    EXPECT_EQ(IndexAt(*inv, 1, 0), 178);
    inv->Invert();
    EXPECT_EQ(IndexAt(*inv, 1, 0), 77);

    VoSmartPtr<VoImage> clone(inv->Clone(true));
    auto* typed = dynamic_cast<VoIndexedImage*>(clone.Get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(IndexAt(*typed, 1, 0), 77);
    // Only the width is given; the height is taken from the image.
    VoSmartPtr<VoImage> wider(inv->Clone(false, 9));
    EXPECT_EQ(wider->GetWidth(), 9);
    EXPECT_EQ(wider->GetHeight(), 1);

    {
        // Both views use the pixel memory of inv, so a write through one is visible through the
        // other and in inv itself. They must go away before inv does. The block ends their life
        // first, and the checks after it show that inv still has its buffer.
        VoSmartPtr<VoImage> v1(inv->CreateView()), v2(inv->CreateView());
        auto* view1 = dynamic_cast<VoIndexedImage*>(v1.Get());
        auto* view2 = dynamic_cast<VoIndexedImage*>(v2.Get());
        ASSERT_TRUE(view1 && view2);
        EXPECT_FALSE(view1->OwnsBuffer());
        Put(*view1, 42, 0, 0);
        EXPECT_EQ(IndexAt(*view2, 0, 0), 42);
    }
    EXPECT_EQ(IndexAt(*inv, 0, 0), 42);
    EXPECT_TRUE(inv->OwnsBuffer());
}

TEST(IndexedTypedImage, CompositesThroughTheTemplate) {
    // The typed base: a same-class source copies at 0.99 and blends as greys below it.
    VoSmartPtr<VoTypedImageIndexedColor> dest(new VoTypedImageIndexedColor(1, 1));
    VoSmartPtr<VoTypedImageIndexedColor> source(new VoTypedImageIndexedColor(1, 1));
    Put(*source, 200, 0, 0);
    // A blend at 0.99 over index 0 would give 198, so 200 shows that the index was copied.
    dest->CompositeRectFrom(source.Get(), source->GetBounds(), VoPoint(0, 0), 0.99f);
    EXPECT_EQ(IndexAt(*dest, 0, 0), 200);
    Put(*dest, 0, 0, 0);
    // Below that limit the indices are mixed as greys: half of 200 over 0 is 100.
    dest->CompositeRectFrom(source.Get(), source->GetBounds(), VoPoint(0, 0), 0.5f);
    EXPECT_EQ(IndexAt(*dest, 0, 0), 100);
    // With a mask the grey replaces the index whatever the mask says.
    VoSmartPtr<VoTypedImageAlphaByte> zero(new VoTypedImageAlphaByte(1, 1));
    Put(*dest, 9, 0, 0);
    // Even a mask of 0 lets the source through here, unlike VoIndexedImage, which leaves the
    // destination alone where its mask is 0.
    dest->CompositeRectWithMask(source.Get(), zero.Get(), source->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(IndexAt(*dest, 0, 0), 200);
    // The row holds one pixel byte padded to 4, so byte 3 is padding. It is given a value first,
    // to show that Clear reaches it.
    dest->GetPixelBuffer()[3] = 7;
    dest->Clear();
    EXPECT_EQ(IndexAt(*dest, 0, 0), 0);
    EXPECT_EQ(dest->GetPixelBuffer()[3], 0) << "padding cleared too";
}

TEST(IndexedImage, CloneRefusesSizesBeyondTheLimit) {
    auto image = MakeIndexed(2, 2);
    // A size of 70000 x 70000 needs 4.9 billion bytes, and the refusal is a null result, so
    // callers of Clone must test for null.
    EXPECT_EQ(image->Clone(false, 70000, 70000), nullptr);
    // A negative width is refused too; it is not raised to 1.
    EXPECT_EQ(image->Clone(false, -3, 1), nullptr);
}
