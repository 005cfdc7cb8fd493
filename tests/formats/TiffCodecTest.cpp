#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "formats/common/VoPackBits.h"
#include "formats/tiff/VoTiffFaxCodes.h"
#include "formats/tiff/VoTiffLzw.h"

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& in) {
    std::vector<uint8_t> out;
    VoEncodeTiffLzw(in.data(), in.size(), out);
    return out;
}

struct LzwCase {
    const char* name;
    std::vector<uint8_t> data;
};

std::vector<LzwCase> LzwCases() {
    std::vector<LzwCase> cases;
    cases.push_back({"one byte", {42}});
    cases.push_back({"two equal", {7, 7}});
    cases.push_back({"run", std::vector<uint8_t>(10000, 0xAB)});
    std::vector<uint8_t> ramp(70000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<uint8_t>(i * 7 + i / 300);
    cases.push_back({"ramp", ramp});
    // Noise fills the table many times over: clears at full tables and every code width.
    std::mt19937 rng(5);
    std::vector<uint8_t> noise(300000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(rng() % 6 == 0 ? rng() : rng() % 4);
    cases.push_back({"noise", noise});
    // Widths switch exactly where the table reaches 511, 1023 and 2047 entries for each length.
    for (size_t n = 250; n < 2200; n += 97) {
        std::vector<uint8_t> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = static_cast<uint8_t>(rng());
        cases.push_back({"random length", v});
    }
    return cases;
}

TEST(TiffLzw, RoundTripsThroughTheDecoder) {
    for (const auto& c : LzwCases()) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.data.size()));
        const auto coded = Encode(c.data);
        std::vector<uint8_t> out(c.data.size());
        EXPECT_EQ(VoDecodeTiffLzw(coded, out), static_cast<int64_t>(c.data.size()));
        EXPECT_EQ(out, c.data);
    }
}

TEST(TiffLzw, StartsWithClearAndCountsTheLastByte) {
    const auto coded = Encode({1, 2, 3});
    // Clear 256 in 9 bits: 1000 0000 0...
    ASSERT_GE(coded.size(), 2u);
    EXPECT_EQ(coded[0], 0x80);
    // Codes: clear, 1, 2, 3, end, end = 6 x 9 bits = 54 bits = 6.75 bytes, stored as 7.
    EXPECT_EQ(coded.size(), 7u);
}

TEST(TiffLzw, RefusesBadCodesAndKeepsWhatWasWritten) {
    // Bits of 9-bit codes, most significant first.
    auto pack = [](std::initializer_list<int> codes) {
        std::vector<uint8_t> out;
        uint32_t acc = 0;
        int bits = 0;
        for (int c : codes) {
            acc = (acc << 9) | static_cast<uint32_t>(c);
            bits += 9;
            while (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<uint8_t>(acc >> bits));
            }
        }
        if (bits) out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
        return out;
    };
    std::vector<uint8_t> out(16, 0xEE);
    size_t written = 99;
    // A code far beyond the table.
    EXPECT_EQ(VoDecodeTiffLzw(pack({256, 65, 400, 257}), out, &written), -1);
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(out[0], 65);
    // A first code after a clear that is not a single byte.
    EXPECT_EQ(VoDecodeTiffLzw(pack({256, 258, 257}), out, &written), -1);
    // The data ends before the end code.
    EXPECT_EQ(VoDecodeTiffLzw(pack({256, 65, 66}), out, &written), -1);
    EXPECT_EQ(written, 2u);
    // The output is full before the end.
    std::vector<uint8_t> small(2);
    EXPECT_EQ(VoDecodeTiffLzw(pack({256, 65, 66, 67, 257}), small, &written), -1);
    EXPECT_EQ(written, 2u);
    // The code that is being defined (old string + its first byte).
    EXPECT_EQ(VoDecodeTiffLzw(pack({256, 65, 258, 257}), out, &written), 3);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), (std::vector<uint8_t>{65, 65, 65}));
    // Empty input.
    EXPECT_EQ(VoDecodeTiffLzw({}, out, &written), -1);
}

