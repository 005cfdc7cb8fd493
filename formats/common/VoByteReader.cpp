/*
 * Reads numbers and byte runs from memory in either byte order. Wider numbers are built from U8,
 * so its end test covers them too, and the failure mark stays set once raised.
 */
#include "formats/common/VoByteReader.h"

#include <algorithm>
#include <cstring>

bool VoByteReader::Seek(uint64_t pos) {
    // A position equal to the size is allowed: it is the end, and only a later read fails.
    if (pos > data_.size()) {
        pos_ = data_.size();
        ok_ = false;
        return false;
    }
    pos_ = pos;
    return true;
}

uint8_t VoByteReader::U8() {
    if (pos_ >= data_.size()) {
        ok_ = false;
        return 0;
    }
    return data_[pos_++];
}

uint16_t VoByteReader::U16() {
    // Separate declarators fix the order of the two calls; inside one expression it would be
    // unspecified.
    const uint16_t a = U8(), b = U8();
    return big_ ? static_cast<uint16_t>((a << 8) | b) : static_cast<uint16_t>((b << 8) | a);
}

uint32_t VoByteReader::U32() {
    const uint32_t a = U16(), b = U16();
    return big_ ? (a << 16) | b : (b << 16) | a;
}

size_t VoByteReader::Read(uint8_t* out, size_t count) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, Remaining()));
    if (n) std::memcpy(out, data_.data() + pos_, n);
    if (n < count) {
        std::memset(out + n, 0, count - n);
        ok_ = false;
    }
    pos_ += n;
    return n;
}

std::span<const uint8_t> VoByteReader::Bytes(uint64_t pos, uint64_t count) const {
    // Neither moves the position nor sets the failure mark, so callers must check the returned
    // size.
    if (pos >= data_.size()) return {};
    return data_.subspan(static_cast<size_t>(pos),
                         static_cast<size_t>(std::min<uint64_t>(count, data_.size() - pos)));
}
