// Images that stream their pixels as PNG data: round trips through object streams and documents, the
// stream form, pixels that stay after saving, decoding on demand and damaged members.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "document/images/VoCompressedImage.h"
#include "document/model/VoDocument.h"
#include "platform/CP_BaseException.h"
#include "support/ByteStream.h"

namespace {

// Builds small images with a computed pixel pattern, writes them to memory streams in the text or
// binary encoding, reads them back and compares the result with the source. An image made in
// memory starts with plain pixels, while one that was read starts compressed, holding PNG data
// until something needs its pixels. The order of checks therefore matters: IsCompressed and the
// stored bytes are looked at before a call that decodes. The failure tests edit the written bytes
// or the stored PNG and expect an exception, a false result or a blank picture.
class CompressedImage : public ::testing::Test {
protected:
    // Runs before each test; the HasRun guard keeps the module initialisation to a single run per
    // process, whichever test comes first.
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

// Colour and alpha vary from pixel to pixel; alpha runs through 0, 255 and values between.
PxRgbaBytes PatternPixel(int32_t x, int32_t y) {
    // The casts wrap at 256, so the values depend on the coordinates alone and can be recomputed
    // for a comparison. Pixel (5, 3) gives red 185 + 15 = 200, green 200 - 55 + 9 = 154, blue 195
    // and alpha 538 % 256 = 26.
    return Rgba(uint8_t(x * 37 + y * 5), uint8_t(200 - x * 11 + y * 3), uint8_t(x * y * 13),
                uint8_t((x * 53 + y * 91) % 256));
}

template <class Image>
VoSmartPtr<Image> Patterned(int32_t w, int32_t h) {
    VoSmartPtr<Image> image(new Image(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p = PatternPixel(x, y);
            // Decided at compile time for each Image type. The alpha image takes p.a alone, so its
            // tests compare with the alpha of PatternPixel.
            if constexpr (std::is_same_v<Image, VoCompressedImageAlphaByte>) {
                const PxAlphaByte a(p.a);
                image->SetPixelByte(&a, x, y);
            } else {
                image->SetPixelRgbaBytes(&p, x, y);
            }
        }
    // The region differs from the full bounds, so a reader that filled in the bounds instead of
    // the stored members would be noticed. Edges are inclusive: 7 x 5 gives (1, 0, 5, 4). A width
    // of 2 gives left 1 and right 0, which must also be written as it stands.
    image->SetRegion(VoRect(1, 0, w - 2, h - 1));
    // Two different values catch swapped axes, and both are exact in binary floating point, so
    // they can be compared with EXPECT_EQ.
    image->SetResolution(72.0f, 150.5f);
    return image;
}

// Every stored byte, row padding included.
std::vector<uint8_t> Buffer(const VoImage& image) {
    const std::unique_ptr<uint8_t[]> bytes = image.ExportBuffer32();
    // The height is widened so that the whole product is computed in 64 bits. The size must match
    // what ExportBuffer32 allocates, since the copy below reads exactly this many bytes.
    const uint64_t size = VoImage::DefaultRowBytes(image.GetWidth(), image.GetBitsPerPixel()) *
                          static_cast<uint64_t>(image.GetHeight());
    return std::vector<uint8_t>(bytes.get(), bytes.get() + size);
}

std::vector<uint8_t> Bytes(VoMemoryStream& s) {
    return std::vector<uint8_t>(s.Data(), s.Data() + s.GetLength());
}

// The object's stream, written in one encoding.
VoSmartPtr<VoMemoryStream> Written(VoStreamable& object, bool text) {
    // The encoding is chosen before Open. The stream comes back closed, so a caller that wants to
    // read from it has to call Open again.
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    if (text) UseTextEncoding(*s);
    s->Open();
    s->WriteObject(object);
    s->Close();
    return s;
}

// Reads an object back from bytes; exceptions pass.
VoSmartPtr<VoStreamable> ReadFromBytes(const std::string& bytes, bool text) {
    // The encoding must be the one the bytes were written in, as the caller passes it and nothing
    // here detects it.
    auto s = test_support::StreamOf(bytes);
    if (text) UseTextEncoding(*s);
    return VoSmartPtr<VoStreamable>(s->ReadObject());
}

std::string Text(VoMemoryStream& s) {
    // The length is passed explicitly because binary streams contain zero bytes, which would
    // otherwise end the string early.
    return std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength());
}

template <class Image>
void ExpectRoundTripKeepsEveryByte(bool text) {
    SCOPED_TRACE(text ? "text" : "binary");
    VoSmartPtr<Image> image = Patterned<Image>(7, 5);
    VoSmartPtr<Image> back = VoSmartCast<Image>(RoundTrip(*image, text));
    ASSERT_TRUE(back);
    // Size, region and resolution are checked while the image is still compressed, so they come
    // from the stream's members and need no decoding. Decompress follows, and only then are the
    // pixels compared.
    EXPECT_TRUE(back->IsCompressed());
    EXPECT_EQ(back->GetWidth(), 7);
    EXPECT_EQ(back->GetHeight(), 5);
    VoRect region;
    back->GetRegion(&region);
    EXPECT_EQ(region, VoRect(1, 0, 5, 4));
    EXPECT_EQ(back->GetXResolution(), 72.0f);
    EXPECT_EQ(back->GetYResolution(), 150.5f);
    ASSERT_TRUE(back->Decompress());
    EXPECT_FALSE(back->IsCompressed());
    EXPECT_EQ(Buffer(*back), Buffer(*image));
}

}  // namespace

TEST_F(CompressedImage, ObjectRoundTripKeepsEveryByteAlphaIncluded) {
    for (bool text : {true, false}) {
        ExpectRoundTripKeepsEveryByte<VoCompressedImageRgbaBytes>(text);
        ExpectRoundTripKeepsEveryByte<VoCompressedImageAlphaByte>(text);
    }
}

TEST_F(CompressedImage, DocumentRoundTripKeepsTheLayerPicture) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        VoSmartPtr<VoCompressedImageRgbaBytes> picture = Patterned<VoCompressedImageRgbaBytes>(6, 4);
        VoDocument doc;
        doc.SetPixelSize(VoPoint(6, 4));
        doc.Layers()->AppendSubLayer(ImageLayerWith(VoImagePtr(picture)).Get());
        VoSmartPtr<VoDocument> back = VoSmartCast<VoDocument>(RoundTrip(doc, text));
        ASSERT_TRUE(back);
        // Has to stop the test when it fails, because the next statement indexes the first
        // sublayer.
        ASSERT_EQ(back->Layers()->SubLayers().size(), 1u);
        auto* read =
            dynamic_cast<VoCompressedImageRgbaBytes*>(back->Layers()->SubLayers()[0]->GetSourceImage());
        ASSERT_NE(read, nullptr);
        // Checked before Buffer, which needs the pixels and gets them without a call to Decompress
        // here.
        EXPECT_TRUE(read->IsCompressed());
        EXPECT_EQ(Buffer(*read), Buffer(*picture));
        // The saved picture is still whole and uncompressed.
        EXPECT_FALSE(picture->IsCompressed());
        EXPECT_EQ(PixelAt(*picture, 5, 3), PatternPixel(5, 3));
    }
}

