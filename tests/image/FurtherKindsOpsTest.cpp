// The further image kinds through the typed-image template's operations: stream round trips, clearing,
// filling, scrolling, compositing, inverting, sampling and splatting, each answering its kind's rules.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "image/ImageKindsForTests.h"
#include "image/ImageTestKinds.h"
#include "image/kinds/VoIndexedImage.h"
#include "image/kinds/VoTypedImageCmyk64.h"
#include "image/kinds/VoTypedImageCmykBytes.h"
#include "image/kinds/VoTypedImageCmykaBytes.h"
#include "image/kinds/VoTypedImageDepthFloat.h"
#include "image/kinds/VoTypedImageXyFixed.h"
#include "image/kinds/VoTypedImageXyFloats.h"
#include "platform/VoSmartPtr.h"

namespace {

template <class Px>
void FillWith(VoTypedImage<Px>& image, const Px& p) {
    // Goes through SetPixel with a native pixel rather than through Fill, which takes an RGBA
    // colour and is itself under test.
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            image.SetPixel(&p, x, y);
}

// The pixel bytes of every row, without the padding.
template <class Px>
std::vector<uint8_t> RowsOf(const VoTypedImage<Px>& image) {
    std::vector<uint8_t> out;
    const size_t n = static_cast<size_t>(image.GetWidth()) * sizeof(Px);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        out.insert(out.end(), image.Row(y), image.Row(y) + n);
    return out;
}

template <class Px>
void RoundTrip(VoTypedImage<Px>& image) {
    // The fixed seed repeats the same bytes on each run. They are written straight into the rows,
    // so values that no colour conversion would yield are tried as well.
    std::mt19937 random(5);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (size_t i = 0; i < static_cast<size_t>(image.GetWidth()) * sizeof(Px); ++i)
            image.Row(y)[i] = static_cast<uint8_t>(random());
    if constexpr (std::is_same_v<Px, PxDepthFloat>) {
        const PxDepthFloat one(1.0f);
        image.SetPixel(&one, 0, 0);
    }
    // Each pass writes to a fresh stream, reads back and compares, first in binary, then in text.
    // The encoding must be chosen before WriteObject, and the position set back to 0 before
    // ReadObject.
    for (bool text : {false, true}) {
        SCOPED_TRACE(image.GetStreamClassName() + (text ? " text" : " binary"));
        VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
        if (text) UseTextEncoding(*s);
        s->WriteObject(image);
        s->SetPosition(0);
        VoSmartPtr<VoStreamable> object(s->ReadObject());
        auto* read = dynamic_cast<VoTypedImage<Px>*>(object.Get());
        // Leaves the helper when the stream yields another type, because the lines below
        // dereference the cast result.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetStreamClassName(), image.GetStreamClassName());
        EXPECT_EQ(read->GetBounds(), image.GetBounds());
        // Compared as bytes, not as pixels: random bytes may form a float NaN, which does not
        // equal itself.
        EXPECT_EQ(RowsOf(*read), RowsOf(image));
    }
}

}  // namespace

TEST(FurtherKindsStream, EveryKindComesBackByteForByte) {
    // An earlier test in the same process may have run the initialisers already.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // Width 5 gives the five-byte kind 25 pixel bytes a row, which is not a multiple of four, so
    // padding comes into play.
    RoundTrip(*MakeTyped<PxDepthFloat>(5, 3));
    RoundTrip(*MakeTyped<PxXyFixed>(5, 3));
    RoundTrip(*MakeTyped<PxXyFloats>(5, 3));
    RoundTrip(*MakeTyped<PxCmykBytes>(5, 3));
    RoundTrip(*MakeTyped<PxCmykaBytes>(5, 3));
    RoundTrip(*MakeTyped<PxCmyk64>(5, 3));
    VoSmartPtr<VoIndexedImage> indexed(new VoIndexedImage(5, 3));
    RoundTrip(*indexed);
}

