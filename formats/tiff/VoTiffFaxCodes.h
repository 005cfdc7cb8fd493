// The one-dimensional run-length codes of group 3 fax (white and black terminating codes 0..63,
// make-up codes 64..1728 and the shared extended make-up codes 1792..2560), and the decoder of TIFF's
// Modified Huffman strips built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct VoFaxCode {
    uint16_t bits;   // the code, right-aligned
    uint8_t length;  // its length in bits
    uint16_t run;    // the run length it stands for
};

// The codes of one colour (its terminating and make-up codes followed by the extended make-up codes).
std::span<const VoFaxCode> VoFaxWhiteCodes();
std::span<const VoFaxCode> VoFaxBlackCodes();

// Decodes rows of Modified Huffman data into out, rows of rowBytes bytes one after another: every row
// starts with a white run, black runs (or white ones when whiteIsSet) set their bits most significant
// first, runs are clipped to the row, and each row ends on a byte of the input. One-dimensional group 3
// data (group3) has end-of-line codes, with or without fill bits, before its rows, and its rows follow
// each other bit by bit. An unknown code or the end of the data ends the decoding. Answers the rows
// decoded.
size_t VoDecodeModifiedHuffman(std::span<const uint8_t> in, std::span<uint8_t> out, size_t rowBytes,
                               int64_t width, bool whiteIsSet, bool group3 = false);
