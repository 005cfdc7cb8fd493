// Builds a file's bytes in memory in a chosen byte order; placeholders are filled in afterwards with
// the Patch operations. The streamers hand the finished bytes to a stream in one write, so a failed
// write is seen and reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class VoByteWriter {
public:
    explicit VoByteWriter(bool bigEndian = true) : big_(bigEndian) {}

    void SetBigEndian(bool big) { big_ = big; }
    uint64_t Position() const { return bytes_.size(); }

    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void Bytes(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    // Overwrites a value written earlier at pos (which must lie inside the bytes written).
    void PatchU16(uint64_t pos, uint16_t v);
    void PatchU32(uint64_t pos, uint32_t v);

    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    bool big_;
};
