// Typed image storage and pixel access over every base pixel type.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "core/init/ModuleInit.h"
#include "image/core/VoTypedImage.h"
#include "os/Memory.h"
#include "platform/VoSmartPtr.h"

namespace {

// The returned pointer takes over the single reference a new image starts with instead of adding
// one, so the image is freed when the caller's copy goes out of scope. The typed pointer keeps
// native GetPixel and SetPixel reachable without a cast.
template <class Px>
VoSmartPtr<VoTypedImage<Px>> Make(int32_t w, int32_t h) {
    return VoSmartPtr<VoTypedImage<Px>>(new VoTypedImage<Px>(w, h));
}

// One row of expectations per pixel kind. The maker is a plain function pointer, so images of
// unrelated template types can be driven through the common VoImage interface in one loop.
struct LayoutCase {
    VoImage* (*make)(int32_t w, int32_t h);
    const char* name;
    // bytes is rounded up to whole bytes, so the one-bit kind has bpp 1 but bytes 1 as well.
    int32_t bpp, bytes, bitsPerChannel, channels;
    // tag identifies the exact storage, while canonical names the form that kind converts to;
    // several kinds share one canonical tag.
    VoID tag, canonical;
    bool alpha;
};

// Erases the pixel type from the signature so that every instantiation fits the same function
// pointer. The caller receives the initial reference and must release it or hand it to a smart
// pointer.
template <class Px>
VoImage* New(int32_t w, int32_t h) {
    return new VoTypedImage<Px>(w, h);
}

// The canonical tag does not follow the alpha flag: grey with alpha still maps to the plain grey
// tag, and the 48-bit colour kind maps to the RGBA tag although it has no alpha. Alpha-only images
// are their own canonical form.
const LayoutCase kKinds[] = {
    {New<PxGrayByte>, "VoImageGrayByte", 8, 1, 8, 1, FourCC("GraB"), FourCC("GraB"), false},
    {New<PxGrayABytes>, "VoImageGrayABytes", 16, 2, 8, 2, FourCC("GraA"), FourCC("GraB"), true},
    {New<PxAlphaByte>, "VoImageAlphaByte", 8, 1, 8, 1, FourCC("AlpB"), FourCC("AlpB"), true},
    {New<PxRgbBytes>, "VoImageRgbBytes", 24, 3, 8, 3, FourCC("RG24"), FourCC("Rgba"), false},
    {New<PxRgbaBytes>, "VoImageRgbaBytes", 32, 4, 8, 4, FourCC("Rgba"), FourCC("Rgba"), true},
    {New<PxGrayBit>, "VoImageGrayBit", 1, 1, 1, 1, FourCC("GrBt"), FourCC("GraB"), false},
    {New<PxRgba64>, "VoImageRgba64", 64, 8, 16, 4, FourCC("Rg64"), FourCC("Rgba"), true},
    {New<PxRgb48>, "VoImageRgb48", 48, 6, 16, 3, FourCC("RG48"), FourCC("Rgba"), false},
};

}  // namespace

TEST(TypedImage, ConstantsOfEveryKind) {
    for (const auto& k : kKinds) {
        VoSmartPtr<VoImage> image(k.make(3, 2));
        SCOPED_TRACE(k.name);
        EXPECT_EQ(image->GetStreamClassName(), k.name);
        EXPECT_EQ(image->ClassName(), k.name);
        EXPECT_EQ(image->GetBitsPerPixel(), k.bpp);
        EXPECT_EQ(image->GetBytesPerPixel(), k.bytes);
        EXPECT_EQ(image->GetBitsPerChannel(), k.bitsPerChannel);
        EXPECT_EQ(image->GetChannelCount(), k.channels);
        EXPECT_EQ(image->GetPixelTag(), k.tag);
        EXPECT_EQ(image->GetCanonicalTag(), k.canonical);
        EXPECT_EQ(image->HasAlpha(), k.alpha);
        EXPECT_FALSE(image->NeedsClearing());
        // The smart pointer is the only holder here, so a count of 1 shows that an image is born
        // with one reference and that wrapping it adds none.
        EXPECT_EQ(image->GetRefCount(), 1u);
    }
}

// Builds a temporary image just to read its pitch. The height of 3 has no influence on the result,
// because row bytes depend on width and pixel size alone.
template <class Px>
int32_t RowBytesOf(int32_t w) {
    return VoTypedImage<Px>(w, 3).GetRowBytes();
}

