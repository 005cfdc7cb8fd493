// Clear, fills, inversion, scrolling, resizing, combining, opaque bounds and row exchange.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ImageTestKinds.h"
#include "platform/VoSmartPtr.h"

namespace {
// Hands the new image straight to a smart pointer, so a fatal assertion that leaves a test early
// still lets go of it.
template <class Px>
VoSmartPtr<VoTypedImage<Px>> Make(int32_t w, int32_t h) {
    return VoSmartPtr<VoTypedImage<Px>>(new VoTypedImage<Px>(w, h));
}

// Reads a row back through the RGBA byte form and keeps the red channel alone, which is enough for
// grey kinds, where the three colours are equal.
template <class Px>
std::vector<int> GreyRow(const VoTypedImage<Px>& image, int32_t y = 0) {
    std::vector<int> out;
    for (int32_t x = 0; x < image.GetWidth(); ++x) {
        PxRgbaBytes c;
        image.GetPixelRgbaBytes(&c, x, y);
        out.push_back(c.r);
    }
    return out;
}

// Writes each value as an opaque grey with equal channels, so that conversion to a grey pixel
// returns the same number. Values must fit in a byte, and the list must not be longer than the
// row.
template <class Px>
void SetGreyRow(VoTypedImage<Px>& image, std::initializer_list<int> values, int32_t y = 0) {
    int32_t x = 0;
    for (int v : values) {
        PxRgbaBytes c(v, v, v, 255);
        image.SetPixelRgbaBytes(&c, x++, y);
    }
}
}  // namespace

TEST(ImageClear, WholeBufferOrPixelsByKind) {
    // Kinds that clear the whole buffer reach the padding of a caller's wide rows; the others do not.
    auto onBuffer = [](auto tag, std::vector<uint8_t>& buffer) -> VoImage* {
        using Px = decltype(tag);
        // The tag argument serves only to name the pixel type. The image borrows the vector's
        // memory with a pitch of 64 bytes, far wider than two pixels of any kind here, which
        // leaves padding to inspect.
        return new VoTypedImage<Px>(2, 2, 64, buffer.data());
    };
    // Two rows of 64 bytes make 128. The non-zero start value lets a cleared byte be told from an
    // untouched one.
    std::vector<uint8_t> b1(128, 0x77), b2(128, 0x77), b3(128, 0x77), b4(128, 0x77);
    struct Run {
        VoImage* image;
        std::vector<uint8_t>* buffer;
        bool padding;
    } runs[] = {{onBuffer(PxRgbBytes{}, b1), &b1, true},
                {onBuffer(PxRgbaBytes{}, b2), &b2, false},
                {onBuffer(PxGrayABytes{}, b3), &b3, true},
                {onBuffer(PxRgba64{}, b4), &b4, false}};
    for (auto& r : runs) {
        r.image->Clear();
        // For RGB bytes this is 6: bytes 0 to 5 of a row are pixels and byte 6 is the first
        // padding byte. The checks look at the first pixel byte, the last one in row 1, and the
        // first padding byte of row 0.
        const int32_t used = 2 * r.image->GetBytesPerPixel();
        EXPECT_EQ((*r.buffer)[0], 0);
        EXPECT_EQ((*r.buffer)[64 + used - 1], 0);
        // Comparing the two booleans tests both directions: padding must be zero for the kinds
        // marked true and must still hold 0x77 for the others.
        EXPECT_EQ((*r.buffer)[used] == 0, r.padding) << r.image->GetStreamClassName();
        // These images are held by plain pointers, so each is released by hand; the vectors own
        // the pixel memory and outlive them.
        r.image->Release();
    }
}

TEST(ImageClear, ClearRectClipsAndGreyAlphaClearsToOpaqueBlack) {
    auto bits = Make<PxGrayBit>(8, 1);
    bits->GetPixelBuffer()[0] = 0xFF;
    // Rectangles include their right and bottom edges, so this clears pixels 2 to 5. Pixel 0 is
    // the top bit, so 11111111 becomes 11000011, which is 0xC3.
    bits->ClearRect(VoRect(2, 0, 5, 0));
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0xC3);
    // A rectangle wholly outside the image clips to nothing, and the byte must stay as it was.
    bits->ClearRect(VoRect(-10, -10, -1, -1));
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0xC3);

    auto ga = Make<PxGrayABytes>(2, 1);
    PxGrayABytes w(200, 100);
    ga->SetPixel(&w, 0, 0);
    ga->SetPixel(&w, 1, 0);
    // The two ways of clearing differ for grey-alpha: ClearRect writes black with alpha 255, while
    // Clear further down leaves zero in both channels.
    ga->ClearRect(VoRect(0, 0, 0, 0));
    PxGrayABytes p;
    ga->GetPixel(&p, 0, 0);
    EXPECT_EQ(p, PxGrayABytes(0, 255));
    ga->Clear();
    ga->GetPixel(&p, 1, 0);
    EXPECT_EQ(p, PxGrayABytes(0, 0));
}

