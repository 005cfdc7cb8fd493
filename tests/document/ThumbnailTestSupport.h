// Fixtures of the thumbnail-format tests: files written by a streamer, and hand-made thumbnail records.
#pragma once

#include <cstdint>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoMemoryStream.h"

namespace thumbnail_test {

using Bytes = std::vector<uint8_t>;

// The file the streamer writes for the object; empty when it refuses.
inline Bytes WriteWith(VoStreamer& streamer, VoStreamable* object) {
    VoMemoryStream stream;
    stream.Open();
    if (!streamer.Write(stream, object, VoEmptyStreamingInfo(), 0)) return {};
    return Bytes(stream.Data(), stream.Data() + stream.GetLength());
}

// A picture whose colours change from pixel to pixel, so JPEG quality shows in the file size.
inline VoImagePtr Gradient(int32_t w, int32_t h) {
    VoImagePtr picture = Picture(w, h, Rgba(0, 0, 0, 255));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p = Rgba(static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13),
                                       static_cast<uint8_t>(x * y), 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

inline void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

inline void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v >> 16));
    Put16(b, at + 2, static_cast<uint16_t>(v));
}

// A TSY signature, a zero header, then the thumbnail record: a word, the marker, width, height, seven
// words, then the pixels.
inline Bytes RecordFile(uint32_t marker, uint32_t width, uint32_t height, const Bytes& pixels) {
    Bytes file = {0x89, 'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0A};
    file.resize(1024 + 44, 0);
    Put32(file, 1028, marker);
    Put32(file, 1032, width);
    Put32(file, 1036, height);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace thumbnail_test
