// LZW coding of TIFF strips: codes of 9 to 12 bits, most significant bit first, clear code 256, end
// code 257, and the code width growing one code early as TIFF writers do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Decodes one strip into out. Answers the bytes written, or -1 when the data ends before the end code,
// a code is not in the table, the table overflows or out is full; the bytes written stay in out and
// *written, when given, counts them in either case.
int64_t VoDecodeTiffLzw(std::span<const uint8_t> in, std::span<uint8_t> out, size_t* written = nullptr);

// The LZW coder of a file's strips: each strip starts a fresh table; the table's memory is kept from one
// strip to the next.
class VoTiffLzwEncoder {
public:
    // Codes count bytes and appends them to out; answers the coded length.
    size_t Encode(const uint8_t* in, size_t count, std::vector<uint8_t>& out);

private:
    static constexpr uint32_t kCodeBits = 12;
    static constexpr uint32_t kGenerations = uint32_t{1} << (32 - kCodeBits);
    // For each prefix code and next byte: the table generation above the code; entries of an older
    // generation are empty.
    std::vector<uint32_t> children_;
    uint32_t generation_ = 0;
};

// One strip with an encoder of its own.
size_t VoEncodeTiffLzw(const uint8_t* in, size_t count, std::vector<uint8_t>& out);
