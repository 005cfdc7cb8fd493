// A bounded reader over bytes held in memory, for the file-format decoders. Every read is tested
// against the end: a value read past it is 0 and marks the reader as overrun, so no decoder can read
// outside the data or spin on a value that never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class VoByteReader {
public:
    explicit VoByteReader(std::span<const uint8_t> data, bool bigEndian = true)
        : data_(data), big_(bigEndian) {}

    void SetBigEndian(bool big) { big_ = big; }
    bool IsBigEndian() const { return big_; }

    uint64_t Size() const { return data_.size(); }
    uint64_t Position() const { return pos_; }
    uint64_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    // False once a read or seek went beyond the end.
    bool Ok() const { return ok_; }

    // Moves to pos; a position beyond the end leaves the reader at the end and answers false.
    bool Seek(uint64_t pos);
    bool Skip(uint64_t count) { return count <= Remaining() ? Seek(pos_ + count) : Seek(Size() + 1); }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    // Copies up to count bytes, zero-fills the rest of out, and answers how many were there.
    size_t Read(uint8_t* out, size_t count);
    // The bytes from pos on, at most count of them (fewer at the end); the position does not move.
    std::span<const uint8_t> Bytes(uint64_t pos, uint64_t count) const;

private:
    std::span<const uint8_t> data_;
    uint64_t pos_ = 0;
    bool big_;
    bool ok_ = true;
};
