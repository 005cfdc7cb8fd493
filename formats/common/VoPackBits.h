// PackBits run-length coding, used by the TIFF and PSD codecs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Expands PackBits bytes into out until out is full or the input is used up; header 128 is skipped and
// no run passes the end of out or of the input (a run cut at the end of out still consumes its input
// bytes). Answers the bytes written; *consumed, when given, the input bytes used.
size_t VoDecodePackBits(std::span<uint8_t> out, std::span<const uint8_t> in, size_t* consumed = nullptr);

// Codes count bytes as PackBits and appends them to out; answers the coded length. Three or more equal
// bytes form a run, packets hold at most 128 bytes.
size_t VoEncodePackBits(const uint8_t* in, size_t count, std::vector<uint8_t>& out);