TEST_F(CompressedImage, SavingKeepsThePixelsAndTheirViews) {
    VoSmartPtr<VoCompressedImageRgbaBytes> image = Patterned<VoCompressedImageRgbaBytes>(4, 3);
    // The view and the raw pointer are both taken before the save. If saving released or moved the
    // buffer, the address would change and the view would no longer show the pattern.
    VoSmartPtr<VoImage> view(image->CreateView());
    const uint8_t* pixels = image->GetPixelBuffer();
    Written(*image, false);
    EXPECT_FALSE(image->IsCompressed());
    EXPECT_EQ(image->GetPixelBuffer(), pixels);
    EXPECT_EQ(PixelAt(*view, 2, 1), PatternPixel(2, 1));

    // A change after one save is in the next.
    const PxRgbaBytes red = Rgba(255, 0, 0, 128);
    image->SetPixelRgbaBytes(&red, 0, 0);
    VoSmartPtr<VoMemoryStream> second = Written(*image, false);
    // Written closed the stream; it has to be opened again before ReadObject.
    second->Open();
    VoSmartPtr<VoCompressedImageRgbaBytes> back(
        dynamic_cast<VoCompressedImageRgbaBytes*>(second->ReadObject()));
    ASSERT_TRUE(back);
    // The half transparent red must return as 255, 0, 0, 128: colour is stored as set, not
    // multiplied by alpha. The untouched pixel (3, 2) shows that the rest of the picture was saved
    // along with the change.
    EXPECT_EQ(PixelAt(*back, 0, 0), red);
    EXPECT_EQ(PixelAt(*back, 3, 2), PatternPixel(3, 2));
}

