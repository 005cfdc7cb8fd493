/*
 * Carries bytes between streams and memory, and pixels between images and rasters. The stream
 * functions turn a CP_BaseException into null or false, so callers test a result instead of
 * catching. VoWriteFileBytes sets byte order and position first and leaves the transfer to
 * VoWriteStreamBytes. The picture functions convert between the raster's blue-first pixels and the
 * image's own pixel calls.
 */
#include "formats/common/VoImageBridge.h"

#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/CP_BaseException.h"

const uint8_t* VoPeekStream(VoStream& stream, uint32_t count) {
    try {
        return stream.Peek(count);
    } catch (const CP_BaseException&) {
        return nullptr;
    }
}

bool VoReadStreamBytes(VoStream& stream, std::vector<uint8_t>& bytes) {
    try {
        const uint64_t length = stream.GetLength();
        // The length is tested before the buffer is sized, so an oversized stream costs no
        // allocation.
        if (length > kVoMaxStreamedSize || !stream.SetPosition(0)) return false;
        bytes.resize(static_cast<size_t>(length));
        const uint32_t got = length ? stream.ReadRaw(bytes.data(), static_cast<uint32_t>(length)) : 0;
        // A short read still succeeds; the vector shrinks to the bytes that arrived, so callers
        // must go by its size and not by the stream's length.
        bytes.resize(got);
        return true;
    } catch (const CP_BaseException&) {
        return false;
    }
}

bool VoWriteStreamBytes(VoStream& stream, std::span<const uint8_t> bytes) {
    // WriteRaw takes a 32-bit count, and a larger size would be cut by the cast below.
    if (bytes.size() > UINT32_MAX) return false;
    try {
        // An empty span succeeds without a call to the stream.
        return bytes.empty() ||
               stream.WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
    } catch (const CP_BaseException&) {
        return false;
    }
}

bool VoWriteFileBytes(VoStream& stream, std::span<const uint8_t> bytes, uint8_t byteOrder) {
    try {
        stream.SetByteOrder(byteOrder);
        if (!stream.SetPosition(0)) return false;
    } catch (const CP_BaseException&) {
        return false;
    }
    return VoWriteStreamBytes(stream, bytes);
}

VoImage* VoRasterToImage(const VoRgbaRaster& raster, bool withAlpha) {
    if (raster.IsEmpty()) return nullptr;
    VoImage* image = withAlpha ? CreateImageByDepth(raster.Width(), raster.Height(), 32, FourCC("Rgba"))
                               : CreateImageByDepth(raster.Width(), raster.Height(), 24, FourCC("RG24"));
    if (!image) return nullptr;
    // SetRow32 gets raster rows as raw memory, so a VoBgra must take exactly as much space as a
    // PxRgbaBytes.
    static_assert(sizeof(VoBgra) == sizeof(PxRgbaBytes));
    for (int32_t y = 0; y < raster.Height(); ++y) {
        const VoBgra* row = raster.Row(y);
        if (withAlpha) {
            image->SetRow32(row, 0, y, raster.Width());
            continue;
        }
        for (int32_t x = 0; x < raster.Width(); ++x) {
            // Without alpha each pixel is passed on as opaque, whatever alpha the raster holds.
            const PxRgbaBytes p(row[x].r, row[x].g, row[x].b, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    }
    return image;
}

VoRgbaRaster VoImageToRaster(const VoImage& image) {
    int32_t width = 0, height = 0;
    image.GetSize(&width, &height);
    VoRgbaRaster out(width, height);
    for (int32_t y = 0; y < out.Height(); ++y) {
        VoBgra* row = out.Row(y);
        for (int32_t x = 0; x < out.Width(); ++x) {
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            row[x] = VoBgra{p.b, p.g, p.r, p.a};
        }
    }
    return out;
}

void VoFlattenOverWhite(VoRgbaRaster& raster) {
    for (int32_t y = 0; y < raster.Height(); ++y) {
        VoBgra* row = raster.Row(y);
        for (int32_t x = 0; x < raster.Width(); ++x) {
            // The white pixel is the backdrop and also receives the result, which then replaces
            // the raster's pixel.
            PxRgbaBytes white(255, 255, 255, 255);
            white.BlendOver(PxRgbaBytes(row[x].r, row[x].g, row[x].b, row[x].a));
            row[x] = VoBgra{white.b, white.g, white.r, white.a};
        }
    }
}