// The default pitch is the row's bits rounded up to whole bytes and then to a multiple of four.
// For example, 33 one-bit pixels need 5 bytes and get 8, and three 48-bit pixels need 18 bytes and
// get 20.
TEST(TypedImage, DefaultRowBytes) {
    struct Case {
        int32_t (*rowBytes)(int32_t);
        int32_t width, expected;
    } cases[] = {
        {RowBytesOf<PxGrayByte>, 5, 8},  {RowBytesOf<PxGrayABytes>, 5, 12}, {RowBytesOf<PxRgbBytes>, 10, 32},
        {RowBytesOf<PxGrayBit>, 33, 8},  {RowBytesOf<PxRgb48>, 3, 20},      {RowBytesOf<PxRgbaBytes>, 7, 28},
        {RowBytesOf<PxGrayBit>, 1, 4},   {RowBytesOf<PxAlphaByte>, 1, 4},   {RowBytesOf<PxRgbBytes>, 1, 4},
        {RowBytesOf<PxRgbaBytes>, 1, 4}, {RowBytesOf<PxRgb48>, 1, 8},       {RowBytesOf<PxRgba64>, 1, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rowBytes(c.width), c.expected) << "width " << c.width;
    // Five grey bytes are padded to a pitch of 8, and 8 times 4 rows gives 32: the padding counts
    // towards the buffer size.
    auto grey = Make<PxGrayByte>(5, 4);
    EXPECT_EQ(grey->GetBufferSize(), 32u);
}

TEST(TypedImage, FactoryMakesOneByOneWithOwnBuffer) {
    // The initialisers may already have run in this process, so they are started only when they
    // have not.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    for (const auto& k : kKinds) {
        VoSmartPtr<VoImage> image(k.make(4, 4));
        // The source is 4 by 4, yet the new object must come out as 1 by 1: only the class is
        // taken over, not the size.
        VoSmartPtr<VoStreamable> fresh(image->NewOfSameClass());
        ASSERT_TRUE(fresh) << k.name;
        auto* made = dynamic_cast<VoImage*>(fresh.Get());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetStreamClassName(), k.name);
        // Rectangles include their right and bottom edges, so all zeros means one pixel rather
        // than an empty area.
        EXPECT_EQ(made->GetBounds(), VoRect(0, 0, 0, 0));
        EXPECT_EQ(made->GetRefCount(), 1u);
    }
    // Create hands back a less specific pointer, so the cast restores the pixel type; it is valid
    // because this very class made the object. One 64-bit pixel fills 8 bytes, which needs no
    // padding.
    VoSmartPtr<VoTypedImage<PxRgba64>> one(
        static_cast<VoTypedImage<PxRgba64>*>(VoTypedImage<PxRgba64>::Create()));
    EXPECT_EQ(one->GetRowBytes(), 8);
    EXPECT_EQ(one->GetBufferSize(), 8u);
    EXPECT_TRUE(one->OwnsBuffer());
}

// Pins the exact bytes in memory, which code that touches the raw buffer depends on. Channel order
// and bit order differ between kinds, so each is checked on its own.
TEST(TypedImage, BufferLayouts) {
    auto wide = Make<PxRgb48>(2, 1);
    PxRgba64 c(0x1234, 0x5678, 0x9ABC, 7);
    wide->SetPixelRgba64(&c, 1, 0);
    // Channels lie in red, green, blue order with the low byte first. The comparison starts at
    // offset 6 because x = 1 skips one six-byte pixel, and the alpha of 7 has nowhere to go and is
    // dropped.
    const uint8_t expected48[] = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A};
    EXPECT_EQ(std::memcmp(wide->GetPixelBuffer() + 6, expected48, 6), 0);
    PxRgb48 native;
    wide->GetPixel(&native, 1, 0);
    EXPECT_EQ(native, PxRgb48(0x1234, 0x5678, 0x9ABC));

    auto bits = Make<PxGrayBit>(16, 1);
    PxGrayBit on(true);
    // The leftmost pixel is the highest bit of a byte. Pixel 9 is therefore the second bit of byte
    // 1, which is 0x80 shifted right by 1, or 0x40.
    bits->SetPixel(&on, 9, 0);
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0);
    EXPECT_EQ(bits->GetPixelBuffer()[1], 0x40);
    // Setting pixel 8 gives 0xC0, and clearing pixel 9 must then remove only its own bit, leaving
    // 0x80.
    bits->SetPixel(&on, 8, 0);
    PxGrayBit off(false);
    bits->SetPixel(&off, 9, 0);
    EXPECT_EQ(bits->GetPixelBuffer()[1], 0x80);

    auto rgba = Make<PxRgbaBytes>(1, 1);
    PxRgbaBytes p(1, 2, 3, 4);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    // Eight-bit colour is stored blue first, so red 1 ends up at offset 2. Anything that indexes
    // the buffer directly has to allow for this.
    const uint8_t bgra[] = {3, 2, 1, 4};
    EXPECT_EQ(std::memcmp(rgba->GetPixelBuffer(), bgra, 4), 0);

    auto deep = Make<PxRgba64>(1, 1);
    PxRgba64 q(0x0102, 0x0304, 0x0506, 0x0708);
    deep->SetPixelRgba64(&q, 0, 0);
    // The 64-bit kind keeps red first, unlike the 8-bit one, with each 16-bit channel stored low
    // byte first.
    const uint8_t le[] = {2, 1, 4, 3, 6, 5, 8, 7};
    EXPECT_EQ(std::memcmp(deep->GetPixelBuffer(), le, 8), 0);
}