TEST(ImageFill, RegionAndConversion) {
    // Three pixels of 3 bytes fill bytes 0 to 8 of a 12-byte row, so byte 8 belongs to the last
    // pixel and byte 9 is padding.
    auto rgb = Make<PxRgbBytes>(3, 2);
    std::memset(rgb->GetPixelBuffer(), 0x11, rgb->GetBufferSize());
    // Opaque black is not an all-zero colour, so this fill goes pixel by pixel even though the
    // three stored bytes end up as 0.
    rgb->Fill(PxRgba64(0, 0, 0, 65535));
    EXPECT_EQ(rgb->GetPixelBuffer()[8], 0);
    EXPECT_EQ(rgb->GetPixelBuffer()[9], 0x11);  // padding left alone
    rgb->Fill(PxRgba64(0, 0, 0, 0));            // the whole-image zero fill is Clear
    EXPECT_EQ(rgb->GetPixelBuffer()[9], 0);

    auto rgba = Make<PxRgbaBytes>(6, 6);
    // The region is clipped to the image, leaving columns and rows 0 to 3. Pixel (3, 3) is the
    // last one painted and (4, 3) is just outside.
    rgba->SetRegion(VoRect(-5, -5, 3, 3));
    rgba->Fill(PxRgba64(0x8000, 0x4000, 0x2000, 0xFFFF));
    PxRgbaBytes c;
    rgba->GetPixel(&c, 3, 3);
    EXPECT_EQ(c, PxRgbaBytes(0x80, 0x40, 0x20, 0xFF));
    rgba->GetPixel(&c, 4, 3);
    EXPECT_EQ(c, PxRgbaBytes(0, 0, 0, 0));
    // The left edge 4 lies beyond the right edge 2, so the region is empty and the white fill must
    // not reach pixel (4, 0).
    rgba->SetRegion(VoRect(4, 0, 2, 5));
    rgba->Fill(PxRgba64(65535, 65535, 65535, 65535));
    rgba->GetPixel(&c, 4, 0);
    EXPECT_EQ(c.a, 0);

    auto bits = Make<PxGrayBit>(8, 1);
    bits->GetPixelBuffer()[0] = 0xFF;
    // The three channels average about 0x4AAA, below half of full scale, and the one-bit image
    // stores that as 0 in all eight pixels.
    bits->Fill(PxRgba64(0x8000, 0x4000, 0x2000, 0xFFFF));
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0);
}

TEST(ImageInvert, PerKind) {
    auto rgba = Make<PxRgbaBytes>(1, 1);
    PxRgbaBytes c(10, 20, 30, 40);
    rgba->SetPixel(&c, 0, 0);
    // Colour channels become 255 minus their value, and alpha 40 is left alone.
    rgba->Invert();
    rgba->GetPixel(&c, 0, 0);
    EXPECT_EQ(c, PxRgbaBytes(245, 235, 225, 40));

    auto alpha = Make<PxAlphaByte>(1, 1);
    PxAlphaByte a(1);
    alpha->SetPixel(&a, 0, 0);
    // An alpha-only pixel has no colour to invert, so here the alpha itself is turned round: 1
    // becomes 254.
    alpha->Invert();
    alpha->GetPixel(&a, 0, 0);
    EXPECT_EQ(a.value, 254);

    auto deep = Make<PxRgba64>(1, 1);
    PxRgba64 d(0x1234, 0, 0xFFFF, 0x8001);
    deep->SetPixel(&d, 0, 0);
    deep->Invert();
    deep->GetPixel(&d, 0, 0);
    // Inversion of this kind works at 8-bit precision. 0x1234 is cut to 0x12, inverted to 0xED and
    // widened to 0xEDED, not the 0xEDCB of a full 16-bit inversion. Alpha keeps its value but
    // loses its low byte in the same way: 0x8001 becomes 0x8080.
    EXPECT_EQ(d, PxRgba64(0xEDED, 0xFFFF, 0, 0x8080));

    auto ga = Make<PxGrayABytes>(1, 1);
    PxGrayABytes g(10, 99);
    ga->SetPixel(&g, 0, 0);
    ga->Invert();
    ga->GetPixel(&g, 0, 0);
    EXPECT_EQ(g, PxGrayABytes(245, 99));

    auto bits = Make<PxGrayBit>(8, 1);
    bits->GetPixelBuffer()[0] = 0x0F;
    bits->Invert();
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0xF0);
}

