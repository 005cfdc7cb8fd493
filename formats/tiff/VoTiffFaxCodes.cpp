/*
 * Turns the run-length code tables of both colours into a form that can be searched by length and
 * value, and decodes packed fax rows with it. The tables are parsed once, on first use, and the
 * encoder-side spans and the decoder read the same parsed sets. Decoding walks one bit position
 * through the whole input: for each row it clears the output, adds up runs while switching colour
 * after each terminating code, then moves to where the next row starts. Bad or missing data stops
 * everything at the current row, and the count of finished rows is the only sign of it.
 */
#include "formats/tiff/VoTiffFaxCodes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Codes written as strings of bits: short to check against the standard's tables.
struct CodeText {
    const char* bits;
    uint16_t run;
};

// Order matters to users of the spans: a run below 64 sits at its own index and a multiple of 64
// at 63 + run / 64, so 1728 is at 90 and the first extended code, 1792, follows at 91.
const CodeText kWhite[] = {
    {"00110101", 0},     {"000111", 1},       {"0111", 2},         {"1000", 3},         {"1011", 4},
    {"1100", 5},         {"1110", 6},         {"1111", 7},         {"10011", 8},        {"10100", 9},
    {"00111", 10},       {"01000", 11},       {"001000", 12},      {"000011", 13},      {"110100", 14},
    {"110101", 15},      {"101010", 16},      {"101011", 17},      {"0100111", 18},     {"0001100", 19},
    {"0001000", 20},     {"0010111", 21},     {"0000011", 22},     {"0000100", 23},     {"0101000", 24},
    {"0101011", 25},     {"0010011", 26},     {"0100100", 27},     {"0011000", 28},     {"00000010", 29},
    {"00000011", 30},    {"00011010", 31},    {"00011011", 32},    {"00010010", 33},    {"00010011", 34},
    {"00010100", 35},    {"00010101", 36},    {"00010110", 37},    {"00010111", 38},    {"00101000", 39},
    {"00101001", 40},    {"00101010", 41},    {"00101011", 42},    {"00101100", 43},    {"00101101", 44},
    {"00000100", 45},    {"00000101", 46},    {"00001010", 47},    {"00001011", 48},    {"01010010", 49},
    {"01010011", 50},    {"01010100", 51},    {"01010101", 52},    {"00100100", 53},    {"00100101", 54},
    {"01011000", 55},    {"01011001", 56},    {"01011010", 57},    {"01011011", 58},    {"01001010", 59},
    {"01001011", 60},    {"00110010", 61},    {"00110011", 62},    {"00110100", 63},    {"11011", 64},
    {"10010", 128},      {"010111", 192},     {"0110111", 256},    {"00110110", 320},   {"00110111", 384},
    {"01100100", 448},   {"01100101", 512},   {"01101000", 576},   {"01100111", 640},   {"011001100", 704},
    {"011001101", 768},  {"011010010", 832},  {"011010011", 896},  {"011010100", 960},  {"011010101", 1024},
    {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280}, {"011011010", 1344},
    {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600}, {"011000", 1664},
    {"010011011", 1728},
};

