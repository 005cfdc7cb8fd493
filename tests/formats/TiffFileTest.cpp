/*
 * Exercises the TIFF reader and writer on files made in memory, and against ImageMagick where it
 * is installed. Reader tests chain Entry and Strips calls on a builder, turn it into bytes with
 * Build, and compare the decoded pixels with values worked out by hand. Build writes the entries
 * in call order, so tests that patch a field at a computed position depend on the order of their
 * calls. Several refusal tests pass in a 1 x 1 raster and check its width afterwards, because a
 * failed read must leave the caller's picture alone. Writer tests walk the written directory at
 * fixed positions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormatTestSupport.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoByteWriter.h"
#include "formats/common/VoPackBits.h"
#include "formats/tiff/VoTiffLzw.h"
#include "formats/tiff/VoTiffReader.h"
#include "formats/tiff/VoTiffWriter.h"

using namespace formats_test;

namespace {

VoBgra Grey(uint8_t v) {
    return VoBgra{v, v, v, 255};
}

// Builds a TIFF file: entries with their values (inline when they fit in four bytes), then strips.
class TiffBuilder {
public:
    // The prefix is a count of zero bytes put before the byte order mark. Offsets stored in the
    // file are counted from the mark, not from the start of the buffer.
    explicit TiffBuilder(bool bigEndian = false, size_t prefix = 0) : big_(bigEndian), prefix_(prefix) {}

    // Entries are written in the order of these calls and are not sorted by tag. Type 3 values are
    // stored in two bytes and type 4 values in four, so a type 3 value above 65535 is cut to its
    // low 16 bits.
    TiffBuilder& Entry(uint16_t tag, uint16_t type, std::vector<uint32_t> values) {
        entries_.push_back({tag, type, std::move(values), false});
        return *this;
    }
    // StripOffsets (type 4) pointing at the strips, which follow the directory.
    TiffBuilder& Strips(std::vector<std::vector<uint8_t>> strips, uint16_t type = 4) {
        strips_ = std::move(strips);
        // The offsets are not known yet, so zeros hold their places, one per strip, and the flag
        // tells Build which entry to fill in later. Call this once per file: Build patches through
        // the positions of the flagged entry.
        entries_.push_back({273, type, std::vector<uint32_t>(strips_.size()), true});
        return *this;
    }

    // Works in three passes: the directory with empty value fields, then the values, then the
    // strips with their offsets patched in. No strip byte counts are added, so unless a test
    // supplies tag 279 the reader has to find the end of each strip by itself.
    std::vector<uint8_t> Build() const {
        VoByteWriter w(big_);
        w.Zeros(prefix_);
        w.U8(big_ ? 'M' : 'I');
        w.U8(big_ ? 'M' : 'I');
        w.U16(42);
        // The directory starts 8 bytes after the byte order mark. With the two-byte entry count
        // that puts entry n, counted from 0, at 10 + 12 * n and its value field 8 bytes further
        // on, which is the sum several tests use.
        w.U32(8);
        w.U16(static_cast<uint16_t>(entries_.size()));
        std::vector<uint64_t> valuePos;
        for (const auto& e : entries_) {
            w.U16(e.tag);
            w.U16(e.type);
            w.U32(static_cast<uint32_t>(e.values.size()));
            // The value field is left zero here and its position kept, since whether it holds the
            // values or an offset to them is decided in the next pass.
            valuePos.push_back(w.Position());
            w.U32(0);
        }
        // A next-directory offset of zero ends the chain, so the file holds one picture.
        w.U32(0);
        std::vector<uint64_t> stripPos;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const auto& e = entries_[i];
            const size_t size = e.type == 3 ? 2 : e.type == 1 ? 1 : 4;
            // Two type 3 values take 4 bytes and stay in the entry, three take 6 and move behind
            // the directory. Two type 4 values already need 8 bytes and move out as well.
            const bool inlined = e.values.size() * size <= 4;
            uint64_t at = valuePos[i];
            if (!inlined) {
                // Position counts the prefix but the file's own offsets must not, so it is taken
                // off here. The patch positions stay absolute, because they index the buffer.
                w.PatchU32(valuePos[i], static_cast<uint32_t>(w.Position() - prefix_));
                at = w.Position();
                w.Zeros(e.values.size() * size);
            }
            for (size_t k = 0; k < e.values.size(); ++k) {
                // Inline values start at the first byte of the field in both byte orders. A
                // big-endian 2-byte value therefore fills the first two bytes and leaves the last
                // two zero.
                const uint64_t p = at + k * size;
                // Remembers where each strip offset lies, inline or in the array, in strip order,
                // so that stripPos[s] belongs to strips_[s].
                if (e.strips) stripPos.push_back(p);
                if (size == 4) {
                    w.PatchU32(p, e.values[k]);
                } else if (size == 2) {
                    w.PatchU16(p, static_cast<uint16_t>(e.values[k]));
                } else {
                    std::vector<uint8_t> tmp = w.Take();
                    tmp[p] = static_cast<uint8_t>(e.values[k]);
                    w = VoByteWriter(big_);
                    w.Bytes(tmp);
                }
            }
        }
        // Strips go last and back to back, without padding. Their offsets may be odd, and a strip
        // without byte counts is followed directly by the next one. With no strips the loop does
        // not run, so the search for the flagged entry always has one to find.
        for (size_t s = 0; s < strips_.size(); ++s) {
            const uint32_t offset = static_cast<uint32_t>(w.Position() - prefix_);
            const auto& e =
                *std::find_if(entries_.begin(), entries_.end(), [](const auto& x) { return x.strips; });
            if (e.type == 3) {
                w.PatchU16(stripPos[s], static_cast<uint16_t>(offset));
            } else {
                w.PatchU32(stripPos[s], offset);
            }
            w.Bytes(strips_[s]);
        }
        return w.Data();
    }

private:
    // One directory entry as the test gave it; count and offset are worked out in Build.
    struct E {
        uint16_t tag, type;
        std::vector<uint32_t> values;
        // True for the entry whose values are strip offsets, still zero until Build has placed the
        // strips.
        bool strips;
    };
    bool big_;
    size_t prefix_;
    std::vector<E> entries_;
    std::vector<std::vector<uint8_t>> strips_;
};

// A grey file of the given bits per pixel and rows.
TiffBuilder GreyFile(uint32_t width, uint32_t height, uint32_t bits, uint32_t photometric,
                     std::vector<uint8_t> data, bool big = false, size_t prefix = 0) {
    // There is no rows-per-strip entry, so the single strip holds all the rows. The height is
    // stored as type 3 and the width as type 4, which makes the reader take both integer sizes.
    TiffBuilder b(big, prefix);
    b.Entry(256, 4, {width}).Entry(257, 3, {height}).Entry(258, 3, {bits}).Entry(262, 3, {photometric});
    b.Entry(277, 3, {1}).Strips({std::move(data)});
    return b;
}

// EXPECT is used because the fatal ASSERT macros need a function returning void. After a failed
// read the caller still gets a raster, so a test that depends on its size should check that first.
VoRgbaRaster Read(const std::vector<uint8_t>& file) {
    VoRgbaRaster out;
    EXPECT_TRUE(VoReadTiff(file, out));
    return out;
}

std::vector<VoBgra> RowOf(const VoRgbaRaster& r, int32_t y) {
    return std::vector<VoBgra>(r.Row(y), r.Row(y) + r.Width());
}

TEST(TiffReader, ByteOrdersAndHeaderPrefix) {
    const std::vector<uint8_t> ramp = {0, 1, 2, 254, 255, 128};
    for (bool big : {false, true})
        for (size_t prefix : {size_t{0}, size_t{128}}) {
            // Without the trace a failure inside the loops would not tell which byte order and
            // prefix it came from.
            SCOPED_TRACE(std::to_string(big) + "/" + std::to_string(prefix));
            const auto p = Read(GreyFile(3, 2, 8, 1, ramp, big, prefix).Build());
            ASSERT_EQ(p.Width(), 3);
            ASSERT_EQ(p.Height(), 2);
            EXPECT_EQ(p.Get(0, 0), Grey(0));
            EXPECT_EQ(p.Get(2, 0), Grey(2));
            EXPECT_EQ(p.Get(1, 1), Grey(255));
            EXPECT_EQ(p.Get(2, 1), Grey(128));
        }
}

// Runs one row of each layout through four files: both byte orders, each with and without 128
// bytes in front. A decoder that forgets the prefix or swaps the wrong fields fails in some of the
// four and passes in others.
TEST(TiffReader, EachLayoutInBothByteOrdersAndBehindAPrefix) {
    struct Case {
        const char* name;
        std::function<TiffBuilder(bool big, size_t prefix)> build;
        std::vector<VoBgra> row;
    };
    // The colour map is three planes, all reds, then all greens, then all blues, so entry 1 lies
    // at 1, 257 and 513. It must keep 3 * 256 values for 8-bit pixels even though two entries are
    // used.
    std::vector<uint32_t> map(3 * 256, 0);
    map[1] = 0x12FF, map[256 + 1] = 0x3400, map[512 + 1] = 0xFFFF, map[2] = 0xAB00;
    // Two pixels of RGB with differencing: (10, 20, 30) then (15, 5, 255).
    const std::vector<uint8_t> diff = {10, 20, 30, 5, 241, 225};
    std::vector<uint8_t> lzw;
    VoEncodeTiffLzw(diff.data(), diff.size(), lzw);
    const Case cases[] = {
        {"1-bit min-is-white",
         [](bool big, size_t at) { return GreyFile(2, 1, 1, 0, {0x80}, big, at); },
         {kBlack, kWhite}},
        {"1-bit min-is-black",
         [](bool big, size_t at) { return GreyFile(2, 1, 1, 1, {0x80}, big, at); },
         {kWhite, kBlack}},
        {"4-bit grey",
         [](bool big, size_t at) { return GreyFile(2, 1, 4, 1, {0x1E}, big, at); },
         {Grey(17), Grey(238)}},
        {"8-bit palette",
         [&](bool big, size_t at) {
             // The lambda captures the map by reference, which works because the cases are built
             // and used inside this test.
             TiffBuilder b(big, at);
             b.Entry(256, 4, {2}).Entry(257, 4, {1}).Entry(258, 3, {8}).Entry(262, 3, {3}).Entry(277, 3, {1});
             b.Entry(320, 3, map).Strips({{1, 2}});
             return b;
         },
         {Rgb(0x12, 0x34, 0xFF), Rgb(0xAB, 0, 0)}},
        {"RGB LZW with differencing",
         [&](bool big, size_t at) {
             TiffBuilder b(big, at);
             b.Entry(256, 4, {2}).Entry(257, 3, {1}).Entry(258, 3, {8, 8, 8}).Entry(259, 3, {5});
             b.Entry(262, 3, {2}).Entry(277, 3, {3}).Entry(317, 3, {2}).Strips({lzw});
             return b;
         },
         {Rgb(10, 20, 30), Rgb(15, 5, 255)}},
        {"PackBits",
         [](bool big, size_t at) {
             TiffBuilder b(big, at);
             b.Entry(256, 4, {2}).Entry(257, 4, {1}).Entry(258, 3, {8}).Entry(259, 3, {32773});
             // PackBits header 0xFF stands for 257 - 255 = 2 copies of the next byte. The offset
             // is stored as type 3 here, so 16-bit strip offsets are covered too.
             b.Entry(262, 3, {1}).Entry(277, 3, {1}).Strips({{0xFF, 9}}, 3);
             return b;
         },
         {Grey(9), Grey(9)}},
        {"Modified Huffman",
         [](bool big, size_t at) {
             // White 1 = 000111, black 1 = 010.
             TiffBuilder b(big, at);
             b.Entry(256, 4, {2}).Entry(257, 4, {1}).Entry(258, 3, {1}).Entry(259, 3, {2});
             // White run 1 and black run 1 give the bits 000111 010, which pad out to 0x1D 0x00.
             b.Entry(262, 3, {0}).Entry(277, 3, {1}).Strips({{0x1D, 0x00}});
             return b;
         },
         {kWhite, kBlack}},
    };
    for (const auto& c : cases)
        for (bool big : {false, true})
            for (size_t prefix : {size_t{0}, size_t{128}}) {
                SCOPED_TRACE(testing::Message() << c.name << (big ? " MM" : " II") << " prefix " << prefix);
                EXPECT_EQ(RowOf(Read(c.build(big, prefix).Build()), 0), c.row);
            }
}

TEST(TiffReader, LowBitGreyAndPhotometrics) {
    // 1-bit: photometric 0 shows 0 bits white, photometric 1 black.
    const auto minWhite = Read(GreyFile(8, 1, 1, 0, {0xF0}).Build());
    EXPECT_EQ(minWhite.Get(0, 0), kBlack);
    EXPECT_EQ(minWhite.Get(7, 0), kWhite);
    const auto minBlack = Read(GreyFile(8, 1, 1, 1, {0xF0}).Build());
    EXPECT_EQ(minBlack.Get(0, 0), kWhite);
    EXPECT_EQ(minBlack.Get(7, 0), kBlack);
    // 4-bit grey ramps by 17.
    const auto four = Read(GreyFile(4, 1, 4, 1, {0x01, 0xEF}).Build());
    EXPECT_EQ(RowOf(four, 0), (std::vector<VoBgra>{Grey(0), Grey(17), Grey(238), Grey(255)}));
    // 2-bit, inverted by photometric 0.
    const auto two = Read(GreyFile(4, 1, 2, 0, {0x1B}).Build());
    EXPECT_EQ(RowOf(two, 0), (std::vector<VoBgra>{Grey(255), Grey(170), Grey(85), Grey(0)}));
    // 8-bit with photometric 0.
    EXPECT_EQ(Read(GreyFile(1, 1, 8, 0, {10}).Build()).Get(0, 0), Grey(245));
}

TEST(TiffReader, PaletteUsesTheTopByteOfEachEntry) {
    TiffBuilder b;
    std::vector<uint32_t> map(3 * 256, 0);
    // The low bytes tell truncation from rounding: 0x12FF / 257 is 18.9, which would round to
    // 0x13, while its top byte is 0x12. Likewise 0xAB00 would round to 0xAA.
    map[1] = 0x12FF;        // red of entry 1
    map[256 + 1] = 0x3400;  // green of entry 1
    map[512 + 1] = 0xFFFF;  // blue of entry 1
    map[2] = 0xAB00;        // red of entry 2
    b.Entry(256, 4, {3}).Entry(257, 4, {1}).Entry(258, 3, {8}).Entry(262, 3, {3}).Entry(277, 3, {1});
    // Pixel 0 comes last so that the untouched entry, black, is seen as well.
    b.Entry(320, 3, map).Strips({{1, 2, 0}});
    const auto p = Read(b.Build());
    EXPECT_EQ(p.Get(0, 0), Rgb(0x12, 0x34, 0xFF));
    EXPECT_EQ(p.Get(1, 0), Rgb(0xAB, 0, 0));
    EXPECT_EQ(p.Get(2, 0), Rgb(0, 0, 0));
}

// A colour map that is not all in the file painted every pixel with the zero entries: one colour.
TEST(TiffReader, RefusesAColourMapBeyondTheEndOfTheFile) {
    auto palette = [](std::vector<uint8_t> strip) {
        TiffBuilder b;
        // Two-bit pixels need 4 entries per colour, 12 values of 2 bytes each. That is too big for
        // the value field, so the map is stored behind the directory and has an offset that can be
        // moved.
        std::vector<uint32_t> map(3 * 4, 0x8000);
        b.Entry(256, 4, {2}).Entry(257, 4, {1}).Entry(258, 3, {2}).Entry(262, 3, {3}).Entry(277, 3, {1});
        b.Entry(320, 3, map).Strips({std::move(strip)});
        return b.Build();
    };
    // The map's offset is the value of the sixth entry.
    auto moved = [&](int64_t fromEnd) {
        auto file = palette({0x1B});
        VoByteWriter w(false);
        w.Bytes(file);
        // The field lies after the 10 bytes of header and count, five whole entries and the 8
        // bytes of tag, type and count of the sixth. Adding an entry before the map in the palette
        // lambda would move it.
        w.PatchU32(10 + 12 * 5 + 8, static_cast<uint32_t>(static_cast<int64_t>(file.size()) + fromEnd));
        return w.Data();
    };
    VoRgbaRaster out;
    ASSERT_TRUE(VoReadTiff(palette({0x1B}), out));
    EXPECT_EQ(out.Get(0, 0), Rgb(0x80, 0x80, 0x80));
    // 24 bytes of map: at 24 from the end it just fits (the strip byte is its last one but 1), at 23 its
    // last blue entry is cut, at 100 past the end none of it is there.
    ASSERT_TRUE(VoReadTiff(moved(-24), out));
    for (int64_t at : {-23, -1, 100}) {
        SCOPED_TRACE(at);
        // A fresh raster for each offset, so that the width check shows what this one call did.
        VoRgbaRaster keep(1, 1, kBlack);
        EXPECT_FALSE(VoReadTiff(moved(at), keep));
        EXPECT_EQ(keep.Width(), 1);
    }
}

TEST(TiffReader, BitsPerSampleAreAddedUp) {
    struct Case {
        std::vector<uint32_t> bits;
        std::vector<uint8_t> data;
        VoBgra expected;
    };
    const Case cases[] = {
        {{8, 8, 8}, {10, 20, 30}, Rgb(10, 20, 30)},
        {{8, 8, 8, 8}, {10, 20, 30, 0}, Rgb(10, 20, 30)},
        {{8, 8}, {40, 99}, VoBgra{40, 40, 40, 99}},
    };
    for (const auto& c : cases) {
        TiffBuilder b;
        b.Entry(256, 4, {1})
            .Entry(257, 4, {1})
            .Entry(258, 3, c.bits)
            .Entry(262, 3, {c.bits.size() > 2 ? 2u : 1u});
        b.Entry(277, 3, {static_cast<uint32_t>(c.bits.size())}).Strips({c.data});
        EXPECT_EQ(Read(b.Build()).Get(0, 0), c.expected);
    }
}

TEST(TiffReader, CmykAndWideLayouts) {
    TiffBuilder cmyk;
    cmyk.Entry(256, 4, {3})
        .Entry(257, 4, {1})
        .Entry(258, 3, {8, 8, 8, 8})
        .Entry(262, 3, {5})
        .Entry(277, 3, {4});
    cmyk.Strips({{0, 0, 0, 0, 200, 10, 0, 100, 128, 64, 0, 51}});
    const auto c = Read(cmyk.Build());
    EXPECT_EQ(c.Get(0, 0), kWhite);
    // Each colour is what its ink leaves of white times what the black leaves, rounded: red
    // 55 x 155 / 255 = 33.4, green 245 x 155 / 255 = 148.9, blue 155; where taking the black off twice
    // (255 - C - K) gave (0, 145, 155). (128, 64, 0, 51): 127 x 204 / 255 = 101.6, 191 x 204 / 255 =
    // 152.8, 204; not (76, 140, 204).
    EXPECT_EQ(c.Get(1, 0), Rgb(33, 149, 155));
    EXPECT_EQ(c.Get(2, 0), Rgb(102, 153, 204));

    // The same model whatever the compression and depth; three compressed inks are read as three samples
    // without black.
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // The same four samples, 0xC812, 0x0AFF, 0x0001 and 0x64AB, spelled out in each byte
        // order. The builder swaps only directory fields and offsets; strip bytes are copied as
        // they are, so the test has to order them itself.
        const std::vector<uint8_t> wide16 =
            big ? std::vector<uint8_t>{0xC8, 0x12, 0x0A, 0xFF, 0x00, 0x01, 0x64, 0xAB}
                : std::vector<uint8_t>{0x12, 0xC8, 0xFF, 0x0A, 0x01, 0x00, 0xAB, 0x64};
        struct Case {
            std::vector<uint32_t> bits;
            uint32_t compression;
            std::vector<uint8_t> pixel;
            VoBgra expected;
        };
        // 16 bits: (65535 - 0xC812)(65535 - 0x64AB) / 65535 = 8733.7, 8733.7 / 257 = 34.0; green 148,
        // blue 155.
        const Case cases[] = {
            {{8, 8, 8, 8}, 5, {200, 10, 0, 100}, Rgb(33, 149, 155)},
            {{8, 8, 8, 8}, 32773, {200, 10, 0, 100}, Rgb(33, 149, 155)},
            {{16, 16, 16, 16}, 5, wide16, Rgb(34, 148, 155)},
            {{16, 16, 16, 16}, 1, wide16, Rgb(34, 148, 155)},
            {{8, 8, 8}, 5, {200, 10, 0}, Rgb(55, 245, 255)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.bits.size() << "x" << c.bits[0] << " compression " << c.compression);
            std::vector<uint8_t> strip = c.pixel;
            if (c.compression == 5) {
                strip.clear();
                VoEncodeTiffLzw(c.pixel.data(), c.pixel.size(), strip);
            } else if (c.compression == 32773) {
                // A PackBits header of n - 1 announces n literal bytes, so 3 is put before the
                // four ink bytes. This holds for up to 128 bytes.
                strip.insert(strip.begin(), static_cast<uint8_t>(c.pixel.size() - 1));
            }
            TiffBuilder b(big);
            b.Entry(256, 4, {1}).Entry(257, 4, {1}).Entry(258, 3, c.bits).Entry(259, 3, {c.compression});
            b.Entry(262, 3, {5}).Entry(277, 3, {static_cast<uint32_t>(c.bits.size())}).Strips({strip});
            EXPECT_EQ(Read(b.Build()).Get(0, 0), c.expected);
        }
    }

    for (bool big : {false, true}) {
        TiffBuilder wide(big);
        wide.Entry(256, 4, {1}).Entry(257, 4, {1}).Entry(258, 3, {16, 16, 16}).Entry(262, 3, {2});
        wide.Entry(277, 3, {3});
        // The third sample, 0xFF00, must give 0xFF. Scaled down by 257 and rounded it would be
        // 254, so the case pins RGB to the top byte of each sample.
        std::vector<uint8_t> px = big ? std::vector<uint8_t>{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}
                                      : std::vector<uint8_t>{0x34, 0x12, 0xCD, 0xAB, 0x00, 0xFF};
        wide.Strips({px});
        EXPECT_EQ(Read(wide.Build()).Get(0, 0), Rgb(0x12, 0xAB, 0xFF));
    }
}

// RGB rows stored as differences from the pixel before, in each channel.
std::vector<uint8_t> Differenced(const std::vector<uint8_t>& rows, size_t rowBytes) {
    // The differences are taken from the untouched input, so the direction of the loop does not
    // matter. The first pixel of each row stays as it is: reds of 0, 60, 120, 180 become 0, 60,
    // 60, 60, and the next row starts again from its own first value.
    std::vector<uint8_t> out = rows;
    for (size_t r = 0; r < rows.size() / rowBytes; ++r)
        for (size_t i = rowBytes - 1; i >= 3; --i)
            out[r * rowBytes + i] -= rows[r * rowBytes + i - 3];
    return out;
}

TEST(TiffReader, LzwWithPredictorAcrossStrips) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            rows.insert(rows.end(), {uint8_t(x * 60), uint8_t(y * 50), uint8_t(x * y)});
    // Four pixels of three bytes make a row of 12 bytes. Differencing runs per row, so the result
    // can be cut into strips at row borders without changing it.
    const auto diff = Differenced(rows, 12);
    // Strips of two rows: 2, 2, 1.
    std::vector<std::vector<uint8_t>> strips;
    for (size_t s = 0; s < 3; ++s) {
        std::vector<uint8_t> coded;
        // All five rows take 60 bytes, so the strips take 24, 24 and 12; the minimum keeps the
        // last one inside the data. Each strip is a complete LZW stream of its own.
        const size_t from = s * 24, count = std::min<size_t>(24, diff.size() - from);
        VoEncodeTiffLzw(diff.data() + from, count, coded);
        strips.push_back(coded);
    }
    for (bool big : {false, true}) {
        TiffBuilder b(big);
        b.Entry(256, 4, {4})
            .Entry(257, 4, {5})
            .Entry(258, 3, {8, 8, 8})
            .Entry(259, 3, {5})
            .Entry(262, 3, {2});
        // Three type 3 offsets need 6 bytes, so this also covers an array of 16-bit offsets stored
        // outside its entry.
        b.Entry(277, 3, {3}).Entry(278, 3, {2}).Entry(317, 3, {2}).Strips(strips, 3);
        const auto p = Read(b.Build());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(p.Get(x, y), Rgb(uint8_t(x * 60), uint8_t(y * 50), uint8_t(x * y)))
                    << x << "," << y;
    }
}

TEST(TiffReader, PackBitsAndHuffmanStrips) {
    // Two strips of one row each, PackBits.
    TiffBuilder pb;
    pb.Entry(256, 4, {4}).Entry(257, 4, {2}).Entry(258, 3, {8}).Entry(259, 3, {32773}).Entry(262, 3, {1});
    // 0xFD is 257 - 253 = 4 copies of 9. In the second strip 0x80 is a header that produces
    // nothing, 0x01 announces the two literals 1 and 2, and 0xFF repeats 3 twice.
    pb.Entry(277, 3, {1}).Entry(278, 4, {1}).Strips({{0xFD, 9}, {0x80, 0x01, 1, 2, 0xFF, 3}});
    const auto p = Read(pb.Build());
    EXPECT_EQ(RowOf(p, 0), std::vector<VoBgra>(4, Grey(9)));
    EXPECT_EQ(RowOf(p, 1), (std::vector<VoBgra>{Grey(1), Grey(2), Grey(3), Grey(3)}));

    // Modified Huffman, white is zero: 3 white, 2 black, 3 white; 8 black.
    // White 3 = 1000, black 2 = 11, white 3 = 1000 -> 1000 1110 00 -> 0x8E 0x00; white 0 + black 8.
    TiffBuilder mh;
    mh.Entry(256, 4, {8}).Entry(257, 4, {2}).Entry(258, 3, {1}).Entry(259, 3, {2}).Entry(262, 3, {0});
    // The second row is 00110101 for white 0 and 000101 for black 8, giving 0x35 0x14. A row
    // starts with a white run, hence the empty one, and each row begins on a new byte, so the last
    // 6 bits of the first row are padding.
    mh.Entry(277, 3, {1}).Strips({{0x8E, 0x00, 0x35, 0x14}});
    const auto m = Read(mh.Build());
    EXPECT_EQ(RowOf(m, 0),
              (std::vector<VoBgra>{kWhite, kWhite, kWhite, kBlack, kBlack, kWhite, kWhite, kWhite}));
    EXPECT_EQ(RowOf(m, 1), std::vector<VoBgra>(8, kBlack));

    // The same rows as one-dimensional group 3 fax: an end-of-line code before each row, the rows bit by
    // bit, or with fill bits that end each end-of-line on a byte. Two-dimensional coding is refused.
    struct Fax {
        uint32_t options;
        std::vector<uint8_t> strip;
        bool read;
    };
    const Fax faxes[] = {
        {0, {0x00, 0x18, 0xE0, 0x00, 0x4D, 0x45}, true},
        {4, {0x00, 0x01, 0x8E, 0x00, 0x01, 0x35, 0x14}, true},
        {5, {0x00, 0x01, 0x8E, 0x00, 0x01, 0x35, 0x14}, false},
        {2, {0x00, 0x01, 0x8E, 0x00, 0x01, 0x35, 0x14}, false},
    };
    for (const auto& fax : faxes) {
        for (bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << "options " << fax.options << (big ? " MM" : " II"));
            TiffBuilder g3(big, big ? 128 : 0);
            g3.Entry(256, 4, {8}).Entry(257, 4, {2}).Entry(258, 3, {1}).Entry(259, 3, {3}).Entry(262, 3, {0});
            g3.Entry(277, 3, {1}).Entry(292, 4, {fax.options}).Strips({fax.strip});
            VoRgbaRaster out;
            ASSERT_EQ(VoReadTiff(g3.Build(), out), fax.read);
            if (fax.read) {
                // Compared with the Modified Huffman picture, since both codings describe the same
                // two rows.
                EXPECT_EQ(out, m);
            }
        }
    }
}

TEST(TiffReader, UncompressedStripsAreReadFromTheirOwnOffsets) {
    // The second strip is not right after the first: a gap of junk lies between.
    TiffBuilder b;
    b.Entry(256, 4, {2}).Entry(257, 4, {3}).Entry(258, 3, {8}).Entry(262, 3, {1}).Entry(277, 3, {1});
    // Two rows of two pixels need 4 bytes, so the three 77s belong to no row. A reader that takes
    // the strips as one continuous block would show 77 in the third row instead of 5 and 6.
    b.Entry(278, 4, {2}).Strips({{1, 2, 3, 4, 77, 77, 77}, {5, 6}}, 3);
    const auto p = Read(b.Build());
    EXPECT_EQ(p.Get(0, 2), Grey(5));
    EXPECT_EQ(p.Get(1, 2), Grey(6));
}

TEST(TiffReader, HostileDirectories) {
    // No width: refused.
    TiffBuilder noWidth;
    noWidth.Entry(257, 4, {2}).Entry(258, 3, {8}).Strips({{1, 2}});
    VoRgbaRaster keep(1, 1, kBlack);
    EXPECT_FALSE(VoReadTiff(noWidth.Build(), keep));
    EXPECT_EQ(keep.Width(), 1);
    // Unknown compression: refused.
    TiffBuilder jpeg;
    jpeg.Entry(256, 4, {1}).Entry(257, 4, {1}).Entry(259, 3, {7}).Strips({{1}});
    EXPECT_FALSE(VoReadTiff(jpeg.Build(), keep));
    // A tiny file announcing a huge picture: refused without allocating it.
    TiffBuilder huge;
    // 60000 x 60000 is 3.6 thousand million pixels, backed by a single byte of data.
    huge.Entry(256, 4, {60000}).Entry(257, 4, {60000}).Strips({{1}});
    EXPECT_FALSE(VoReadTiff(huge.Build(), keep));
    // No byte order mark.
    EXPECT_FALSE(VoReadTiff(std::vector<uint8_t>{'I', 'M', 0, 0}, keep));
    EXPECT_FALSE(VoReadTiff({}, keep));

    // More strips than rows, a rows-per-strip of 0 and PackBits runs longer than a row: the picture is
    // made and nothing is written outside it.
    TiffBuilder many;
    many.Entry(256, 4, {2}).Entry(257, 4, {2}).Entry(258, 3, {8}).Entry(259, 3, {32773}).Entry(277, 3, {1});
    // 0x81 is 257 - 129 = 128 copies, against a row of two pixels. There is no photometric entry
    // either, and the values must still come out as plain grey with 0 as black.
    many.Entry(278, 4, {0}).Strips({{0x81, 7}, {0x81, 8}, {0x81, 9}, {0x81, 10}});
    // Without byte counts a strip's data runs on into the next strip's bytes.
    const auto p = Read(many.Build());
    EXPECT_EQ(p.Get(1, 0), Grey(7));
    EXPECT_EQ(p.Get(1, 1), Grey(8));
    // Missing strip data and far too many bits per sample values (an unsupported layout): refused.
    TiffBuilder none;
    none.Entry(256, 4, {2}).Entry(257, 4, {2}).Entry(258, 3, {8});
    EXPECT_FALSE(VoReadTiff(none.Build(), keep));
    TiffBuilder bits;
    bits.Entry(256, 4, {1})
        .Entry(257, 4, {1})
        .Entry(258, 3, std::vector<uint32_t>(40, 8))
        .Strips({{1, 2, 3}});
    EXPECT_FALSE(VoReadTiff(bits.Build(), keep));
    EXPECT_EQ(keep.Width(), 1);
}

std::vector<uint8_t> Lzw(std::vector<uint8_t> raw) {
    std::vector<uint8_t> coded;
    VoTiffLzwEncoder().Encode(raw.data(), raw.size(), coded);
    return coded;
}

// Files whose pixels are not all there give no picture instead of a white one.
TEST(TiffReader, RefusesPicturesItCannotDecodeWhole) {
    // All files here are 4 pixels wide and 2 rows high with one row per strip, so an 8-bit row
    // needs 4 decoded bytes and both strips have to be there.
    auto grey = [](uint32_t bits, uint32_t compression, std::vector<std::vector<uint8_t>> strips) {
        TiffBuilder b;
        b.Entry(256, 4, {4}).Entry(257, 4, {2}).Entry(258, 3, {bits}).Entry(259, 3, {compression});
        b.Entry(262, 3, {1}).Entry(277, 3, {1}).Entry(278, 4, {1}).Strips(std::move(strips));
        return b.Build();
    };
    VoRgbaRaster out;
    // The complete file is read first. It shows that the builder's layout is accepted, so the
    // uncompressed variants below are refused for what was changed in them.
    ASSERT_TRUE(VoReadTiff(grey(8, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}}), out));
    EXPECT_EQ(out.Get(3, 1), Grey(8));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases = {
        {"bits per sample 0", grey(0, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}})},
        {"second strip missing", grey(8, 1, {{1, 2, 3, 4}})},
        {"LZW strip cut short", grey(8, 5, {Lzw({1, 2, 3, 4}), {0x80}})},
        // The last row one byte short of its four: rows were counted by rounding up, and the row opened
        // whole with a zero at its end.
        {"last strip a byte short", grey(8, 1, {{1, 2, 3, 4}, {5, 6, 7}})},
        {"last LZW strip a byte short", grey(8, 5, {Lzw({1, 2, 3, 4}), Lzw({5, 6, 7})})},
        {"last PackBits row a byte short", grey(8, 32773, {{0x03, 1, 2, 3, 4}, {0x02, 5, 6, 7}})},
        {"last PackBits run a byte short", grey(8, 32773, {{0x03, 1, 2, 3, 4}, {0xFE, 9}})},
        {"last 1-bit row missing", grey(1, 1, {{0xF0}, {}})},
    };
    // A one-strip file cut by its last byte.
    auto whole = grey(8, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    whole.pop_back();
    cases.push_back({"one-strip file cut by a byte", whole});
    // A strip offset past the end of the file.
    auto past = grey(8, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    VoByteReader r(past, false);
    r.Seek(10 + 12 * 7 + 8);  // StripOffsets, the eighth entry, holds the offset of its array
    // Two 4-byte offsets do not fit in the entry, so its value field points at an array. The
    // second strip's offset is the array's second element, 4 bytes in.
    const uint32_t offsets = r.U32();
    VoByteWriter patched(false);
    patched.Bytes(past);
    patched.PatchU32(offsets + 4, static_cast<uint32_t>(past.size() + 100));
    cases.push_back({"strip offset past the end", patched.Data()});
    // A directory cut inside its entries.
    auto cut = grey(8, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    // Keeps the header, three whole entries and the first 6 bytes of the fourth, so the cut falls
    // inside that entry's count field.
    cut.resize(10 + 12 * 3 + 6);
    cases.push_back({"directory cut short, the strips with it", cut});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoRgbaRaster keep(1, 1, kBlack);
        EXPECT_FALSE(VoReadTiff(c.file, keep));
        EXPECT_EQ(keep.Width(), 1);
    }
}

TEST(TiffWriter, StripLayoutAndDirectory) {
    const auto picture = TestPicture(100, 100, false);
    // Different resolutions for the two axes, so that swapping them would show in the stored
    // fractions.
    const auto file = VoWriteTiff(picture, false, 72.0f, 300.0f);
    VoByteReader r(file, false);
    EXPECT_EQ(r.U8(), 'I');
    EXPECT_EQ(r.U8(), 'I');
    EXPECT_EQ(r.U16(), 42);
    EXPECT_EQ(r.U32(), 8u);
    ASSERT_EQ(r.U16(), 16);
    const uint16_t tags[] = {254, 255, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 284, 296, 338};
    uint32_t values[16];
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(r.U16(), tags[i]);
        r.U16();
        const uint32_t count = r.U32();
        // Reading the field as 32 bits is right for 16-bit values too: the file is little-endian
        // and the value sits in the low half. For entries with more data the value is an offset.
        values[i] = r.U32();
        if (tags[i] == 273) {
            EXPECT_EQ(count, 5u);
        }
    }
    // 100 rows at 21 per strip are four full strips and one of 16 rows, the 5 strips counted
    // above.
    EXPECT_EQ(values[9], 21u);             // rows per strip
    EXPECT_EQ(values[6], 2u);              // RGB
    // The directory starts at 8 and takes 2 bytes of count, 16 entries of 12 and 4 bytes for the
    // next offset, so the data behind it starts at 14 + 192 = 206.
    EXPECT_EQ(values[11], 14u + 12 * 16);  // XResolution
    r.Seek(values[11]);
    // Resolutions are fractions over 10000: 720000 / 10000 is 72, and the vertical numerator
    // 3000000 is 300.
    EXPECT_EQ(r.U32(), 720000u);
    EXPECT_EQ(r.U32(), 10000u);
    EXPECT_EQ(r.U32(), 3000000u);
    const uint32_t offsets = values[7];
    // 24 bytes lie between XResolution and this array, 16 of them the two resolutions.
    EXPECT_EQ(offsets, 38u + 12 * 16);
    r.Seek(offsets);
    // Offsets and byte counts each take 4 bytes for each of the 5 strips, so 40 bytes of arrays
    // come before the pixel data.
    EXPECT_EQ(r.U32(), 38u + 12 * 16 + 8 * 5);  // the first strip follows the arrays

    VoRgbaRaster back;
    ASSERT_TRUE(VoReadTiff(file, back));
    EXPECT_EQ(back, picture);
}

TEST(TiffWriter, SingleStripWideAndCmykPictures) {
    const auto small = VoWriteTiff(TestPicture(10, 10, false), false, 72.0f, 72.0f);
    VoByteReader r(small, false);
    // Entry 7 is StripOffsets. With one strip its value is the offset itself and no arrays are
    // written, so the strip starts where the arrays would have.
    r.Seek(8 + 2 + 12 * 7 + 8);
    const uint32_t stripOffset = r.U32();
    EXPECT_EQ(stripOffset, 38u + 12 * 16);
    r.Seek(8 + 2 + 12 * 10 + 8);
    // The strip is the last thing in the file, so its byte count reaches exactly to the end.
    EXPECT_EQ(r.U32(), small.size() - stripOffset);  // the byte count of the one strip

    const auto wide = VoWriteTiff(TestPicture(2100, 3, false), false, 72.0f, 72.0f);
    r = VoByteReader(wide, false);
    r.Seek(8 + 2 + 12 * 9 + 8);
    // A row of 2100 pixels leaves one row per strip, the least a strip can hold.
    EXPECT_EQ(r.U32(), 1u);

    VoRgbaRaster cmykPicture(2, 1);
    cmykPicture.Set(0, 0, kBlack);
    cmykPicture.Set(1, 0, kWhite);
    const auto cmyk = VoWriteTiff(cmykPicture, true, 72.0f, 72.0f);
    r = VoByteReader(cmyk, false);
    r.Seek(8);
    // One entry less than the RGB directory, but entries 6 and 7 are still the photometric value
    // and the strip offsets, so the same position sums apply.
    ASSERT_EQ(r.U16(), 15);
    r.Seek(8 + 2 + 12 * 6 + 8);
    EXPECT_EQ(r.U32(), 5u);
    // The strip holds 255 255 255 255 for black and zeros for white.
    r.Seek(8 + 2 + 12 * 7 + 8);
    const uint32_t at = r.U32();
    std::vector<uint8_t> raw(8);
    // The strip is decoded directly instead of through the reader, so the ink bytes themselves are
    // checked, not the colours they turn back into.
    ASSERT_EQ(VoDecodeTiffLzw(std::span(cmyk).subspan(at), raw), 8);
    EXPECT_EQ(raw, (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 0}));
    // An empty picture gives no bytes at all, not a file with a header and no pixels.
    EXPECT_TRUE(VoWriteTiff(VoRgbaRaster(), false, 72.0f, 72.0f).empty());
}

TEST(TiffWriter, CmykFromRgb) {
    struct Case {
        VoBgra in;
        uint8_t cmyk[4];
    };
    // Black takes 255 minus the largest channel, and the other inks take the rest of the range,
    // rounded down. For (100, 150, 200) black is 55, cyan is 100 / 200 * 255 = 127.5, stored as
    // 127, and magenta is 50 / 200 * 255 = 63.75, stored as 63. Pure black has nothing left to
    // divide by and is expected with all four inks full.
    const Case cases[] = {
        {kBlack, {255, 255, 255, 255}},
        {kWhite, {0, 0, 0, 0}},
        {Rgb(255, 0, 0), {0, 255, 255, 0}},
        {Rgb(100, 150, 200), {127, 63, 0, 55}},
    };
    for (const auto& c : cases) {
        uint8_t out[4];
        VoRgbToCmykBytes(c.in, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(c.cmyk, c.cmyk + 4));
    }
}

TEST(TiffInterop, ReadsWhatImageMagickWrites) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const auto source = TestPicture(37, 23, false);
    WriteRawRgba(dir / "src.rgba", source);
    // The "rgba" cases keep the alpha of this one: the reader takes their colours and leaves them opaque.
    WriteRawRgba(dir / "alpha.rgba", TestPicture(37, 23, true));
    const std::string src = "37x23";
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"rgb-none", {"-alpha", "off", "-compress", "none"}},
        {"rgb-lzw", {"-alpha", "off", "-compress", "lzw"}},
        {"rgb-lzw-pred", {"-alpha", "off", "-compress", "lzw", "-define", "tiff:predictor=2"}},
        {"rgb-packbits", {"-alpha", "off", "-compress", "rle"}},
        {"rgb-msb", {"-alpha", "off", "-compress", "lzw", "-endian", "MSB"}},
        {"grey", {"-colorspace", "gray", "-alpha", "off", "-compress", "lzw"}},
        {"grey-msb", {"-colorspace", "gray", "-alpha", "off", "-compress", "none", "-endian", "MSB"}},
        {"palette", {"-alpha", "off", "-type", "palette", "-compress", "lzw"}},
        {"palette-4", {"-alpha", "off", "-colors", "12", "-type", "palette", "-compress", "none"}},
        {"bilevel-packbits", {"-alpha", "off", "-threshold", "50%", "-type", "bilevel", "-compress", "rle"}},
        {"bilevel-fax", {"-alpha", "off", "-threshold", "50%", "-type", "bilevel", "-compress", "fax"}},
        {"bilevel-fax-msb",
         {"-alpha", "off", "-threshold", "50%", "-type", "bilevel", "-compress", "fax", "-endian", "MSB"}},
        {"bilevel-lzw", {"-alpha", "off", "-threshold", "50%", "-type", "bilevel", "-compress", "lzw"}},
        {"rgb-16", {"-alpha", "off", "-depth", "16", "-compress", "lzw", "-define", "tiff:predictor=2"}},
        {"rgb-16-msb", {"-alpha", "off", "-depth", "16", "-compress", "none", "-endian", "MSB"}},
        {"rgba-lzw", {"-compress", "lzw"}},
        {"rgba-none-msb", {"-compress", "none", "-endian", "MSB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".tif");
        // Names starting with "rgba" pick the source with alpha, so the names in the table decide
        // the input and the tolerance below, not only the trace and the file name.
        const bool alpha = std::string(c.name).starts_with("rgba");
        // The raw input has no header, so its size and depth must come before it on the command
        // line. The options of the case follow the input and act on the picture already read.
        std::vector<std::string> args = {"-size", src, "-depth", "8",
                                         "rgba:" + (dir / (alpha ? "alpha.rgba" : "src.rgba")).string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(file.string());
        ASSERT_TRUE(RunConvert(args));
        const auto expected = ConvertToRaster(file);
        // Checked before comparing, so that a failed conversion by ImageMagick is not taken for a
        // reader fault.
        ASSERT_FALSE(expected.IsEmpty());
        VoRgbaRaster ours;
        ASSERT_TRUE(VoReadTiff(ReadFile(file), ours));
        ASSERT_EQ(ours.Width(), 37);
        ASSERT_EQ(ours.Height(), 23);
        const int worst = MaxDifference(ours, expected, false);
        // Palette entries are 16-bit: we take their top byte, ImageMagick rounds them.
        EXPECT_LE(worst, std::string(c.name).starts_with("palette") ? 1 : 0);
    }
}

TEST(TiffInterop, RefusesGroup4FilesWholeOrCut) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WriteRawRgba(dir / "src.rgba", TestPicture(64, 48, false));
    const auto file = dir / "g4.tif";
    ASSERT_TRUE(RunConvert({"-size", "64x48", "-depth", "8", "rgba:" + (dir / "src.rgba").string(), "-alpha",
                            "off", "-monochrome", "-compress", "group4", file.string()}));
    const auto whole = ReadFile(file);
    VoRgbaRaster out;
    // Whole files are refused as well as cut ones, so the coding itself is what the reader turns
    // down, not just the missing data.
    EXPECT_FALSE(VoReadTiff(whole, out));
    for (const double part : {0.5, 0.8, 0.95})
        EXPECT_FALSE(VoReadTiff(std::span(whole).first(static_cast<size_t>(whole.size() * part)), out))
            << part;
}

// A separated file of a photograph looks like the photograph: ImageMagick's own reading of the file, at
// every compression and depth it writes.
TEST(TiffInterop, ReadsImageMagickCmykAsImageMagickShowsIt) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const VoRgbaRaster picture = TestPicture(9, 4, false);
    WriteRawRgba(dir / "src.rgba", picture);
    struct Case {
        const char* compression;
        int depth;
    };
    for (const Case c :
         {Case{"none", 8}, Case{"lzw", 8}, Case{"rle", 8}, Case{"lzw", 16}, Case{"none", 16}}) {
        SCOPED_TRACE(testing::Message() << c.compression << " " << c.depth);
        const auto file = dir / "cmyk.tif";
        // Depth is given twice: the first describes the raw source bytes, the second, after the
        // input, sets the depth of the file being written.
        ASSERT_TRUE(RunConvert({"-size", "9x4", "-depth", "8", "rgba:" + (dir / "src.rgba").string(),
                                "-alpha", "off", "-colorspace", "cmyk", "-depth", std::to_string(c.depth),
                                "-compress", c.compression, file.string()}));
        VoRgbaRaster ours;
        ASSERT_TRUE(VoReadTiff(ReadFile(file), ours));
        // One level of difference is allowed, since the colours go through ink values and are
        // rounded on the way.
        EXPECT_LE(MaxDifference(ours, ConvertToRaster(file), false), 1);
        EXPECT_LE(MaxDifference(ours, picture, false), 1) << "the picture the file was made of";
    }
}

TEST(TiffInterop, ImageMagickReadsWhatWeWrite) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    // A picture of several strips, a very small one, and one so wide that a strip holds a single
    // row.
    for (auto size : {std::pair{100, 100}, std::pair{7, 3}, std::pair{2101, 2}}) {
        const auto picture = TestPicture(size.first, size.second, false);
        const auto file = dir / "ours.tif";
        WriteFile(file, VoWriteTiff(picture, false, 72.0f, 72.0f));
        EXPECT_EQ(MaxDifference(ConvertToRaster(file), picture, false), 0);
    }
}

// Seven valid files, each covering another path through the reader, are mutated 1500 times apiece.
// Whether a mutated file is read or refused does not matter; it must not crash, and a picture that
// is returned must have a real size.
TEST(TiffHostile, MutatedFilesNeverCrash) {
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(VoWriteTiff(TestPicture(13, 9, false), false, 72.0f, 72.0f));
    seeds.push_back(VoWriteTiff(TestPicture(100, 45, false), true, 72.0f, 72.0f));
    TiffBuilder pb(true, 128);
    pb.Entry(256, 4, {4}).Entry(257, 4, {2}).Entry(258, 3, {8}).Entry(259, 3, {32773}).Entry(262, 3, {1});
    pb.Entry(277, 3, {1}).Entry(278, 4, {1}).Strips({{0xFD, 9}, {0x80, 0x01, 1, 2, 0xFF, 3}});
    seeds.push_back(pb.Build());
    TiffBuilder mh;
    mh.Entry(256, 4, {8}).Entry(257, 4, {2}).Entry(258, 3, {1}).Entry(259, 3, {2}).Entry(262, 3, {0});
    mh.Entry(277, 3, {1}).Strips({{0x8E, 0x00, 0x35, 0x14}});
    seeds.push_back(mh.Build());
    TiffBuilder g3(true);
    g3.Entry(256, 4, {8}).Entry(257, 4, {2}).Entry(258, 3, {1}).Entry(259, 3, {3}).Entry(262, 3, {0});
    g3.Entry(277, 3, {1}).Entry(292, 4, {0}).Strips({{0x00, 0x18, 0xE0, 0x00, 0x4D, 0x45}});
    seeds.push_back(g3.Build());
    // 3 x 2 pixels with four inks of 2 bytes each make 48 bytes. Multiplying by 37 and keeping the
    // low byte spreads the values, and with the predictor entry below this seed reaches 16-bit
    // differencing on CMYK data.
    std::vector<uint8_t> inks(3 * 2 * 8);
    for (size_t i = 0; i < inks.size(); ++i)
        inks[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> codedInks;
    VoEncodeTiffLzw(inks.data(), inks.size(), codedInks);
    TiffBuilder wideInks(true);
    wideInks.Entry(256, 4, {3}).Entry(257, 4, {2}).Entry(258, 3, {16, 16, 16, 16}).Entry(259, 3, {5});
    wideInks.Entry(262, 3, {5}).Entry(277, 3, {4}).Entry(317, 3, {2}).Strips({codedInks});
    seeds.push_back(wideInks.Build());
    TiffBuilder pal;
    pal.Entry(256, 4, {3}).Entry(257, 4, {2}).Entry(258, 3, {4}).Entry(262, 3, {3}).Entry(277, 3, {1});
    // 48 map values are three planes of 16 entries for 4-bit pixels. A row of 3 pixels takes 2
    // bytes, so the two rows use 4 of the 6 strip bytes.
    pal.Entry(284, 3, {2}).Entry(320, 3, std::vector<uint32_t>(48, 0x8000)).Strips({{1, 2, 3, 4, 5, 6}});
    seeds.push_back(pal.Build());
    Mutator mutator(2024);
    for (const auto& seed : seeds) {
        for (int i = 0; i < 1500; ++i) {
            VoRgbaRaster out;
            const auto m = mutator.Mutate(seed);
            if (VoReadTiff(m, out)) {
                EXPECT_GT(out.Width(), 0);
                EXPECT_GT(out.Height(), 0);
            }
        }
    }
}

}  // namespace