TEST(ImageScroll, MovesAndBlanks) {
    struct Case {
        VoPoint delta;
        std::vector<int> row;
    } cases[] = {
        {{2, 0}, {0, 0, 1, 2}}, {{-1, 0}, {2, 3, 4, 0}}, {{0, 0}, {1, 2, 3, 4}}, {{9, 0}, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        auto grey = Make<PxGrayByte>(4, 1);
        SetGreyRow(*grey, {1, 2, 3, 4});
        // A positive x moves pixels right, and vacated columns turn blank: by 2, the row 1 2 3 4
        // becomes 0 0 1 2. A shift of 9 exceeds the width of 4 and leaves the whole row blank.
        grey->Scroll(c.delta);
        EXPECT_EQ(GreyRow(*grey), c.row);
    }
    auto rows = Make<PxGrayByte>(1, 3);
    for (int y = 0; y < 3; ++y)
        SetGreyRow(*rows, {y + 1}, y);
    // Row 0, holding 1, lands in row 2. Rows 1 and 2 leave the image, and the rows they came from
    // are blanked.
    rows->Scroll(VoPoint(0, 2));
    EXPECT_EQ(GreyRow(*rows, 2), std::vector<int>{1});
    EXPECT_EQ(GreyRow(*rows, 0), std::vector<int>{0});
    // The blank pixel is the one made from the byte 0: transparent white for RGBA, (255, 0) for grey-alpha.
    auto rgba = Make<PxRgbaBytes>(2, 1);
    rgba->Scroll(VoPoint(1, 0));
    PxRgbaBytes p;
    rgba->GetPixel(&p, 0, 0);
    EXPECT_EQ(p, PxRgbaBytes(255, 255, 255, 0));
    auto ga = Make<PxGrayABytes>(2, 1);
    // The image has a single row, so moving it up by one pushes all pixels out and both columns
    // become blank.
    ga->Scroll(VoPoint(0, -1));
    PxGrayABytes g;
    ga->GetPixel(&g, 1, 0);
    EXPECT_EQ(g, PxGrayABytes(255, 0));
}

TEST(ImageResize, SizesRegionAndBuffers) {
    auto image = Make<PxGrayByte>(4, 4);
    // Width 0 and height -3 are both raised to 1. Bounds include their last pixel, so (0, 0, 0, 0)
    // means one pixel and not an empty image.
    image->Resize(0, -3, true, 0, nullptr);
    EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 0, 0));

    auto same = Make<PxGrayByte>(4, 4);
    same->SetRegion(VoRect(1, 1, 2, 2));
    // Resizing to the present size must leave a narrowed region in place, even when the call does
    // not ask to keep pixels.
    same->Resize(4, 4, false, 3, nullptr);
    VoRect region;
    same->GetRegion(&region);
    EXPECT_EQ(region, VoRect(1, 1, 2, 2));

    // 4 x 4 grey to 8 x 8 keeping pixels: the old ones at the top-left, the rest in the fill colour.
    auto grow = Make<PxGrayByte>(4, 4);
    FillPattern(*grow, 9);
    // The copy is taken before the resize, since afterwards it is the one place where the old
    // pixels can still be read for comparison.
    VoSmartPtr<VoImage> before(grow->Clone(true));
    const PxRgba64 white(65535, 65535, 65535, 65535);
    grow->Resize(8, 8, true, 0, &white);
    grow->GetRegion(&region);
    // The region covered the whole old image, so it grows with it, and the fill can reach every
    // new pixel.
    EXPECT_EQ(region, VoRect(0, 0, 7, 7));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            PxRgba64 expected = (x < 4 && y < 4) ? Rgba64At(*before, x, y) : white;
            ASSERT_EQ(Rgba64At(*grow, x, y), expected) << x << "," << y;
        }
}