TEST_F(CompressedImage, ImageNeverDecompressedWritesItsStoredDataAgain) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        VoSmartPtr<VoCompressedImageAlphaByte> image = Patterned<VoCompressedImageAlphaByte>(5, 5);
        VoSmartPtr<VoMemoryStream> first = Written(*image, text);
        first->Open();
        VoSmartPtr<VoCompressedImageAlphaByte> read(
            dynamic_cast<VoCompressedImageAlphaByte*>(first->ReadObject()));
        ASSERT_TRUE(read);
        const std::vector<uint8_t> stored = Bytes(read->GetCompressedData());
        // Replace the stored PNG's last byte (inside its end chunk's check value): a decoder would
        // refuse it, so an unchanged copy in the next stream shows nothing was decoded.
        ASSERT_GT(stored.size(), 12u);
        // XOR with a nonzero value always changes the byte, so the marked copy is sure to differ
        // from what an encoder produced.
        read->GetCompressedData().Data()[stored.size() - 1] ^= 0x5A;
        const std::vector<uint8_t> marked = Bytes(read->GetCompressedData());
        VoSmartPtr<VoMemoryStream> second = Written(*read, text);
        // Writing must leave the image compressed; decoding it for the save would show here as
        // well as in the bytes compared below.
        EXPECT_TRUE(read->IsCompressed());
        second->Open();
        VoSmartPtr<VoCompressedImageAlphaByte> again(
            dynamic_cast<VoCompressedImageAlphaByte*>(second->ReadObject()));
        ASSERT_TRUE(again);
        EXPECT_EQ(Bytes(again->GetCompressedData()), marked);
    }
}

TEST_F(CompressedImage, TextFormNamesTheHeaderMembersInOrderThenTheData) {
    VoSmartPtr<VoCompressedImageRgbaBytes> image = Patterned<VoCompressedImageRgbaBytes>(2, 2);
    VoSmartPtr<VoMemoryStream> s = Written(*image, true);
    const std::string text = Text(*s);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the class name.
    EXPECT_EQ(text.rfind("VoCompressedImageRgbaBytes", 0), 0u) << text;
    size_t at = 0;
    for (const char* member : {"W(2)", "H(2)", "L(1)", "T(0)", "R(0)", "B(1)", "XRes(72)", "YRes(150.5)",
                               "Compress(0)", "VoMemoryStream", "Size("}) {
        const size_t found = text.find(member, at);
        ASSERT_NE(found, std::string::npos) << member << " after " << at << " in\n" << text;
        // The next search starts one character past the start of this match, so a member that
        // appears only earlier in the text is not found, and the order is tested along with the
        // presence.
        at = found + 1;
    }
    // The data are a PNG file, in hexadecimal.
    EXPECT_NE(text.find("89504E470D0A1A0A", at), std::string::npos);
}

