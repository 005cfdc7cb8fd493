// Memory streams over copies of some bytes, open and at position 0, for feeding readers.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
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

// A stream owning its copy, optionally named (for the extension-first streamer search).
inline std::unique_ptr<VoMemoryStream> StreamOf(const std::vector<uint8_t>& bytes,
                                                const VoString& name = "") {
    auto* block = new uint8_t[bytes.size() + 1];
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    auto stream = std::make_unique<VoMemoryStream>(block, static_cast<uint32_t>(bytes.size()), true);
    stream->Open();
    if (!name.empty()) stream->SetStreamName(name);
    return stream;
}
inline std::unique_ptr<VoMemoryStream> StreamOf(const std::string& bytes) {
    return StreamOf(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace test_support