TEST(PackBits, DecodesControlBytesAndClipsRuns) {
    struct Case {
        std::vector<uint8_t> in;
        size_t outSize;
        std::vector<uint8_t> expected;
        size_t consumed;
    };
    std::vector<uint8_t> lit128 = {127};
    for (int i = 0; i < 128; ++i)
        lit128.push_back(static_cast<uint8_t>(i));
    std::vector<uint8_t> expect128(128);
    std::iota(expect128.begin(), expect128.end(), 0);
    const Case cases[] = {
        {{0xFE, 0x07, 0x02, 0x01, 0x02, 0x03}, 6, {7, 7, 7, 1, 2, 3}, 6},
        {{0x80, 0x00, 0x09}, 1, {9}, 3},  // -128 is skipped
        {lit128, 128, expect128, 129},
        {{0x81, 0x05}, 128, std::vector<uint8_t>(128, 5), 2},  // -127 repeats 128 times
        {{0x81, 0x05, 0x00, 0x06}, 3, {5, 5, 5}, 2},           // a run cut at the end of the row
        {{0x05, 1, 2}, 6, {1, 2}, 3},                          // a literal cut by the end of the data
        {{0xFD}, 4, {}, 1},                                    // a run with no byte to repeat
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out(c.outSize, 0xEE);
        size_t consumed = 0;
        const size_t n = VoDecodePackBits(out, c.in, &consumed);
        ASSERT_EQ(n, c.expected.size());
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + n), c.expected);
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(PackBits, EncodesRunsOfThreeOrMore) {
    struct Case {
        std::vector<uint8_t> in;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 2, 3}, {0xFE, 1, 0x01, 2, 3}},
        {{1, 2, 2}, {0x02, 1, 2, 2}},
        {std::vector<uint8_t>(128, 9), {0x81, 9}},
        {{7}, {0x00, 7}},
        {{4, 5, 6, 6, 6, 6, 7}, {0x01, 4, 5, 0xFD, 6, 0x00, 7}},
        {std::vector<uint8_t>(130, 3), {0x81, 3, 0x01, 3, 3}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(VoEncodePackBits(c.in.data(), c.in.size(), out), c.expected.size());
        EXPECT_EQ(out, c.expected);
    }
    // Whatever the input, decoding gives it back.
    std::mt19937 rng(11);
    for (int t = 0; t < 200; ++t) {
        std::vector<uint8_t> in(1 + rng() % 600);
        for (auto& b : in)
            b = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 3);
        std::vector<uint8_t> coded;
        VoEncodePackBits(in.data(), in.size(), coded);
        std::vector<uint8_t> back(in.size());
        ASSERT_EQ(VoDecodePackBits(back, coded), in.size());
        EXPECT_EQ(back, in);
    }
}

TEST(FaxCodes, EachColourIsPrefixFreeAndComplete) {
    for (auto codes : {VoFaxWhiteCodes(), VoFaxBlackCodes()}) {
        // 64 terminating codes, 27 make-up codes, 13 extended make-up codes.
        ASSERT_EQ(codes.size(), 104u);
        for (int run = 0; run < 64; ++run)
            EXPECT_EQ(codes[run].run, run);
        for (size_t i = 0; i < codes.size(); ++i)
            for (size_t j = 0; j < codes.size(); ++j) {
                if (i == j) continue;
                const auto& a = codes[i];
                const auto& b = codes[j];
                if (a.length > b.length) continue;
                EXPECT_NE(b.bits >> (b.length - a.length), a.bits)
                    << "code of run " << a.run << " is a prefix of run " << b.run;
            }
    }
}

// How rows of fax codes follow each other: padded to a byte (Modified Huffman), or group 3 with an
// end-of-line code before each row, bit by bit or with fill bits that end each end-of-line on a byte,
// and six end-of-line codes after the last row.
enum class Framing { kByteRows, kGroup3, kGroup3Fill };

