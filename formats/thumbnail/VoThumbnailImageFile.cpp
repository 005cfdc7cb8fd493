#include "formats/thumbnail/VoThumbnailImageFile.h"

#include <cstring>
#include <vector>

#include "core/streaming/VoStream.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoByteWriter.h"
#include "formats/common/VoImageBridge.h"
#include "formats/common/VoImageLimits.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

namespace {

// The thumbnail record: two unused words, width, height, seven unused words, then the pixels.
constexpr uint32_t kRecordHeaderSize = 44;
// The record's second word when the record is absent: the first four bytes of a JFIF stream.
constexpr uint32_t kNoRecordMarker = 0xFFD8FFE0;
constexpr uint8_t kJvoSignature[2] = {'T', 'J'};

// Reads count bytes at an absolute offset without moving past the data's end; false when they are
// not all there.
bool ReadAt(VoStream& stream, uint32_t offset, uint8_t* out, uint32_t count) {
    try {
        const uint64_t length = stream.GetLength();
        if (uint64_t{offset} + count > length || !stream.SetPosition(offset)) return false;
        return stream.ReadBytes(out, count) == count;
    } catch (...) {
        return false;
    }
}

bool BeginsWith(VoStream& stream, const uint8_t* bytes, uint32_t count) {
    try {
        const uint8_t* head = stream.Peek(40);
        return head && std::memcmp(head, bytes, count) == 0;
    } catch (...) {
        return false;
    }
}

// Opaque RGBA pixels from rows of blue, green, red bytes read one row at a time.
VoImage* ReadRecordPixels(VoStream& stream, int32_t width, int32_t height) {
    VoSmartPtr<VoImage> image;
    try {
        image = VoSmartPtr<VoImage>(CreateImageByDepth(width, height, 32, FourCC("Rgba")));
        if (!image) return nullptr;
        std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
        for (int32_t y = 0; y < height; ++y) {
            if (stream.ReadBytes(row.data(), static_cast<uint32_t>(row.size())) != row.size()) return nullptr;
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* s = row.data() + static_cast<size_t>(x) * 3;
                const PxRgbaBytes p(s[2], s[1], s[0], 255);
                image->SetPixelRgbaBytes(&p, x, y);
            }
        }
    } catch (...) {
        return nullptr;
    }
    image->AddRef();
    return image.Get();
}

}  // namespace

bool VoIsTsyStream(VoStream& stream) {
    return BeginsWith(stream, kVoTsySignature, sizeof kVoTsySignature);
}

bool VoIsJvoStream(VoStream& stream) {
    return BeginsWith(stream, kJvoSignature, sizeof kJvoSignature);
}

VoImage* VoReadTsyImage(VoStream& stream) {
    // Nothing in the header but the image-data offset is used.
    uint8_t offset[2];
    if (!ReadAt(stream, kVoTsyImageOffsetAt, offset, sizeof offset)) return nullptr;
    return VoReadJpegAt(stream, (uint32_t{offset[0]} << 8) | offset[1]);
}

VoImage* VoReadTsyThumbRecord(VoStream& stream) {
    uint8_t head[kRecordHeaderSize];
    if (!ReadAt(stream, kVoTsyHeaderSize, head, sizeof head)) return nullptr;
    // Files this system writes carry their JPEG stream right after the header: no record there.
    if (head[0] == 0xFF && head[1] == 0xD8) return nullptr;
    VoByteReader record(std::span<const uint8_t>(head, sizeof head));
    record.U32();
    if (record.U32() == kNoRecordMarker) return nullptr;
    const int64_t width = record.U32();
    const int64_t height = record.U32();
    uint64_t remaining = 0;
    try {
        const uint64_t length = stream.GetLength();
        remaining = length - (kVoTsyHeaderSize + kRecordHeaderSize);
    } catch (...) {
        return nullptr;
    }
    // Never an image larger than the data after the record can fill.
    if (VoCheckedImageBytes(width, height, 32) < 0 || static_cast<uint64_t>(width * height) * 3 > remaining)
        return nullptr;
    return ReadRecordPixels(stream, static_cast<int32_t>(width), static_cast<int32_t>(height));
}

VoImage* VoReadJvoImage(VoStream& stream) {
    return VoReadJpegAt(stream, 2);
}

bool VoWriteTsyImage(VoStream& stream, const VoImage& picture) {
    if (!VoCanEncodeJpeg(picture)) return false;
    VoByteWriter header(true);
    for (const uint8_t b : kVoTsySignature)
        header.U8(b);
    for (const uint8_t b : {1, 0, 0, 3})
        header.U8(b);
    header.U32(kVoTsyHeaderSize);
    header.U32(0x003FBEDF);
    for (const int16_t v : {1, 9, 1})
        header.I16(v);
    header.Zeros(256);
    header.U32(0);
    header.U16(static_cast<uint16_t>(kVoTsyHeaderSize));  // image data offset
    header.U16(11);
    header.U32(0);
    header.Zeros(kVoTsyHeaderSize - header.Position());
    return VoWriteFileBytes(stream, header.Data(), 0) && VoEncodeJpeg(stream, picture, 100, false);
}

bool VoWriteJvoImage(VoStream& stream, const VoImage& picture, int16_t quality) {
    return VoCanEncodeJpeg(picture) && VoWriteFileBytes(stream, kJvoSignature, 0) &&
           VoEncodeJpeg(stream, picture, quality, false);
}