TEST(ImageResize, KeepsOrReplacesTheBuffer) {
    // Shrinking keeps the buffer and its pitch; the top-left pixels stay.
    auto rgba = Make<PxRgbaBytes>(100, 100);
    FillPattern(*rgba, 4);
    VoSmartPtr<VoImage> before(rgba->Clone(true));
    uint8_t* buffer = rgba->GetPixelBuffer();
    // Rows stay 400 bytes apart, as for 100 pixels of 4 bytes, so the kept pixels need not move.
    rgba->Resize(50, 50, true, 0, nullptr);
    EXPECT_EQ(rgba->GetPixelBuffer(), buffer);
    EXPECT_EQ(rgba->GetRowBytes(), 400);
    EXPECT_EQ(Rgba64At(*rgba, 49, 49), Rgba64At(*before, 49, 49));
    // Without keeping, an owned buffer that is large enough takes the new pitch.
    rgba->Resize(60, 40, false, 0, nullptr);
    EXPECT_EQ(rgba->GetPixelBuffer(), buffer);
    EXPECT_EQ(rgba->GetRowBytes(), 240);

    // A new buffer has 10 % spare: 10 rows of 40 bytes hold 440.
    auto small = Make<PxRgbaBytes>(1, 1);
    small->Resize(10, 10, false, 0, nullptr);
    EXPECT_EQ(small->GetBufferSize(), 440u);

    // A one-bit image's 32-bit rows already hold 20 pixels: the buffer stays and the strip is painted.
    auto bits = Make<PxGrayBit>(10, 10);
    uint8_t* bitsBuffer = bits->GetPixelBuffer();
    const PxRgba64 white(65535, 65535, 65535, 65535);
    bits->Resize(20, 10, true, 0, &white);
    EXPECT_EQ(bits->GetPixelBuffer(), bitsBuffer);
    EXPECT_EQ(Rgba64At(*bits, 19, 9), white);
    // A clear bit reads as transparent black. Column 9 is the last old column, so this shows that
    // the painting began no earlier than column 10.
    EXPECT_EQ(Rgba64At(*bits, 9, 9), PxRgba64(0, 0, 0, 0));

    // A narrower region limits the painting.
    auto limited = Make<PxRgbaBytes>(10, 10);
    // Unlike a region that covers the whole image, this one does not grow on resize. Pixel (15,
    // 15) is new but lies outside it, so it stays zero instead of turning white.
    limited->SetRegion(VoRect(2, 2, 5, 5));
    limited->Resize(20, 20, true, 0, &white);
    VoRect region;
    limited->GetRegion(&region);
    EXPECT_EQ(region, VoRect(2, 2, 5, 5));
    EXPECT_EQ(Rgba64At(*limited, 15, 15), PxRgba64(0, 0, 0, 0));
}

TEST(ImageResize, CallerBufferThatMustGrowGetsAnOwnedOne) {
    std::vector<uint8_t> buffer(16 * 4, 0x42);
    std::vector<uint8_t> copy = buffer;
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> image(new VoTypedImage<PxRgbaBytes>(4, 4, 16, buffer.data()));
    const PxRgba64 fill(65535, 0, 0, 65535);
    // Eight pixels need 32 bytes a row and 256 in all, but the caller lent 64. The old pixels are
    // copied to memory the image owns, and the lent buffer must stay unchanged.
    image->Resize(8, 8, true, 0, &fill);
    EXPECT_TRUE(image->OwnsBuffer());
    EXPECT_NE(image->GetPixelBuffer(), buffer.data());
    EXPECT_EQ(buffer, copy);
    PxRgbaBytes p;
    image->GetPixel(&p, 3, 3);
    EXPECT_EQ(p, PxRgbaBytes(0x42, 0x42, 0x42, 0x42));
    image->GetPixel(&p, 7, 7);
    EXPECT_EQ(p, PxRgbaBytes(255, 0, 0, 255));
    // Shrinking within the caller's buffer keeps it.
    std::vector<uint8_t> other(16 * 4);
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> view(new VoTypedImage<PxRgbaBytes>(4, 4, 16, other.data()));
    // Two pixels need 8 bytes, yet the pitch stays 16: a caller's layout is kept even when pixels
    // are not, while an owned buffer is given the tighter pitch.
    view->Resize(2, 3, false, 0, nullptr);
    EXPECT_EQ(view->GetPixelBuffer(), other.data());
    EXPECT_EQ(view->GetRowBytes(), 16);
}

TEST(ImageResize, RefusesSizesBeyondTheLimit) {
    auto image = Make<PxRgbaBytes>(2, 2);
    // This would need 14.4 billion bytes, more than a 32-bit count can hold. The throw must come
    // before any change, so the image remains 2 x 2 afterwards.
    EXPECT_THROW(image->Resize(60000, 60000, false, 0, nullptr), std::bad_alloc);
    EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 1, 1));
}

