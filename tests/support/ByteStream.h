// A memory stream over its own copy of some bytes, open and at position 0, for feeding readers.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/streaming/VoMemoryStream.h"

namespace test_support {

struct ByteStream {
    explicit ByteStream(std::vector<uint8_t> data)
        : bytes(std::move(data)), stream(bytes.data(), static_cast<uint32_t>(bytes.size()), false) {
        stream.Open();
    }
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    std::vector<uint8_t> bytes;
    VoMemoryStream stream;
};

}  // namespace test_support