// Bits for runs of alternating colour, white first.
std::vector<uint8_t> FaxRows(const std::vector<std::vector<int>>& rows,
                             Framing framing = Framing::kByteRows) {
    auto codeFor = [](bool white, int run) {
        const auto codes = white ? VoFaxWhiteCodes() : VoFaxBlackCodes();
        for (const auto& c : codes)
            if (c.run == run) return c;
        return codes[0];
    };
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](const VoFaxCode& c) {
        acc = (acc << c.length) | c.bits;
        bits += c.length;
        while (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    };
    const VoFaxCode endOfLine{1, 12, 0};
    auto fillToEndOfLine = [&] {
        if (framing != Framing::kGroup3Fill) return;
        while ((bits + 12) % 8 != 0)
            put(VoFaxCode{0, 1, 0});
    };
    for (const auto& runs : rows) {
        if (framing != Framing::kByteRows) {
            fillToEndOfLine();
            put(endOfLine);
        }
        bool white = true;
        for (int run : runs) {
            while (run >= 64) {
                const int makeUp = std::min(run / 64 * 64, 2560);
                put(codeFor(white, makeUp));
                run -= makeUp;
            }
            put(codeFor(white, run));
            white = !white;
        }
        if (bits && framing == Framing::kByteRows) {
            out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
            bits = 0;
        }
    }
    for (int i = 0; framing != Framing::kByteRows && i < 6; ++i)
        put(endOfLine);
    if (bits) out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
    return out;
}

TEST(ModifiedHuffman, DecodesRunsIntoRowsOfBits) {
    // Row 1: 3 white, 2 black, 5 white, 6 black; row 2: 0 white, 16 black; row 3: all white.
    const auto data = FaxRows({{3, 2, 5, 6}, {0, 16}, {16}});
    std::vector<uint8_t> out(6, 0xEE);
    EXPECT_EQ(VoDecodeModifiedHuffman(data, out, 2, 16, false), 3u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x18, 0x3F, 0xFF, 0xFF, 0x00, 0x00}));
    // White runs set their bits instead.
    EXPECT_EQ(VoDecodeModifiedHuffman(data, out, 2, 16, true), 3u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0xE7, 0xC0, 0x00, 0x00, 0xFF, 0xFF}));
    // One-dimensional group 3 framings of the same rows, and rows of an odd number of bits.
    for (const Framing framing : {Framing::kGroup3, Framing::kGroup3Fill}) {
        SCOPED_TRACE(static_cast<int>(framing));
        std::fill(out.begin(), out.end(), 0xEE);
        EXPECT_EQ(
            VoDecodeModifiedHuffman(FaxRows({{3, 2, 5, 6}, {0, 16}, {16}}, framing), out, 2, 16, false, true),
            3u);
        EXPECT_EQ(out, (std::vector<uint8_t>{0x18, 0x3F, 0xFF, 0xFF, 0x00, 0x00}));
        std::vector<uint8_t> narrow(3, 0xEE);
        EXPECT_EQ(
            VoDecodeModifiedHuffman(FaxRows({{1, 4}, {5}, {0, 2, 3}}, framing), narrow, 1, 5, false, true),
            3u);
        EXPECT_EQ(narrow, (std::vector<uint8_t>{0x78, 0x00, 0xC0}));
    }
}

TEST(ModifiedHuffman, LongRunsAndBadData) {
    // A make-up code plus terminating code, past the row: the run is clipped.
    const auto data = FaxRows({{0, 2600}});
    std::vector<uint8_t> out(2, 0);
    EXPECT_EQ(VoDecodeModifiedHuffman(data, out, 2, 16, false), 1u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0xFF}));
    // Zeros are no code: decoding ends at once.
    std::vector<uint8_t> zeros(8, 0);
    EXPECT_EQ(VoDecodeModifiedHuffman(zeros, out, 2, 16, false), 0u);
    EXPECT_EQ(VoDecodeModifiedHuffman(zeros, out, 2, 16, false, true), 0u);
    // Group 3 data that ends in end-of-line codes ends there.
    const auto ended = FaxRows({{16}}, Framing::kGroup3);
    std::vector<uint8_t> rows(4, 0);
    EXPECT_EQ(VoDecodeModifiedHuffman(ended, rows, 2, 16, false, true), 1u);
    // The data ends inside the second row.
    auto cut = FaxRows({{16}, {4, 12}});
    cut.pop_back();
    std::vector<uint8_t> two(4, 0);
    EXPECT_EQ(VoDecodeModifiedHuffman(cut, two, 2, 16, false), 1u);
}

}  // namespace