TEST(FurtherKindsOps, DepthComposites) {
    auto dest = MakeTyped<PxDepthFloat>(2, 1);
    auto source = MakeTyped<PxDepthFloat>(2, 1);
    // At full opacity the smaller depth wins: the source's 0.3 replaces 0.7 in the first pixel,
    // and 0.3 withstands 0.7 in the second.
    const PxDepthFloat near(0.3f), far(0.7f);
    dest->SetPixel(&far, 0, 0);
    dest->SetPixel(&near, 1, 0);
    source->SetPixel(&near, 0, 0);
    source->SetPixel(&far, 1, 0);
    dest->CompositeRectFrom(source.Get(), source->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*dest, 0, 0).depth, 0.3f);
    EXPECT_EQ(At(*dest, 1, 0).depth, 0.3f);

    // Mask and opacity do not weaken the grey the source lays on by the smaller value.
    VoSmartPtr<VoTypedImageAlphaByte> zeros(new VoTypedImageAlphaByte(2, 1));
    VoSmartPtr<VoTypedImageRgbaBytes> grey(new VoTypedImageRgbaBytes(2, 1));
    // Grey 51 / 255 is depth 0.2, below the 0.9 in place, so it wins even under a mask of zeros.
    const PxRgbaBytes g(51, 51, 51, 255);
    grey->SetPixel(&g, 0, 0);
    grey->SetPixel(&g, 1, 0);
    auto masked = MakeTyped<PxDepthFloat>(2, 1);
    FillWith(*masked, PxDepthFloat(0.9f));
    masked->CompositeRectWithMask(grey.Get(), zeros.Get(), grey->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(At(*masked, 0, 0).depth, 0.2f);

    auto splat = MakeTyped<PxDepthFloat>(5, 5);
    splat->Clear();
    const PxDepthFloat one(1.0f);
    // x 2.5 lies half way between columns 2 and 3, and y 3 exactly on a row: those two pixels get
    // weight 0.5 and row 4 gets none.
    splat->Splat(&one, 2.5f, 3.0f);
    EXPECT_EQ(At(*splat, 2, 3).depth, 0.5f);
    EXPECT_EQ(At(*splat, 3, 3).depth, 0.5f);
    EXPECT_EQ(At(*splat, 2, 4).depth, 0.0f);
    auto moved = MakeTyped<PxDepthFloat>(5, 5);
    moved->Clear();
    const PxDepthFloat eight(0.8f), two(0.2f), zero(0.0f);
    moved->SetPixel(&eight, 3, 3);
    moved->SetPixel(&two, 2, 4);
    // At (2.5, 3.5) four pixels get weight 0.25 each and move that far toward the splatted value
    // instead of adding it: 0.8 x 0.75 = 0.6 and 0.2 x 0.75 = 0.15.
    moved->Splat(&zero, 2.5f, 3.5f);
    EXPECT_FLOAT_EQ(At(*moved, 3, 3).depth, 0.6f);
    EXPECT_FLOAT_EQ(At(*moved, 2, 4).depth, 0.15f);

    auto inv = MakeTyped<PxDepthFloat>(1, 1);
    inv->SetPixel(&two, 0, 0);
    inv->Invert();
    EXPECT_FLOAT_EQ(At(*inv, 0, 0).depth, 0.8f);
    auto scroll = MakeTyped<PxDepthFloat>(3, 1);
    FillWith(*scroll, PxDepthFloat(0.5f));
    // Moves one pixel to the right; the vacated column 0 becomes 0.
    scroll->Scroll(VoPoint(1, 0));
    EXPECT_EQ(At(*scroll, 0, 0).depth, 0.0f);
    EXPECT_EQ(At(*scroll, 1, 0).depth, 0.5f);
    scroll->Fill(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(At(*scroll, 2, 0).depth, 0.0f);

    // Two depth images add as floats, unclamped; subtraction goes through 16-bit RGBA.
    struct Combine {
        float dest, other;
        bool add;
        float expected;
    } combines[] = {
        {0.5f, 0.75f, true, 1.25f}, {0.5f, 0.75f, false, 0.0f}, {0.75f, 0.25f, false, 0.50000763f}};
    for (const auto& c : combines) {
        auto d = MakeTyped<PxDepthFloat>(1, 1), o = MakeTyped<PxDepthFloat>(1, 1);
        FillWith(*d, PxDepthFloat(c.dest));
        FillWith(*o, PxDepthFloat(c.other));
        if (c.add)
            d->AddFrom(*o);
        else
            d->SubtractFrom(*o);
        EXPECT_FLOAT_EQ(At(*d, 0, 0).depth, c.expected) << c.dest << (c.add ? " + " : " - ") << c.other;
    }
    EXPECT_EQ(At(*scroll, 2, 0).depth, 0.0f);
}

TEST(FurtherKindsOps, VectorComposites) {
    // Bytes 0 and 2 hold the whole parts of x and y, bytes 1 and 3 their fractions.
    PxXyFixed f;
    f.bytes[0] = 1;
    f.bytes[1] = 63;
    // 0.99 still counts as full opacity: 1 doubles to 2 and 63 to 126. Weakening the added bytes
    // by 0.99 would make the sums fall short.
    for (float opacity : {1.0f, 0.99f}) {
        auto dest = MakeTyped<PxXyFixed>(1, 1), src = MakeTyped<PxXyFixed>(1, 1);
        dest->SetPixel(&f, 0, 0);
        src->SetPixel(&f, 0, 0);
        dest->CompositeRectFrom(src.Get(), src->GetBounds(), VoPoint(0, 0), opacity);
        const PxXyFixed got = At(*dest, 0, 0);
        EXPECT_EQ(got.bytes[0], 2) << opacity;
        EXPECT_EQ(got.bytes[1], 126) << opacity;
    }
    // A zero mask byte weakens only the added y fraction.
    auto dest = MakeTyped<PxXyFixed>(1, 1), src = MakeTyped<PxXyFixed>(1, 1);
    PxXyFixed s;
    s.bytes[0] = 2;
    s.bytes[2] = 3;
    s.bytes[3] = 50;
    src->SetPixel(&s, 0, 0);
    VoSmartPtr<VoTypedImageAlphaByte> zero(new VoTypedImageAlphaByte(1, 1));
    dest->CompositeRectWithMask(src.Get(), zero.Get(), src->GetBounds(), VoPoint(0, 0), 1.0f);
    PxXyFixed got = At(*dest, 0, 0);
    EXPECT_EQ(got.bytes[0], 2);
    EXPECT_EQ(got.bytes[2], 3);
    EXPECT_EQ(got.bytes[3], 0);

    auto inv = MakeTyped<PxXyFixed>(1, 1);
    PxXyFixed five;
    five.bytes[3] = 5;
    inv->SetPixel(&five, 0, 0);
    // The whole parts flip bitwise, 0 to -1, while the fraction 5 stays, so a second Invert
    // restores the pixel.
    inv->Invert();
    got = At(*inv, 0, 0);
    EXPECT_EQ(got.bytes[0], -1);
    EXPECT_EQ(got.bytes[2], -1);
    EXPECT_EQ(got.bytes[3], 5);
    inv->Invert();
    got = At(*inv, 0, 0);
    EXPECT_EQ(std::memcmp(got.bytes, five.bytes, 4), 0);
    // Each 16-bit channel gives its high byte: 256 is 1, 512 is 2, and 65280 is 255, which reads
    // as -1 in a signed byte.
    inv->Fill(PxRgba64(256, 512, 65280, 0));
    got = At(*inv, 0, 0);
    EXPECT_EQ(got.bytes[0], 1);
    EXPECT_EQ(got.bytes[1], 2);
    EXPECT_EQ(got.bytes[2], -1);
    EXPECT_EQ(got.bytes[3], 0);

    // 0.995 also adds in full: 1 + 3 = 4 and 2 + 4 = 6.
    for (float opacity : {1.0f, 0.995f}) {
        auto a = MakeTyped<PxXyFloats>(1, 1), b = MakeTyped<PxXyFloats>(1, 1);
        PxXyFloats one, three;
        one.x = 1, one.y = 2, three.x = 3, three.y = 4;
        a->SetPixel(&one, 0, 0);
        b->SetPixel(&three, 0, 0);
        a->CompositeRectFrom(b.Get(), b->GetBounds(), VoPoint(0, 0), opacity);
        EXPECT_EQ(At(*a, 0, 0).x, 4.0f);
        EXPECT_EQ(At(*a, 0, 0).y, 6.0f);
        auto m = MakeTyped<PxXyFloats>(1, 1);
        m->SetPixel(&one, 0, 0);
        VoSmartPtr<VoTypedImageAlphaByte> mask(new VoTypedImageAlphaByte(1, 1));
        // With a mask this kind adds in full too, although the mask is zero and the opacity 0.2.
        m->CompositeRectWithMask(b.Get(), mask.Get(), b->GetBounds(), VoPoint(0, 0), 0.2f);
        EXPECT_EQ(At(*m, 0, 0).x, 4.0f);
        EXPECT_EQ(At(*m, 0, 0).y, 6.0f);
    }
    auto fl = MakeTyped<PxXyFloats>(2, 1);
    // High bytes again, stored as floats: 0x12 is 18 and 0x56 is 86. Blue and alpha have no place
    // in this kind.
    fl->Fill(PxRgba64(0x1234, 0x5678, 0, 0xFFFF));
    EXPECT_EQ(At(*fl, 1, 0).x, 18.0f);
    EXPECT_EQ(At(*fl, 1, 0).y, 86.0f);
    fl->Clear();
    // Inverting counts from 255, not from 1 as for depth.
    fl->Invert();
    EXPECT_EQ(At(*fl, 0, 0).x, 255.0f);
    EXPECT_EQ(At(*fl, 0, 0).y, 255.0f);
}

TEST(FurtherKindsOps, CmykClearFillScrollSampleInvert) {
    auto cmyk = MakeTyped<PxCmykBytes>(3, 2);
    // Black is full K with no other ink, for Clear as for a black Fill. Scroll differs: the pixel
    // it vacates has no ink at all.
    cmyk->Clear();
    EXPECT_EQ(At(*cmyk, 2, 1), PxCmykBytes(0, 0, 0, 255));
    cmyk->Fill(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(0, 0, 0, 255));
    cmyk->Scroll(VoPoint(1, 0));
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(0, 0, 0, 0));
    EXPECT_EQ(At(*cmyk, 1, 0), PxCmykBytes(0, 0, 0, 255));
    // x -1 and 3 are just outside the three columns. Both samples return the RGB form of full K,
    // (35, 31, 32), and the shared counter must not move.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    PxRgbaBytes s;
    cmyk->SampleBilinearRgbaBytes(&s, -1.0f, 0.0f);
    EXPECT_EQ(s, PxRgbaBytes(35, 31, 32, 255));
    cmyk->SampleBilinearRgbaBytes(&s, 3.0f, 0.0f);
    EXPECT_EQ(s, PxRgbaBytes(35, 31, 32, 255));
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before);
    // The numbers follow from inverting in RGB, so two inversions do not lead back. No ink becomes
    // full K, which is RGB (35, 31, 32); inverted that is (220, 224, 223), hence K = 255 - 224 =
    // 31, C = 224 - 220 = 4, M = 0 and Y = 224 - 223 = 1.
    FillWith(*cmyk, PxCmykBytes());
    cmyk->Invert();
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(0, 0, 0, 255));
    cmyk->Invert();
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(4, 0, 1, 31));

    auto splat = MakeTyped<PxCmykBytes>(5, 5);
    FillWith(*splat, PxCmykBytes());
    const PxCmykBytes full(255, 255, 255, 255);
    // Half of 255 is 127.5, and the fraction is dropped.
    splat->Splat(&full, 2.5f, 3.0f);
    EXPECT_EQ(At(*splat, 2, 3), PxCmykBytes(127, 127, 127, 127));
    EXPECT_EQ(At(*splat, 3, 3), PxCmykBytes(127, 127, 127, 127));
    EXPECT_EQ(At(*splat, 2, 4), PxCmykBytes());

    auto cmya = MakeTyped<PxCmykaBytes>(3, 3);
    cmya->Clear();
    PxRgbaBytes c;
    cmya->GetPixelRgbaBytes(&c, 2, 2);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 255));
    // Alpha depends on the region: a limited Fill writes the colour's alpha, here 0, while the
    // Fill after ResetRegion covers the whole image and leaves alpha at 255 for the same colour.
    cmya->SetRegion(VoRect(0, 0, 1, 1));
    cmya->Fill(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(At(*cmya, 1, 1), PxCmykaBytes(0, 0, 0, 255, 0));
    EXPECT_EQ(At(*cmya, 2, 2), PxCmykaBytes(0, 0, 0, 255, 255));
    cmya->ResetRegion();
    cmya->Fill(PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(At(*cmya, 1, 1), PxCmykaBytes(0, 0, 0, 255, 255));
    cmya->Scroll(VoPoint(1, 0));
    EXPECT_EQ(At(*cmya, 0, 0), PxCmykaBytes(0, 0, 0, 0, 0));
    auto inv = MakeTyped<PxCmykaBytes>(2, 1);
    // Alpha stays out of the inversion: 200 survives one and 9 survives two. The pure cyan of b
    // also returns exactly after two inversions.
    const PxCmykaBytes a(0, 0, 0, 0, 200), b(255, 0, 0, 0, 9);
    inv->SetPixel(&a, 0, 0);
    inv->SetPixel(&b, 1, 0);
    inv->Invert();
    EXPECT_EQ(At(*inv, 0, 0), PxCmykaBytes(0, 0, 0, 255, 200));
    inv->Invert();
    EXPECT_EQ(At(*inv, 1, 0), b);

    auto cm64 = MakeTyped<PxCmyk64>(3, 1);
    cm64->Clear();
    EXPECT_EQ(At(*cm64, 2, 0), PxCmyk64(0, 0, 0, 65535));
    cm64->Scroll(VoPoint(2, 0));
    EXPECT_EQ(At(*cm64, 1, 0), PxCmyk64());
    // Red needs no cyan and no K, but full magenta and yellow; the colour's alpha of 0 plays no
    // part.
    cm64->Fill(PxRgba64(65535, 0, 0, 0));
    EXPECT_EQ(At(*cm64, 0, 0), PxCmyk64(0, 65535, 65535, 0));
    // Outside the image this kind returns plain black, not (35, 31, 32).
    cm64->SampleBilinearRgbaBytes(&s, -1.0f, 0.0f);
    EXPECT_EQ(s, PxRgbaBytes(0, 0, 0, 255));
    // Starts at 1, so the 0 must have been written by the call.
    float lum = 1;
    cm64->SampleBilinearLuminance(&lum, -1.0f, 0.0f);
    EXPECT_EQ(lum, 0.0f);
}

TEST(FurtherKindsOps, CmykComposites) {
    // Same kind at full opacity copies, transparent pixels included.
    auto dest = MakeTyped<PxCmykaBytes>(2, 1), src = MakeTyped<PxCmykaBytes>(2, 1);
    FillWith(*dest, PxCmykaBytes(9, 9, 9, 9, 255));
    const PxCmykaBytes clear(1, 2, 3, 4, 0), solid(10, 20, 30, 40, 255);
    src->SetPixel(&clear, 0, 0);
    src->SetPixel(&solid, 1, 0);
    dest->CompositeRectFrom(src.Get(), src->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*dest, 0, 0), clear);
    EXPECT_EQ(At(*dest, 1, 0), solid);
    auto half = MakeTyped<PxCmykaBytes>(1, 1);
    // Alpha 0 at the start, so the inks of 200 contribute nothing. The one-pixel rectangle picks
    // the solid source pixel; its inks arrive undiluted, and alpha is 255 x 0.5 = 127.5, cut to
    // 127.
    FillWith(*half, PxCmykaBytes(200, 200, 200, 200, 0));
    half->CompositeRectFrom(src.Get(), VoRect(1, 0, 1, 0), VoPoint(0, 0), 0.5f);
    EXPECT_EQ(At(*half, 0, 0), PxCmykaBytes(10, 20, 30, 40, 127));

    // A 64-bit CMYK destination takes the source colour through any mask.
    auto cm64 = MakeTyped<PxCmyk64>(1, 1);
    FillWith(*cm64, PxCmyk64(1, 2, 3, 4));
    VoSmartPtr<VoTypedImageRgba64> red(new VoTypedImageRgba64(1, 1));
    const PxRgba64 r(65535, 0, 0, 65535);
    red->SetPixel(&r, 0, 0);
    VoSmartPtr<VoTypedImageAlphaByte> zero(new VoTypedImageAlphaByte(1, 1));
    cm64->CompositeRectWithMask(red.Get(), zero.Get(), red->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*cm64, 0, 0), PxCmyk64(0, 65535, 65535, 0));
    // CMYK bytes: a zero weight leaves the inks, a full one lays the colour over.
    auto cmyk = MakeTyped<PxCmykBytes>(1, 1);
    FillWith(*cmyk, PxCmykBytes(10, 20, 30, 40));
    cmyk->CompositeRectWithMask(red.Get(), zero.Get(), red->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(10, 20, 30, 40));
    VoSmartPtr<VoTypedImageAlphaByte> fullMask(new VoTypedImageAlphaByte(1, 1));
    const PxAlphaByte m(255);
    fullMask->SetPixel(&m, 0, 0);
    cmyk->CompositeRectWithMask(red.Get(), fullMask.Get(), red->GetBounds(), VoPoint(0, 0), 1.0f);
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(0, 255, 255, 0));
    // Another 16-bit source keeps its precision into 64-bit CMYK.
    auto copy = MakeTyped<PxCmyk64>(1, 1);
    // The low bytes are not zero, so a detour through 8 bits would show. The largest channel,
    // 0x9ABC, sets K = 65535 - 0x9ABC, and C is its distance to red, 0x9ABC - 0x1234.
    const PxRgba64 fine(0x1234, 0x5678, 0x9ABC, 65535);
    red->SetPixel(&fine, 0, 0);
    copy->CopyRectFrom(red.Get(), red->GetBounds(), VoPoint(0, 0));
    const PxCmyk64 got = At(*copy, 0, 0);
    EXPECT_EQ(got.k, 65535 - 0x9ABC);
    EXPECT_EQ(got.c, 0x9ABC - 0x1234);
}

