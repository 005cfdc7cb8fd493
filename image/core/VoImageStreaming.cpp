// The stream form of every image: size, region, resolutions, the stream's compression flag, then each
// channel plane row by row as byte blocks (raw in binary, hexadecimal in text), samples least significant
// byte first. The members are read back by position, framed like any object.
#include <algorithm>
#include <vector>

#include "core/streaming/VoStream.h"
#include "image/core/VoImage.h"

namespace {
// Bytes of one sample in a block: 1 up to 8 bits per channel, 2 up to 16, else 4.
int32_t SampleBytes(int32_t bitsPerChannel) {
    return bitsPerChannel <= 8 ? 1 : bitsPerChannel <= 16 ? 2 : 4;
}
}  // namespace

void VoImage::WriteStreamHeader(VoStream& stream) const {
    stream.WriteInt32(width_, "W");
    stream.WriteInt32(height_, "H");
    stream.WriteInt32(region_.left, "L");
    stream.WriteInt32(region_.top, "T");
    stream.WriteInt32(region_.right, "R");
    stream.WriteInt32(region_.bottom, "B");
    stream.WriteFloat(xRes_, "XRes");
    stream.WriteFloat(yRes_, "YRes");
    stream.WriteChar(static_cast<int8_t>(stream.GetCompressFlag()), "Compress");
}

VoImage::StreamHeader VoImage::ReadStreamHeader(VoStream& stream) {
    StreamHeader h;
    h.width = stream.ReadInt32();
    h.height = stream.ReadInt32();
    h.region.left = stream.ReadInt32();
    h.region.top = stream.ReadInt32();
    h.region.right = stream.ReadInt32();
    h.region.bottom = stream.ReadInt32();
    h.xRes = stream.ReadFloat();
    h.yRes = stream.ReadFloat();
    stream.SetCompressFlag(static_cast<uint8_t>(stream.ReadChar()));
    return h;
}

bool VoImage::ReadStreamClose(VoStream& stream) {
    if (!stream.GetParser()->IsTextEncoding()) return stream.ReadClose();
    // In text the closing brace follows the data unread: a token read meets it, so the block is left at
    // its end and what follows the image reads in its place.
    VoString token;
    for (int i = 0; i < 8 && !stream.ReadClose() && !stream.AtEnd(); ++i)
        stream.ReadToken(token);
    return true;
}

void VoImage::Write(VoStream& stream) {
    VoStreamable::WriteTo(stream);
    stream.WriteOpen(nullptr, '{');
    WriteStreamHeader(stream);
    const int32_t step = SampleBytes(GetBitsPerChannel());
    std::vector<uint8_t> row(static_cast<size_t>(std::max(width_, 0)) * step + 1);
    for (int16_t c = 0; c < GetChannelCount(); ++c) {
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x)
                GetChannel(&row[size_t(x) * step], x, y, c);
            stream.WriteBytes(row.data(), static_cast<uint32_t>(width_ * step));
        }
    }
    stream.WriteClose('}');
}

void VoImage::Read(VoStream& stream) {
    VoStreamable::ReadFrom(stream);
    stream.ReadOpen(nullptr);
    const StreamHeader header = ReadStreamHeader(stream);
    const int32_t w = header.width, h = header.height;
    const VoRect region = header.region;
    xRes_ = header.xRes;
    yRes_ = header.yRes;

    // A size beyond the image limit, or more pixel data than the stream has left, is refused before
    // anything is allocated: the image keeps its size and the data is not read.
    const int64_t rw = std::max(w, 1), rh = std::max(h, 1);
    const int32_t step = SampleBytes(GetBitsPerChannel());
    const uint64_t dataBytes = uint64_t(rw) * uint64_t(rh) * uint64_t(step) * uint64_t(GetChannelCount());
    const uint64_t pitch = DefaultRowBytes(rw, GetBitsPerPixel());
    if (pitch > INT32_MAX || pitch * uint64_t(rh) > kVoMaxImageBytes || !stream.IsPlausibleSize(dataBytes))
        return;

    region_ = region;
    Resize(w, h, false, 0, &kRgba64ClearWhite);
    // A crafted region must not let later drawing reach outside the buffer.
    region_.IntersectWith(GetBounds());

    std::vector<uint8_t> row(static_cast<size_t>(width_) * step + 1);
    const uint32_t count = static_cast<uint32_t>(width_ * step);
    for (int16_t c = 0; c < GetChannelCount(); ++c) {
        for (int32_t y = 0; y < height_; ++y) {
            if (stream.ReadBytes(row.data(), count) != count) return;  // ended early: the rest stays
            for (int32_t x = 0; x < width_; ++x)
                SetChannel(&row[size_t(x) * step], x, y, c);
        }
    }
    ReadStreamClose(stream);
}