TEST(ImageCombine, AddAndSubtract) {
    auto a = Make<PxAlphaByte>(3, 1);
    auto b = Make<PxAlphaByte>(2, 1);
    for (int x = 0; x < 3; ++x) {
        PxAlphaByte v(200);
        a->SetPixel(&v, x, 0);
    }
    PxAlphaByte v100(100), v0(0);
    b->SetPixel(&v100, 0, 0);
    b->SetPixel(&v0, 1, 0);
    // The operand is one column narrower, so only the shared columns are combined. Sums stop at
    // the maximum: 200 + 100 gives 255.
    a->AddFrom(*b);
    PxAlphaByte got;
    a->GetPixel(&got, 0, 0);
    EXPECT_EQ(got.value, 255);
    a->GetPixel(&got, 1, 0);
    EXPECT_EQ(got.value, 200);
    PxAlphaByte big(250);
    b->SetPixel(&big, 1, 0);
    // Subtraction starts from the capped value, so 255 - 100 gives 155, not the 200 held before
    // the addition. In column 1, 200 - 250 stops at 0.
    a->SubtractFrom(*b);
    a->GetPixel(&got, 0, 0);
    EXPECT_EQ(got.value, 155);
    a->GetPixel(&got, 1, 0);
    EXPECT_EQ(got.value, 0);

    auto c = Make<PxRgba64>(1, 1);
    auto d = Make<PxRgba64>(1, 1);
    PxRgba64 p(60000, 100, 0, 65535), q(10000, 50, 7, 1);
    c->SetPixel(&p, 0, 0);
    d->SetPixel(&q, 0, 0);
    c->AddFrom(*d);
    // Alpha is added like the colours, and each channel is capped on its own: 60000 + 10000 stops
    // at 65535 while 0 + 7 gives 7.
    EXPECT_EQ(Rgba64At(*c, 0, 0), PxRgba64(65535, 150, 7, 65535));
    c->SubtractFrom(*d);
    c->SubtractFrom(*d);
    // Two subtractions take 20000 from the capped red, giving 45535. The third channel goes from 7
    // to 0 and stays there, and alpha loses 1 each time.
    EXPECT_EQ(Rgba64At(*c, 0, 0), PxRgba64(45535, 50, 0, 65533));
}

TEST(ImageOpaqueBounds, ThresholdAndCorners) {
    auto grey = Make<PxGrayByte>(5, 5);
    // A kind without alpha counts as opaque everywhere, so the bounds are the full image even
    // though no pixel was written.
    EXPECT_EQ(grey->GetOpaqueBounds(), VoRect(0, 0, 4, 4));
    // An alpha of 10 is the lowest that counts as opaque; with 9 the image has no opaque pixel and
    // the result is the empty rectangle.
    for (uint8_t alpha : {10, 9}) {
        auto ga = Make<PxGrayABytes>(6, 6);
        ga->Clear();
        PxGrayABytes p(0, alpha);
        ga->SetPixel(&p, 3, 4);
        EXPECT_EQ(ga->GetOpaqueBounds(), alpha == 10 ? VoRect(3, 4, 3, 4) : VoRect::kEmpty);
    }
    auto corners = Make<PxAlphaByte>(6, 6);
    PxAlphaByte on(255);
    // The top-left and bottom-right corners alone fix all four edges; the third corner must not
    // disturb the result.
    corners->SetPixel(&on, 0, 0);
    corners->SetPixel(&on, 5, 0);
    corners->SetPixel(&on, 5, 5);
    EXPECT_EQ(corners->GetOpaqueBounds(), VoRect(0, 0, 5, 5));
}