TEST(FurtherKindsRows, MoveNativePixelsInBuffersSizedByTheKind) {
    // The float vector kind moves 8-byte elements: a row buffer from AllocateDibBuffer holds them.
    auto vectors = MakeTyped<PxXyFloats>(3, 1);
    PxXyFloats v;
    v.x = 1.5f, v.y = -2.0f;
    vectors->SetPixel(&v, 2, 0);
    // Three 8-byte pixels take 24 bytes; at 4 bytes a pixel the buffer would have just 12. The
    // third pixel starts at byte 16.
    auto row = vectors->AllocateDibBuffer(3);
    vectors->GetRow32(row.get(), 0, 0, 3);
    float tail[2];
    std::memcpy(tail, row.get() + 16, 8);
    EXPECT_EQ(tail[0], 1.5f);
    EXPECT_EQ(tail[1], -2.0f);
    auto back = MakeTyped<PxXyFloats>(3, 1);
    // The same buffer goes back, so SetRow32 must use the layout that GetRow32 wrote.
    back->SetRow32(row.get(), 0, 0, 3);
    EXPECT_EQ(At(*back, 2, 0).y, -2.0f);

    auto depth = MakeTyped<PxDepthFloat>(2, 1);
    const PxDepthFloat one(1.0f);
    depth->SetPixel(&one, 1, 0);
    auto words = depth->AllocateDibBuffer(2);
    depth->GetRow32(words.get(), 0, 0, 2);
    uint32_t word;
    std::memcpy(&word, words.get() + 4, 4);
    // The IEEE 754 bits of 1.0f: the row carries the raw float, not a grey level.
    EXPECT_EQ(word, 0x3F800000u);

    // Five-byte pixels, packed; the buffer is padded to 32 bits.
    auto cmya = MakeTyped<PxCmykaBytes>(3, 1);
    const PxCmykaBytes p(1, 2, 3, 4, 5);
    cmya->SetPixel(&p, 2, 0);
    // Three packed pixels take 15 bytes, padded to 16, and the third starts at 2 x 5 = 10. With a
    // single row, ExportBuffer32 has it at the same place.
    auto packed = cmya->AllocateDibBuffer(3);
    cmya->GetRow32(packed.get(), 0, 0, 3);
    const uint8_t expected[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(std::memcmp(packed.get() + 10, expected, 5), 0);
    auto exported = cmya->ExportBuffer32();
    EXPECT_EQ(std::memcmp(exported.get() + 10, expected, 5), 0);
}

TEST(FurtherKindsOps, MixWithTheOwnMix) {
    auto depth = MakeTyped<PxDepthFloat>(1, 1), depthTo = MakeTyped<PxDepthFloat>(1, 1);
    FillWith(*depth, PxDepthFloat(0.2f));
    FillWith(*depthTo, PxDepthFloat(0.6f));
    // 0.2 + 0.25 x (0.6 - 0.2) = 0.3.
    depth->MixWith(depthTo.Get(), 0.25f);
    EXPECT_FLOAT_EQ(At(*depth, 0, 0).depth, 0.3f);

    auto vectors = MakeTyped<PxXyFloats>(1, 1), vectorsTo = MakeTyped<PxXyFloats>(1, 1);
    PxXyFloats to;
    to.x = 4, to.y = 8;
    vectorsTo->SetPixel(&to, 0, 0);
    vectors->MixWith(vectorsTo.Get(), 0.25f);
    EXPECT_EQ(At(*vectors, 0, 0).x, 1.0f);
    EXPECT_EQ(At(*vectors, 0, 0).y, 2.0f);

    auto paper = MakeTyped<PxCmykBytes>(1, 1), inks = MakeTyped<PxCmykBytes>(1, 1);
    FillWith(*paper, PxCmykBytes());
    FillWith(*inks, PxCmykBytes(200, 100, 50, 0));
    // A quarter of 200, 100 and 50, where 12.5 is cut to 12.
    paper->MixWith(inks.Get(), 0.25f);
    EXPECT_EQ(At(*paper, 0, 0), PxCmykBytes(50, 25, 12, 0));

    // Another kind arrives through its RGBA bytes: depth takes their grey level.
    VoSmartPtr<VoTypedImageRgbaBytes> white(new VoTypedImageRgbaBytes(1, 1));
    // Alpha 0 does not hold the white back: its grey level 1 counts in full, and half way from 0
    // to 1 is 0.5.
    const PxRgbaBytes w(255, 255, 255, 0);
    white->SetPixel(&w, 0, 0);
    auto d = MakeTyped<PxDepthFloat>(1, 1);
    d->MixWith(white.Get(), 0.5f);
    EXPECT_FLOAT_EQ(At(*d, 0, 0).depth, 0.5f);
}

TEST(FurtherKindsOps, SameKindBelowFullOpacity) {
    // Depth images mix by the opacity, CMYK inks blend by it, vectors add weakened by it.
    auto depth = MakeTyped<PxDepthFloat>(1, 1), depthSource = MakeTyped<PxDepthFloat>(1, 1);
    FillWith(*depth, PxDepthFloat(0.2f));
    FillWith(*depthSource, PxDepthFloat(0.6f));
    // Half way from 0.2 to 0.6. The rule that the smaller depth wins, seen at full opacity, would
    // leave 0.2 here.
    depth->CompositeRectFrom(depthSource.Get(), depthSource->GetBounds(), VoPoint(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(At(*depth, 0, 0).depth, 0.4f);

    auto cmyk = MakeTyped<PxCmykBytes>(1, 1), cmykSource = MakeTyped<PxCmykBytes>(1, 1);
    FillWith(*cmyk, PxCmykBytes());
    FillWith(*cmykSource, PxCmykBytes(255, 255, 255, 255));
    cmyk->CompositeRectFrom(cmykSource.Get(), cmykSource->GetBounds(), VoPoint(0, 0), 0.5f);
    EXPECT_EQ(At(*cmyk, 0, 0), PxCmykBytes(127, 127, 127, 127));

    auto vectors = MakeTyped<PxXyFloats>(1, 1), vectorSource = MakeTyped<PxXyFloats>(1, 1);
    PxXyFloats v;
    v.x = 4, v.y = 8;
    vectorSource->SetPixel(&v, 0, 0);
    // 0.25 is low enough to weaken the added vector, 4 to 1 and 8 to 2, whereas 0.995 in the
    // composite test above adds it whole.
    vectors->CompositeRectFrom(vectorSource.Get(), vectorSource->GetBounds(), VoPoint(0, 0), 0.25f);
    EXPECT_EQ(At(*vectors, 0, 0).x, 1.0f);
    EXPECT_EQ(At(*vectors, 0, 0).y, 2.0f);
}