TEST(TypedImage, ReadsPerKind) {
    // Each kind's pixel written natively, then read in the four canonical forms.
    struct Case {
        const char* name;
        // A raw pointer that holds the image's only reference; the loop below releases it after
        // the last check.
        VoImage* image;
        PxRgbaBytes rgba;
        PxRgbBytes rgb;
        uint8_t byte;
        PxRgba64 wide;
    };
    auto alpha = new VoTypedImage<PxAlphaByte>(1, 1);
    PxAlphaByte a(100);
    alpha->SetPixel(&a, 0, 0);
    auto rgb = new VoTypedImage<PxRgbBytes>(1, 1);
    PxRgbBytes r(10, 20, 31);
    rgb->SetPixel(&r, 0, 0);
    auto rgba = new VoTypedImage<PxRgbaBytes>(1, 1);
    PxRgbaBytes ra(10, 20, 31, 40);
    rgba->SetPixel(&ra, 0, 0);
    auto bit = new VoTypedImage<PxGrayBit>(1, 1);
    PxGrayBit b(true);
    bit->SetPixel(&b, 0, 0);
    auto deep = new VoTypedImage<PxRgba64>(1, 1);
    // Narrowing to 8 bits takes the high byte without rounding: 0x12FF must read as 0x12, although
    // 0x13 would be the nearest value.
    PxRgba64 d(0x12FF, 0x3400, 0xFFFF, 0x0180);
    deep->SetPixel(&d, 0, 0);
    auto w48 = new VoTypedImage<PxRgb48>(1, 1);
    PxRgb48 w(0x1200, 0x3400, 0x5600);
    w48->SetPixel(&w, 0, 0);
    auto grey = new VoTypedImage<PxGrayByte>(1, 1);
    PxGrayByte g(77);
    grey->SetPixel(&g, 0, 0);
    auto ga = new VoTypedImage<PxGrayABytes>(1, 1);
    PxGrayABytes gap(255, 255);
    ga->SetPixel(&gap, 0, 0);

    // The byte form means alpha where the kind has alpha, the mean of the channels for opaque
    // colour (61 / 3 = 20), and full opacity for grey, whatever its value. Bytes widen by 257, so
    // 100 becomes 25700, except the alpha of grey-alpha, which widens by 256 and so tops out at
    // 65280. An alpha-only pixel is white in the RGBA forms but repeats its alpha in the RGB form.
    Case cases[] = {
        {"alpha", alpha, {255, 255, 255, 100}, {100, 100, 100}, 100, {65535, 65535, 65535, 25700}},
        {"rgb", rgb, {10, 20, 31, 255}, {10, 20, 31}, 20, {2570, 5140, 7967, 65535}},
        {"rgba", rgba, {10, 20, 31, 40}, {10, 20, 31}, 40, {2570, 5140, 7967, 10280}},
        {"bit", bit, {255, 255, 255, 255}, {255, 255, 255}, 255, {65535, 65535, 65535, 65535}},
        {"rgba64", deep, {0x12, 0x34, 0xFF, 0x01}, {0x12, 0x34, 0xFF}, 0x01, d},
        {"rgb48",
         w48,
         {0x12, 0x34, 0x56, 255},
         {0x12, 0x34, 0x56},
         (0x12 + 0x34 + 0x56) / 3,
         {0x1200, 0x3400, 0x5600, 65535}},
        {"grey", grey, {77, 77, 77, 255}, {77, 77, 77}, 255, {77 * 257, 77 * 257, 77 * 257, 65535}},
        {"greyalpha", ga, {255, 255, 255, 255}, {255, 255, 255}, 255, {65535, 65535, 65535, 65280}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PxRgbaBytes o1;
        PxRgbBytes o2;
        PxAlphaByte o3;
        PxRgba64 o4;
        c.image->GetPixelRgbaBytes(&o1, 0, 0);
        c.image->GetPixelRgbBytes(&o2, 0, 0);
        c.image->GetPixelByte(&o3, 0, 0);
        c.image->GetPixelRgba64(&o4, 0, 0);
        EXPECT_EQ(o1, c.rgba);
        EXPECT_EQ(o2, c.rgb);
        EXPECT_EQ(o3.value, c.byte);
        EXPECT_EQ(o4, c.wide);
        // Outside: zero in every form, alpha included.
        const VoPoint outside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& p : outside) {
            c.image->GetPixelRgbaBytes(&o1, p.x, p.y);
            c.image->GetPixelRgbBytes(&o2, p.x, p.y);
            c.image->GetPixelByte(&o3, p.x, p.y);
            c.image->GetPixelRgba64(&o4, p.x, p.y);
            EXPECT_EQ(o1, PxRgbaBytes(0, 0, 0, 0));
            EXPECT_EQ(o2, PxRgbBytes(0, 0, 0));
            EXPECT_EQ(o3.value, 0);
            EXPECT_EQ(o4, PxRgba64(0, 0, 0, 0));
        }
        // Drops the reference from new. The checks above are all non-fatal, so a failed
        // expectation still reaches this line.
        c.image->Release();
    }
}