// Leading zeros are part of a code: "11" (run 2) and "0011" (run 5) both have the value 3 and
// differ only in length.
const CodeText kBlack[] = {
    {"0000110111", 0},
    {"010", 1},
    {"11", 2},
    {"10", 3},
    {"011", 4},
    {"0011", 5},
    {"0010", 6},
    {"00011", 7},
    {"000101", 8},
    {"000100", 9},
    {"0000100", 10},
    {"0000101", 11},
    {"0000111", 12},
    {"00000100", 13},
    {"00000111", 14},
    {"000011000", 15},
    {"0000010111", 16},
    {"0000011000", 17},
    {"0000001000", 18},
    {"00001100111", 19},
    {"00001101000", 20},
    {"00001101100", 21},
    {"00000110111", 22},
    {"00000101000", 23},
    {"00000010111", 24},
    {"00000011000", 25},
    {"000011001010", 26},
    {"000011001011", 27},
    {"000011001100", 28},
    {"000011001101", 29},
    {"000001101000", 30},
    {"000001101001", 31},
    {"000001101010", 32},
    {"000001101011", 33},
    {"000011010010", 34},
    {"000011010011", 35},
    {"000011010100", 36},
    {"000011010101", 37},
    {"000011010110", 38},
    {"000011010111", 39},
    {"000001101100", 40},
    {"000001101101", 41},
    {"000011011010", 42},
    {"000011011011", 43},
    {"000001010100", 44},
    {"000001010101", 45},
    {"000001010110", 46},
    {"000001010111", 47},
    {"000001100100", 48},
    {"000001100101", 49},
    {"000001010010", 50},
    {"000001010011", 51},
    {"000000100100", 52},
    {"000000110111", 53},
    {"000000111000", 54},
    {"000000100111", 55},
    {"000000101000", 56},
    {"000001011000", 57},
    {"000001011001", 58},
    {"000000101011", 59},
    {"000000101100", 60},
    {"000001011010", 61},
    {"000001100110", 62},
    {"000001100111", 63},
    {"0000001111", 64},
    {"000011001000", 128},
    {"000011001001", 192},
    {"000001011011", 256},
    {"000000110011", 320},
    {"000000110100", 384},
    {"000000110101", 448},
    {"0000001101100", 512},
    {"0000001101101", 576},
    {"0000001001010", 640},
    {"0000001001011", 704},
    {"0000001001100", 768},
    {"0000001001101", 832},
    {"0000001110010", 896},
    {"0000001110011", 960},
    {"0000001110100", 1024},
    {"0000001110101", 1088},
    {"0000001110110", 1152},
    {"0000001110111", 1216},
    {"0000001010010", 1280},
    {"0000001010011", 1344},
    {"0000001010100", 1408},
    {"0000001010101", 1472},
    {"0000001011010", 1536},
    {"0000001011011", 1600},
    {"0000001100100", 1664},
    {"0000001100101", 1728},
};

// These codes mean the same in either colour, so each CodeSet appends them after its own table.
const CodeText kExtended[] = {
    {"00000001000", 1792},  {"00000001100", 1856},  {"00000001101", 1920},  {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
};

// Length of the longest code in the tables above; it sizes the lookup and bounds the bits tried
// per code, so a longer entry would need it raised.
constexpr int kMaxCodeLength = 13;

// Shifts the text in from the left, so "0111" gives bits 7 and length 4.
VoFaxCode Parse(const CodeText& t) {
    VoFaxCode c{0, 0, t.run};
    for (const char* p = t.bits; *p; ++p) {
        c.bits = static_cast<uint16_t>((c.bits << 1) | (*p == '1'));
        ++c.length;
    }
    return c;
}

// Codes of one colour, plus a table from (length, code) to the index of the code for decoding.
struct CodeSet {
    std::vector<VoFaxCode> codes;
    // One flat array with the length above the low 13 bits: white "1100" (run 5) is found at (4 <<
    // 13) | 12. A code of up to 13 bits can't spill into the length part.
    std::vector<int16_t> lookup;  // [length][code] -> index or -1

    template <size_t N>
    explicit CodeSet(const CodeText (&own)[N]) : lookup((kMaxCodeLength + 1) << kMaxCodeLength, -1) {
        for (const auto& t : own)
            codes.push_back(Parse(t));
        for (const auto& t : kExtended)
            codes.push_back(Parse(t));
        // Must run after both tables are in codes, since the stored index counts across the two.
        for (size_t i = 0; i < codes.size(); ++i)
            lookup[(static_cast<size_t>(codes[i].length) << kMaxCodeLength) | codes[i].bits] =
                static_cast<int16_t>(i);
    }
};

// Built on the first call and kept until the program ends, so the spans handed out below stay
// valid.
const CodeSet& White() {
    static const CodeSet set(kWhite);
    return set;
}
const CodeSet& Black() {
    static const CodeSet set(kBlack);
    return set;
}

// Only ORs bits in, so the row must be zeroed first, and it checks no bounds: the caller clips the
// run to the row.
void SetBits(uint8_t* row, int64_t from, int64_t count) {
    for (int64_t x = from; x < from + count; ++x)
        row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
}

}  // namespace