TEST_F(CompressedImage, PixelWorkDecodesOnDemand) {
    VoSmartPtr<VoCompressedImageRgbaBytes> picture = Patterned<VoCompressedImageRgbaBytes>(5, 4);
    VoSmartPtr<VoCompressedImageAlphaByte> mask = Patterned<VoCompressedImageAlphaByte>(5, 4);
    // Each call gives a new image that is still compressed, so every use below starts from
    // undecoded data and none profits from an earlier one.
    auto readBack = [](VoImage& image) { return VoSmartCast<VoImage>(RoundTrip(image, false)); };

    // Read through the interface.
    VoSmartPtr<VoImage> a = readBack(*picture);
    EXPECT_EQ(PixelAt(*a, 4, 3), PatternPixel(4, 3));

    // As the source of another image's copy.
    VoSmartPtr<VoImage> b = readBack(*picture);
    VoTypedImageRgbaBytes plain(5, 4);
    plain.CopyFrom(b.Get());
    EXPECT_EQ(Buffer(plain), Buffer(*picture));

    // Between two compressed images of one kind, which copy buffer to buffer.
    VoSmartPtr<VoImage> c = readBack(*picture);
    VoSmartPtr<VoImage> d = readBack(*picture);
    const PxRgba64 black(0, 0, 0, 65535);
    // Filling first gives the target pixels that differ from the picture, so the equality below
    // can only come from the copy.
    d->Fill(black);
    d->CopyFrom(c.Get());
    EXPECT_EQ(Buffer(*d), Buffer(*picture));

    // As a mask.
    VoSmartPtr<VoImage> m = readBack(*mask);
    VoTypedImageRgbaBytes painted(5, 4);
    // Opaque white painted at full strength leaves the mask's own value as the alpha. At (3, 2)
    // that is (159 + 182) % 256 = 85.
    painted.FillThroughMask(PxRgba64(65535, 65535, 65535, 65535), m.Get(), m->GetBounds(), VoPoint(), 1.0f);
    PxRgbaBytes p;
    painted.GetPixelRgbaBytes(&p, 3, 2);
    EXPECT_EQ(p.a, PatternPixel(3, 2).a);

    // A view of a compressed image decodes by itself; native access after VoEnsureImagePixels.
    VoSmartPtr<VoImage> e = readBack(*picture);
    VoSmartPtr<VoImage> view(e->CreateView());
    EXPECT_EQ(PixelAt(*view, 1, 1), PatternPixel(1, 1));
    // Reading through the view must not change the state of the image it was made from.
    EXPECT_TRUE(dynamic_cast<VoCompressedImageRgbaBytes*>(e.Get())->IsCompressed());
    // Must come before GetPixel, which is the typed class's direct access and relies on the pixels
    // being there already.
    VoEnsureImagePixels(e.Get());
    PxRgbaBytes native;
    dynamic_cast<VoTypedImageRgbaBytes*>(e.Get())->GetPixel(&native, 2, 3);
    EXPECT_EQ(native, PatternPixel(2, 3));

    // A clone is of the same class and holds the pixels.
    VoSmartPtr<VoImage> f = readBack(*picture);
    VoSmartPtr<VoImage> clone(f->Clone(true));
    EXPECT_EQ(clone->GetStreamClassName(), "VoCompressedImageRgbaBytes");
    EXPECT_EQ(Buffer(*clone), Buffer(*picture));
}

TEST_F(CompressedImage, CompressReleasesThePixelsAndDecompressRestoresThem) {
    VoSmartPtr<VoCompressedImageAlphaByte> image = Patterned<VoCompressedImageAlphaByte>(9, 3);
    const std::vector<uint8_t> before = Buffer(*image);
    ASSERT_TRUE(image->Compress());
    EXPECT_TRUE(image->IsCompressed());
    EXPECT_GT(image->GetCompressedData().GetLength(), 0u);
    ASSERT_TRUE(image->Decompress());
    EXPECT_EQ(Buffer(*image), before);
    EXPECT_TRUE(image->Decompress());  // nothing to do
}

TEST_F(CompressedImage, DamagedMembersFailClearly) {
    VoSmartPtr<VoCompressedImageRgbaBytes> image = Patterned<VoCompressedImageRgbaBytes>(3, 2);
    // Text returns a copy, so the string outlives the temporary stream.
    const std::string good = Text(*Written(*image, true));
    // Each case replaces the first match of one text in a good stream. W(4) is a plausible size
    // that only the comparison with the PNG's own header can reject. The last case sets the length
    // to 0 and moves the real number into a member with an unknown name.
    const struct {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"negative width", "W(3)", "W(-3)"},
        {"zero height", "H(2)", "H(0)"},
        {"huge size", "W(3)", "W(2000000000)"},
        {"size the PNG does not have", "W(3)", "W(4)"},
        {"data of another class", "VoMemoryStream", "VoLayerStream"},
        {"not a PNG", "89504E47", "89504E48"},
        {"no data", "Size(", "Size(0) Ignored("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        const size_t at = bad.find(c.from);
        // Without a match the stream would stay undamaged and the case would test nothing.
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, std::strlen(c.from), c.to);
        // The exception is due while reading, before anything asks for pixels.
        EXPECT_THROW(ReadFromBytes(bad, true), CP_RuntimeException);
    }
}

TEST_F(CompressedImage, DocumentWithADamagedMemberFailsToRead) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        VoDocument doc;
        doc.Layers()->AppendSubLayer(
            ImageLayerWith(VoImagePtr(Patterned<VoCompressedImageRgbaBytes>(3, 3))).Get());
        std::string bytes = Text(*Written(doc, text));
        // The PNG signature, in hexadecimal or as bytes.
        const std::string signature = text ? "89504E47" : "\x89PNG";
        const size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        // Both encodings end up with the same damage. In text the digit 7 becomes 6, still valid
        // hexadecimal, so the stream parses and the byte reads 46. In binary G (47) becomes F
        // (46). The failure therefore comes from the PNG check and has to pass up through the
        // layer and the document.
        bytes[at + signature.size() - 1] ^= 0x01;
        EXPECT_THROW(ReadFromBytes(bytes, text), CP_RuntimeException);
    }
}