// The native value each canonical write stores, by kind, as 16-bit RGBA read back.
TEST(TypedImage, WritesPerKind) {
    // Only the source field named by form is used in a row; the others are placeholders. expected
    // is what a 16-bit read returns after the write, not the stored bytes.
    struct Case {
        VoImage* (*make)(int32_t, int32_t);
        const char* form;
        PxRgbaBytes rgba;
        PxRgbBytes rgb;
        uint8_t byte;
        PxRgba64 wide;
        PxRgba64 expected;
    };
    const PxRgbaBytes anyRgba(10, 20, 31, 7);
    const PxRgbBytes anyRgb(10, 20, 31);
    const PxRgba64 anyWide(65535, 0, 0, 65535);
    // A byte write means alpha for kinds that have it, which then become white with that alpha.
    // Opaque colour kinds copy the byte into every channel, and the grey kind reads back as black.
    // The one-bit limit is the sum of the channels: 127 + 128 + 127 = 382 stays black and 383
    // turns white, as half of 765 is 382.5. The wide rows do the same around 98302.5 and show that
    // an alpha of 0 does not matter. A black bit reads back with zero alpha too.
    Case cases[] = {
        // grey: g = sum / 3, alpha ignored; grey-alpha keeps the alpha.
        {New<PxGrayByte>, "rgba", anyRgba, {}, 0, {}, {20 * 257, 20 * 257, 20 * 257, 65535}},
        {New<PxGrayABytes>, "rgba", anyRgba, {}, 0, {}, {20 * 257, 20 * 257, 20 * 257, 7 * 256}},
        {New<PxGrayByte>, "wide", {}, {}, 0, anyWide, {85 * 257, 85 * 257, 85 * 257, 65535}},
        {New<PxGrayByte>, "byte", {}, {}, 128, {}, {0, 0, 0, 65535}},
        {New<PxGrayABytes>, "byte", {}, {}, 128, {}, {65535, 65535, 65535, 128 * 256}},
        {New<PxGrayABytes>, "rgb", {}, anyRgb, 0, {}, {20 * 257, 20 * 257, 20 * 257, 65280}},
        {New<PxAlphaByte>, "rgba", anyRgba, {}, 0, {}, {65535, 65535, 65535, 7 * 257}},
        {New<PxAlphaByte>, "rgb", {}, anyRgb, 0, {}, {65535, 65535, 65535, 20 * 257}},
        {New<PxAlphaByte>, "wide", {}, {}, 0, {1, 2, 3, 0x4580}, {65535, 65535, 65535, 0x45 * 257}},
        {New<PxRgbBytes>, "rgba", anyRgba, {}, 0, {}, {2570, 5140, 7967, 65535}},
        {New<PxRgbBytes>, "byte", {}, {}, 200, {}, {200 * 257, 200 * 257, 200 * 257, 65535}},
        {New<PxRgbaBytes>, "rgb", {}, anyRgb, 0, {}, {2570, 5140, 7967, 65535}},
        {New<PxRgbaBytes>, "byte", {}, {}, 200, {}, {65535, 65535, 65535, 200 * 257}},
        {New<PxRgba64>, "byte", {}, {}, 200, {}, {65535, 65535, 65535, 51400}},
        {New<PxRgba64>, "rgba", anyRgba, {}, 0, {}, {2570, 5140, 7967, 7 * 257}},
        {New<PxRgb48>, "wide", {}, {}, 0, {1, 2, 3, 4}, {1, 2, 3, 65535}},
        {New<PxRgb48>, "byte", {}, {}, 9, {}, {9 * 257, 9 * 257, 9 * 257, 65535}},
        // one bit: the first sums above half of full scale are white.
        {New<PxGrayBit>, "rgb", {}, {127, 128, 127}, 0, {}, {0, 0, 0, 0}},
        {New<PxGrayBit>, "rgb", {}, {128, 128, 127}, 0, {}, {65535, 65535, 65535, 65535}},
        {New<PxGrayBit>, "rgba", {127, 128, 127, 255}, {}, 0, {}, {0, 0, 0, 0}},
        {New<PxGrayBit>, "byte", {}, {}, 127, {}, {0, 0, 0, 0}},
        {New<PxGrayBit>, "byte", {}, {}, 128, {}, {65535, 65535, 65535, 65535}},
        {New<PxGrayBit>, "wide", {}, {}, 0, {32767, 32767, 32768, 0}, {0, 0, 0, 0}},
        {New<PxGrayBit>, "wide", {}, {}, 0, {32767, 32768, 32768, 0}, {65535, 65535, 65535, 65535}},
    };
    for (const auto& c : cases) {
        VoSmartPtr<VoImage> image(c.make(2, 1));
        SCOPED_TRACE(image->GetStreamClassName() + " " + c.form);
        // A string object makes the comparisons below compare text; comparing the raw char
        // pointers would compare addresses.
        const VoString form = c.form;
        PxAlphaByte v(c.byte);
        // The image is two pixels wide, so 0 lands inside while 2 and -1 fall just past either end
        // and must be ignored.
        for (int32_t x : {0, 2, -1}) {
            if (form == "rgba") image->SetPixelRgbaBytes(&c.rgba, x, 0);
            if (form == "rgb") image->SetPixelRgbBytes(&c.rgb, x, 0);
            if (form == "byte") image->SetPixelByte(&v, x, 0);
            if (form == "wide") image->SetPixelRgba64(&c.wide, x, 0);
        }
        PxRgba64 got;
        image->GetPixelRgba64(&got, 0, 0);
        EXPECT_EQ(got, c.expected);
        // Writes outside changed nothing: the other pixel is still zero-filled.
        image->GetPixelRgba64(&got, 1, 0);
        // The reference comes from a fresh image because zeroed storage reads differently by kind:
        // opaque black for RGB, white with zero alpha for alpha-only.
        PxRgba64 untouched;
        VoSmartPtr<VoImage> fresh(c.make(2, 1));
        fresh->GetPixelRgba64(&untouched, 1, 0);
        EXPECT_EQ(got, untouched);
    }
}

