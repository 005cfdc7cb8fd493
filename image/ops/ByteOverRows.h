// Rows of plain RGBA pixels laid over others (PxRgbaBytes::BlendOver a pixel) in vector lanes: four at a
// time on the baseline instructions, eight where the machine has AVX2, sixteen where it has AVX-512, the
// same bytes every way.
#pragma once

#include <cstdint>

// n pixels of src laid over dst's.
void BlendBytesOver(uint8_t* dst, const uint8_t* src, int32_t n);
// The same laid over under's pixels and written to dst (a distinct row): no copy of under first.
void BlendBytesOverInto(uint8_t* dst, const uint8_t* under, const uint8_t* src, int32_t n);
// The same as BlendBytesOver, each pixel of src laid (its alpha above 0) then set to 0.
void BlendBytesOverAndClear(uint8_t* dst, uint8_t* src, int32_t n);