TEST_F(CompressedImage, DataThatFailToDecodeLeaveTheImageCompressedThenTransparent) {
    VoSmartPtr<VoCompressedImageRgbaBytes> image = Patterned<VoCompressedImageRgbaBytes>(6, 6);
    VoSmartPtr<VoMemoryStream> s = Written(*image, false);
    s->Open();
    VoSmartPtr<VoCompressedImageRgbaBytes> read(dynamic_cast<VoCompressedImageRgbaBytes*>(s->ReadObject()));
    ASSERT_TRUE(read);
    // Spoil the image data chunk past the header: the header check passes, decoding does not.
    VoMemoryStream& data = read->GetCompressedData();
    // The PNG signature takes 8 bytes and the header chunk 25, so the first 33 bytes stay intact
    // and the size can still be read.
    for (uint32_t i = 40; i < data.GetLength(); ++i)
        data.Data()[i] = 0xEE;
    EXPECT_FALSE(read->Decompress());
    EXPECT_TRUE(read->IsCompressed());
    // Pixel work still has a whole buffer to work on.
    EXPECT_EQ(PixelAt(*read, 5, 5), Rgba(0, 0, 0, 0));
    // Unlike the failed Decompress, access through the pixel interface replaces the data with a
    // transparent buffer. The pattern's alpha at (5, 5) is 720 % 256 = 208, so a zero there is not
    // the original pixel.
    EXPECT_FALSE(read->IsCompressed());
    const PxRgbaBytes blue = Rgba(0, 0, 255, 255);
    // Writing and reading back shows that the blank buffer is a real one, down to its last pixel.
    read->SetPixelRgbaBytes(&blue, 5, 5);
    EXPECT_EQ(PixelAt(*read, 5, 5), blue);
}

TEST_F(CompressedImage, TruncatedStreamsNeverCrash) {
    for (bool text : {true, false}) {
        VoSmartPtr<VoCompressedImageRgbaBytes> image = Patterned<VoCompressedImageRgbaBytes>(4, 4);
        const std::string whole = Text(*Written(*image, text));
        // Starts with an empty stream and stops short of the whole one, so every input is
        // incomplete.
        for (size_t cut = 0; cut < whole.size(); cut += text ? 7 : 3) {
            try {
                VoSmartPtr<VoStreamable> read = ReadFromBytes(whole.substr(0, cut), text);
                // A null result or an object of another class is skipped. When an image does come
                // back, its last pixel is read, which forces the decoding.
                if (auto* got = dynamic_cast<VoImage*>(read.Get())) PixelAt(*got, 3, 3);
            } catch (const CP_BaseException&) {
            }
        }
    }
}

TEST_F(CompressedImage, MutatedStreamsNeverCrash) {
    // The fixed seed gives the same mutants on every run, so a failure can be repeated. The
    // generator carries on from text to binary, so changing the number of mutants also changes the
    // binary ones.
    std::mt19937 rng(11);
    for (bool text : {true, false}) {
        VoSmartPtr<VoCompressedImageAlphaByte> image = Patterned<VoCompressedImageAlphaByte>(4, 3);
        const std::string whole = Text(*Written(*image, text));
        for (int mutant = 0; mutant < 150; ++mutant) {
            std::string bytes = whole;
            // One to four bytes are replaced. A position may be drawn twice or receive its old
            // value, so a mutant can equal the original, and a successful read is as acceptable as
            // an exception.
            for (int flips = 1 + int(rng() % 4); flips > 0; --flips)
                bytes[rng() % bytes.size()] = static_cast<char>(rng() & 0xFF);
            try {
                VoSmartPtr<VoStreamable> read = ReadFromBytes(bytes, text);
                if (auto* got = dynamic_cast<VoImage*>(read.Get())) {
                    PxAlphaByte a;
                    // The bounds come from the image that was read, since a mutation may have
                    // changed its size from 4 x 3.
                    for (int32_t y = 0; y < got->GetHeight(); ++y)
                        for (int32_t x = 0; x < got->GetWidth(); ++x)
                            got->GetPixelByte(&a, x, y);
                }
            } catch (const CP_BaseException&) {
            }
        }
    }
}