TEST(TypedImage, OneBitWritesKeepNeighbours) {
    auto bits = Make<PxGrayBit>(8, 1);
    // Four bytes is the whole padded row. 0xA5 is 10100101, a mix of set and clear bits that would
    // reveal damage to neighbours.
    std::memset(bits->GetPixelBuffer(), 0xA5, 4);
    PxRgbBytes white(255, 255, 255), black(0, 0, 0);
    // Pixel 1 is bit 0x40, so 0xA5 becomes 0xE5; clearing pixel 0, bit 0x80, then gives 0x65.
    bits->SetPixelRgbBytes(&white, 1, 0);
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0xE5);
    bits->SetPixelRgbBytes(&black, 0, 0);
    EXPECT_EQ(bits->GetPixelBuffer()[0], 0x65);
}

TEST(TypedImage, Channels) {
    auto rgb = Make<PxRgbBytes>(1, 1);
    uint8_t v = 99;
    // A channel index past the end falls back to channel 0 rather than wrapping. With three
    // channels, wrapping would send index 7 to channel 1 and turn green to 99 as well.
    rgb->SetChannel(&v, 0, 0, 3);
    rgb->SetChannel(&v, 0, 0, 7);
    PxRgbBytes p;
    rgb->GetPixel(&p, 0, 0);
    EXPECT_EQ(p, PxRgbBytes(99, 0, 0));
    uint8_t b = 5;
    rgb->SetChannel(&b, 0, 0, 2);
    uint8_t out = 0;
    rgb->GetChannel(&out, 0, 0, 2);
    EXPECT_EQ(out, 5);

    auto wide = Make<PxRgb48>(1, 1);
    // The value passed has the channel's own width, 16 bits here, and arrives unscaled. Index 3 is
    // again out of range and lands in red.
    uint16_t w = 0xBEEF;
    wide->SetChannel(&w, 0, 0, 3);
    PxRgba64 c;
    wide->GetPixelRgba64(&c, 0, 0);
    EXPECT_EQ(c, PxRgba64(0xBEEF, 0, 0, 65535));

    auto bits = Make<PxGrayBit>(2, 1);
    // Only full 255 is shown to set the bit; 254 clears it, unlike the canonical byte write, which
    // already turns white at 128. Reading the channel gives 0 or 1, not 0 or 255.
    uint8_t set = 255, clear = 254, got = 7;
    bits->SetChannel(&set, 1, 0, 0);
    bits->GetChannel(&got, 1, 0, 0);
    EXPECT_EQ(got, 1);
    bits->SetChannel(&clear, 1, 0, 0);
    bits->GetChannel(&got, 1, 0, 0);
    EXPECT_EQ(got, 0);

    auto ga = Make<PxGrayABytes>(1, 1);
    uint8_t alpha = 33;
    ga->SetChannel(&alpha, 0, 0, 1);
    PxGrayABytes g;
    ga->GetPixel(&g, 0, 0);
    EXPECT_EQ(g.alpha, 33);
}

