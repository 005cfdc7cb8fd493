/*
 * Appends a value by growing the buffer with zeros and then patching them, so the byte order is
 * decided in one place for new and overwritten values alike.
 */
#include "formats/common/VoByteWriter.h"

void VoByteWriter::U16(uint16_t v) {
    bytes_.push_back(0);
    bytes_.push_back(0);
    PatchU16(bytes_.size() - 2, v);
}

void VoByteWriter::U32(uint32_t v) {
    bytes_.insert(bytes_.end(), 4, 0);
    PatchU32(bytes_.size() - 4, v);
}

void VoByteWriter::PatchU16(uint64_t pos, uint16_t v) {
    bytes_.at(pos) = static_cast<uint8_t>(big_ ? v >> 8 : v);
    bytes_.at(pos + 1) = static_cast<uint8_t>(big_ ? v : v >> 8);
}

void VoByteWriter::PatchU32(uint64_t pos, uint32_t v) {
    // The high half comes first only in big-endian order: 0x11223344 is stored little-endian as 44
    // 33 22 11.
    PatchU16(big_ ? pos : pos + 2, static_cast<uint16_t>(v >> 16));
    PatchU16(big_ ? pos + 2 : pos, static_cast<uint16_t>(v));
}