TEST(ImageRows, AllocateExportImport) {
    // Three pixels of 24 bits take 9 bytes, rounded up to a multiple of 4.
    EXPECT_EQ(VoImage::DefaultRowBytes(3, 24), 12u);
    auto rgb = Make<PxRgbBytes>(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            // Red encodes the position as 10 * y + x, so a misplaced row or column shows up in the
            // exported bytes.
            PxRgbBytes c(uint8_t(10 * y + x), 1, 2);
            rgb->SetPixel(&c, x, y);
        }
    std::unique_ptr<uint8_t[]> exported = rgb->ExportBuffer32();
    EXPECT_EQ(exported[2], 0);    // row 0, pixel 0, red
    EXPECT_EQ(exported[8], 2);    // row 0, pixel 2, red
    EXPECT_EQ(exported[9], 0);    // padding
    EXPECT_EQ(exported[14], 10);  // row 1, pixel 0, red at 12 + 2
    auto back = Make<PxRgbBytes>(3, 2);
    // A stride of 0 stands for the default one, here 12 bytes, which matches what ExportBuffer32
    // wrote. Comparing 24 bytes covers both rows with their padding.
    back->ImportBuffer32(exported.get(), 0);
    EXPECT_EQ(std::memcmp(back->GetPixelBuffer(), rgb->GetPixelBuffer(), 24), 0);

    // A wider stride skips the extra bytes of each row.
    std::vector<uint8_t> wide(2 * 20, 0);
    rgb->ExportToBuffer(wide.data(), 20);
    EXPECT_EQ(wide[20 + 2], 10);
    auto fromWide = Make<PxRgbBytes>(3, 2);
    fromWide->ImportBuffer32(wide.data(), 20);
    EXPECT_EQ(std::memcmp(fromWide->GetPixelBuffer(), rgb->GetPixelBuffer(), 24), 0);
}

TEST(ImageRows, RunsOfEveryKindRoundTripAndClip) {
    for (ImageFactory make : kAllImageKinds) {
        VoSmartPtr<VoImage> source(make(9, 2));
        FillPattern(*source, 21);
        SCOPED_TRACE(source->GetStreamClassName());
        std::unique_ptr<uint8_t[]> row = source->AllocateDibBuffer(9 + 400);
        // The run is read from row 1 and later written to row 1 of another image, so a mix-up with
        // row 0 would show.
        source->GetRow32(row.get(), 0, 1, 9);
        VoSmartPtr<VoImage> target(make(9, 2));
        target->SetRow32(row.get(), 0, 1, 9);
        for (int32_t x = 0; x < 9; ++x)
            ASSERT_EQ(Rgba64At(*target, x, 1), Rgba64At(*source, x, 1));
        // A run from column -2 writes only its pixels 2 to 4, into columns 0 to 2.
        VoSmartPtr<VoImage> shifted(make(9, 2));
        shifted->SetRow32(row.get(), -2, 0, 5);
        for (int32_t x = 0; x < 3; ++x)
            ASSERT_EQ(Rgba64At(*shifted, x, 0), Rgba64At(*source, x + 2, 1));
        // Untouched pixels read differently from kind to kind, so the expected value comes from a
        // new image of the same kind. The shifted run ends at column -2 + 4 = 2, which makes
        // column 3 the first it must not touch.
        VoSmartPtr<VoImage> fresh(make(1, 1));
        ASSERT_EQ(Rgba64At(*shifted, 3, 0), Rgba64At(*fresh, 0, 0));
    }
}

TEST(ImageRows, OneBitRunsTouchOnlyTheirBits) {
    auto bits = Make<PxGrayBit>(16, 1);
    bits->GetPixelBuffer()[0] = 0x04;  // pixel 5 set
    // The low five bits start as ones because the run of three pixels fills just the top three;
    // the ones must survive.
    uint8_t run[4] = {0x1F, 0, 0, 0};
    bits->GetRow32(run, 5, 0, 3);
    EXPECT_EQ(run[0], 0x9F);  // bits 7, 6, 5 = pixels 5, 6, 7 = 1, 0, 0; bits 4..0 kept
    // Past the right edge: the trailing pixels read as cleared bits.
    uint8_t tail[4] = {0xFF, 0, 0, 0};
    // Pixels 14 and 15 exist and are clear, while 16 and 17 do not exist. All four top bits are
    // therefore written as 0, and the low four keep their ones.
    bits->GetRow32(tail, 14, 0, 4);
    EXPECT_EQ(tail[0], 0x0F);
}

TEST(ImagePixelBlocks, OneBlockOfTheWholeImage) {
    auto image = Make<PxRgbaBytes>(4, 3);
    image->SetRegion(VoRect(1, 1, 2, 2));
    // The list goes in built with 3 and must come back with size 1, so the call replaces what it
    // held. The narrowed region has no effect on the block, which spans the full image and points
    // into its own buffer.
    PixelBlockList blocks(3);
    image->GetPixelBlocks(blocks, 0);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].pixels, image->GetPixelBuffer());
    EXPECT_EQ(blocks[0].rect, VoRect(0, 0, 3, 2));
    EXPECT_EQ(blocks[0].rowBytes, 16);
}