TEST(TypedImage, CallerBufferIsNeverFreedAndKeepsItsPitch) {
    // Declared outside the inner scope so that it outlives the image and can be inspected after
    // the release. The fill value makes bytes the image never wrote recognisable.
    std::vector<uint8_t> buffer(64 * 3, 0x5A);
    {
        // Four pixels need only 16 bytes, but the caller's pitch of 64 is kept as given, so the
        // vector must hold 64 bytes for each of the 3 rows.
        VoSmartPtr<VoTypedImage<PxRgbaBytes>> image(new VoTypedImage<PxRgbaBytes>(4, 3, 64, buffer.data()));
        EXPECT_EQ(image->GetRowBytes(), 64);
        EXPECT_EQ(image->GetBufferSize(), 192u);
        EXPECT_FALSE(image->OwnsBuffer());
        PxRgbaBytes p(1, 2, 3, 4);
        image->SetPixelRgbaBytes(&p, 0, 2);
    }
    // Released without freeing: the vector still owns valid memory holding the write.
    EXPECT_EQ(buffer[128 + 2], 1);
    EXPECT_EQ(buffer[0], 0x5A);
}

TEST(TypedImage, NewBuffersAreZeroedAndOwnedPitchesNeverTooShort) {
    auto image = Make<PxRgbaBytes>(7, 5);
    for (uint64_t i = 0; i < image->GetBufferSize(); ++i)
        ASSERT_EQ(image->GetPixelBuffer()[i], 0);
    // A requested pitch of 8 cannot hold 7 * 4 = 28 bytes, so it is raised to 28. A larger request
    // such as 40 is honoured, giving 40 * 5 = 200 bytes.
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> tight(new VoTypedImage<PxRgbaBytes>(7, 5, 8));
    EXPECT_EQ(tight->GetRowBytes(), 28);
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> loose(new VoTypedImage<PxRgbaBytes>(7, 5, 40));
    EXPECT_EQ(loose->GetRowBytes(), 40);
    EXPECT_EQ(loose->GetBufferSize(), 200u);
}

