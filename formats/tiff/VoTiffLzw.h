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

// Codes count bytes and appends them to out; answers the coded length.
size_t VoEncodeTiffLzw(const uint8_t* in, size_t count, std::vector<uint8_t>& out);