std::span<const VoFaxCode> VoFaxWhiteCodes() {
    return White().codes;
}
std::span<const VoFaxCode> VoFaxBlackCodes() {
    return Black().codes;
}

size_t VoDecodeModifiedHuffman(std::span<const uint8_t> in, std::span<uint8_t> out, size_t rowBytes,
                               int64_t width, bool whiteIsSet, bool group3) {
    if (rowBytes == 0 || width <= 0) return 0;
    // Keeps the later bit writes inside a row when the width asks for more pixels than rowBytes
    // can hold.
    width = std::min<int64_t>(width, static_cast<int64_t>(rowBytes) * 8);
    // Bytes of out beyond the last whole row are left untouched.
    const size_t rows = out.size() / rowBytes;
    uint64_t bitPos = 0;
    const uint64_t bitEnd = static_cast<uint64_t>(in.size()) * 8;
    // Position 0 is the top bit of the first byte. Callers must keep p below bitEnd.
    auto bit = [&](uint64_t p) { return (in[p >> 3] >> (7 - (p & 7))) & 1; };

    for (size_t y = 0; y < rows; ++y) {
        uint8_t* row = out.data() + y * rowBytes;
        // Rows are cleared one at a time as they are reached, so rows after an early stop keep
        // what out held before.
        std::memset(row, 0, rowBytes);
        int64_t x = 0;
        bool white = true;
        // A row may end only after a run below 64, because a make-up code is always completed by a
        // terminating one.
        bool terminated = false;
        // Each code adds a run or ends one, so a row of width pixels needs no more codes than this.
        int64_t codesLeft = 4 * width + 16;
        if (group3) {
            // End-of-line codes (eleven or more zero bits, fill included, then a one) before the row.
            for (;;) {
                uint64_t p = bitPos;
                while (p < bitEnd && p - bitPos < 64 && bit(p) == 0)
                    ++p;
                // No code in the tables starts with more than seven zeros, so eleven can't belong
                // to a run. With fewer, bitPos stays where it is and the same bits are read as the
                // row's first code.
                if (p - bitPos < 11 || p >= bitEnd) break;
                bitPos = p + 1;
            }
        }
        // Reaching the width is not enough: a white row of 64 pixels is "11011" (64) then
        // "00110101" (0), and stopping after the first would leave the second to be read as part
        // of the next row.
        while (!(x >= width && terminated)) {
            // Zero-length runs add no pixels, so the width alone would not limit the codes spent
            // on one row.
            if (codesLeft-- <= 0) return y;
            const CodeSet& set = white ? White() : Black();
            uint32_t code = 0;
            int index = -1;
            // Grows the code bit by bit until its length and value match. No code is the beginning
            // of another in the same colour, so the first match is the right one: white "1100"
            // misses at lengths 1 to 3 and hits at 4.
            for (int len = 1; len <= kMaxCodeLength; ++len) {
                // The row in progress is not counted, though the runs already drawn remain in out.
                if (bitPos >= bitEnd) return y;
                code = (code << 1) | bit(bitPos++);
                index = set.lookup[(static_cast<size_t>(len) << kMaxCodeLength) | code];
                if (index >= 0) break;
            }
            if (index < 0) return y;
            const int64_t run = set.codes[static_cast<size_t>(index)].run;
            // The remaining width turns negative once a make-up run has passed the edge; the lower
            // bound of 0 makes the runs after it draw nothing.
            const int64_t put = std::max<int64_t>(0, std::min(run, width - x));
            if (white == whiteIsSet && put > 0) SetBits(row, x, put);
            // Advances by the full run, not the clipped one, so x may end beyond the width.
            x += run;
            terminated = run < 64;
            // Make-up codes keep the colour: white 64 followed by white 6 is one run of 70 before
            // black starts.
            if (terminated) white = !white;
        }
        // Rounds up to a whole byte: 13 becomes 16, and 16 stays 16.
        if (!group3) bitPos = (bitPos + 7) & ~uint64_t{7};
    }
    return rows;
}