TEST(TypedImage, ANewImageInTheBlockOfOneJustFreedIsZeroedToo) {
    // 1024 x 1024 four-byte pixels: a block large enough to be kept and handed out again.
    for (int round = 0; round < 2; ++round) {
        auto image = Make<PxRgbaBytes>(1024, 1024);
        for (uint64_t i = 0; i < image->GetBufferSize(); ++i)
            ASSERT_EQ(image->GetPixelBuffer()[i], 0) << "round " << round << " byte " << i;
        // Dirties the block just before the image is released at the end of the round, so a reused
        // block that was not cleared would show up in round 1.
        std::memset(image->GetPixelBuffer(), 0xC3, image->GetBufferSize());
    }
}

// An unfilled image takes a block just freed as it is: its bytes are the last image's (where blocks are
// kept: a build that checks addresses keeps none, and its blocks come fresh and zeroed), its layout its own.
TEST(TypedImage, AnUnfilledImageKeepsTheBytesOfTheBlockItTakes) {
    // Empties the store of kept blocks first, so that a block left by an earlier test cannot be
    // handed out in place of the one filled below.
    os::ReleaseKeptBlocks();
    {
        auto image = Make<PxRgbaBytes>(1024, 1024);
        std::memset(image->GetPixelBuffer(), 0xC3, image->GetBufferSize());
    }
    // Reports whether the block came already cleared, which decides the content expected below. A
    // caller that needs zeros has to look at this flag.
    bool zeroed = false;
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> unfilled(
        VoTypedImage<PxRgbaBytes>::MakeUnfilled(1024, 1024, &zeroed));
    EXPECT_EQ(unfilled->GetWidth(), 1024);
    EXPECT_EQ(unfilled->GetRowBytes(), 4096);
    // Any index within the 4 MiB buffer would do, since every byte was filled with the same value.
    EXPECT_EQ(unfilled->GetPixelBuffer()[12345], zeroed ? 0 : 0xC3);
}

TEST(TypedImage, OversizedOrNegativeSizesAreRefused) {
    struct Case {
        // Besides negatives, these sizes overflow at different steps: a width of 2147483647
        // already overflows a 32-bit row size, while 1 << 20 by 1 << 11 has a valid 4 MiB row but
        // a total of 8 GiB.
        int32_t w, h;
    } cases[] = {{-1, 10}, {10, -1}, {70000, 70000}, {2147483647, 2}, {1 << 20, 1 << 11}};
    for (const auto& c : cases) {
        EXPECT_THROW((VoTypedImage<PxRgbaBytes>(c.w, c.h)), std::bad_alloc) << c.w << "x" << c.h;
        // The delete only matters if no exception is thrown; it then frees the image instead of
        // leaking it.
        EXPECT_THROW(delete VoTypedImage<PxRgbaBytes>::MakeUnfilled(c.w, c.h), std::bad_alloc)
            << c.w << "x" << c.h;
    }
    // Zero-sized images exist; every access falls outside.
    auto empty = Make<PxGrayByte>(0, 3);
    EXPECT_EQ(empty->GetRowBytes(), 0);
    EXPECT_TRUE(empty->GetBounds().IsEmpty());
    EXPECT_NE(empty->GetPixelBuffer(), nullptr);
}

TEST(TypedImage, OutOfRangeCounterCountsReadsAndNativeAccess) {
    auto image = Make<PxRgbaBytes>(2, 2);
    // The counter is shared by all images and keeps its value between tests, so only the
    // difference is meaningful.
    uint32_t before = VoImage::GetOutOfRangeCount();
    PxRgbaBytes p;
    image->GetPixelRgbaBytes(&p, 2, 0);
    image->SetPixelRgbaBytes(&p, 2, 0);  // canonical writes are not counted
    image->GetPixel(&p, -1, 0);
    image->SetPixel(&p, 0, 9);
    // Inside the image, so it adds nothing. The three counted are the canonical read, the native
    // read and the native write.
    image->GetPixelRgbaBytes(&p, 1, 1);
    EXPECT_EQ(VoImage::GetOutOfRangeCount() - before, 3u);
}

TEST(TypedImage, BoundsAndRegion) {
    auto one = Make<PxGrayByte>(1, 1);
    EXPECT_EQ(one->GetBounds(), VoRect(0, 0, 0, 0));
    auto image = Make<PxGrayByte>(100, 50);
    // The region is clipped to the image, and with inclusive edges 100 by 50 ends at 99, 49.
    image->SetRegion(VoRect(-5, -5, 1000, 1000));
    VoRect region;
    image->GetRegion(&region);
    EXPECT_EQ(region, VoRect(0, 0, 99, 49));
    // A smaller region must leave the bounds alone, and resetting it brings back the full area.
    image->SetRegion(VoRect(10, 10, 20, 20));
    EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 99, 49));
    image->ResetRegion();
    image->GetRegion(&region);
    EXPECT_EQ(region, VoRect(0, 0, 99, 49));
}

TEST(TypedImage, GreyByteReadsOpaqueInsideAndZeroOutside) {
    auto grey = Make<PxGrayByte>(3, 2);
    PxAlphaByte b;
    grey->GetPixelByte(&b, 2, 1);
    // The stored grey is still 0, so 255 stands for opacity and not brightness. This lets a caller
    // tell a black pixel inside from a point outside.
    EXPECT_EQ(b.value, 255);
    grey->GetPixelByte(&b, 3, 1);
    EXPECT_EQ(b.value, 0);
}

TEST(TypedImage, CloneCopiesTheTopLeftAndIsIndependent) {
    auto image = Make<PxGrayByte>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Gives every pixel a distinct value, so a copy with swapped axes or a wrong pitch
            // would be caught.
            PxGrayByte g(static_cast<uint8_t>(10 * y + x));
            image->SetPixel(&g, x, y);
        }
    // Region and resolution are set to non-default values to prove that the clone does not inherit
    // them: it starts with its full bounds as region and a resolution of 0.
    image->SetRegion(VoRect(1, 1, 2, 2));
    image->SetResolution(300, 300);
    VoSmartPtr<VoImage> small(image->Clone(true, 2, 2));
    EXPECT_EQ(small->GetStreamClassName(), "VoImageGrayByte");
    EXPECT_EQ(small->GetBounds(), VoRect(0, 0, 1, 1));
    VoRect region;
    small->GetRegion(&region);
    EXPECT_EQ(region, VoRect(0, 0, 1, 1));
    EXPECT_EQ(small->GetXResolution(), 0.0f);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            PxRgbaBytes p;
            small->GetPixelRgbaBytes(&p, x, y);
            EXPECT_EQ(p.r, 10 * y + x);
        }
    // Without a size the clone covers the whole source. Writing to it and finding the source still
    // 0 shows that the pixels were copied, not shared.
    VoSmartPtr<VoImage> full(image->Clone(true));
    PxRgbaBytes white(255, 255, 255, 255), p;
    full->SetPixelRgbaBytes(&white, 0, 0);
    image->GetPixelRgbaBytes(&p, 0, 0);
    EXPECT_EQ(p.r, 0);
    // Passing false still takes over the dimensions; the pixel content is not checked here.
    VoSmartPtr<VoImage> blank(image->Clone(false));
    EXPECT_EQ(blank->GetBounds(), image->GetBounds());
}

TEST(TypedImage, ViewSharesPixelsAndDoesNotOwnThem) {
    auto image = Make<PxRgbaBytes>(3, 3);
    image->SetRegion(VoRect(1, 1, 2, 2));
    image->SetResolution(72, 96);
    // Unlike a clone, a view carries over the region and resolution. It has its own reference
    // count but only borrows the buffer.
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> view(static_cast<VoTypedImage<PxRgbaBytes>*>(image->CreateView()));
    EXPECT_EQ(view->GetPixelBuffer(), image->GetPixelBuffer());
    EXPECT_FALSE(view->OwnsBuffer());
    EXPECT_EQ(view->GetRefCount(), 1u);
    VoRect region;
    view->GetRegion(&region);
    EXPECT_EQ(region, VoRect(1, 1, 2, 2));
    EXPECT_EQ(view->GetYResolution(), 96.0f);
    PxRgbaBytes p(9, 8, 7, 6), q;
    view->SetPixelRgbaBytes(&p, 2, 2);
    image->GetPixelRgbaBytes(&q, 2, 2);
    EXPECT_EQ(q, p);
    // Destroys the view while the source is still alive. The read that follows would fail if the
    // view had freed the shared pixels.
    view.Drop();
    image->GetPixelRgbaBytes(&q, 2, 2);
    EXPECT_EQ(q, p);
}
