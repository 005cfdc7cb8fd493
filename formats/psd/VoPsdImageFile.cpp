/*
 * Reading gathers the stream's bytes before parsing them, and writing builds the whole file in
 * memory from rasters before the stream gets a byte.
 */
#include "formats/psd/VoPsdImageFile.h"

#include "formats/common/VoImageBridge.h"
#include "formats/psd/VoPsdWriter.h"
#include "image/core/VoImage.h"

bool VoIsPsdStream(VoStream& stream) {
    const uint8_t* head = VoPeekStream(stream, 40);
    return head && head[0] == '8' && head[1] == 'B' && head[2] == 'P' && head[3] == 'S';
}

bool VoReadPsdStream(VoStream& stream, VoPsdContents& contents) {
    std::vector<uint8_t> bytes;
    return VoReadStreamBytes(stream, bytes) && VoReadPsd(bytes, contents);
}

bool VoWritePsdStream(VoStream& stream, const VoImage& picture, const std::vector<VoPsdLayerImage>& layers,
                      bool bareLayer, bool flatten) {
    VoPsdWriteJob job;
    job.picture = VoImageToRaster(picture);
    job.bareLayer = bareLayer;
    job.flatten = flatten;
    for (const auto& l : layers) {
        VoRgbaRaster area(job.picture.Width(), job.picture.Height());
        if (l.image) {
            const VoRgbaRaster own = VoImageToRaster(*l.image);
            // Offsets may be negative, for a layer that begins left of or above the picture; the
            // sums are 64-bit because 32-bit ones could overflow.
            for (int32_t y = 0; y < own.Height(); ++y)
                for (int32_t x = 0; x < own.Width(); ++x)
                    area.Set(int64_t{x} + l.left, int64_t{y} + l.top, own.Get(x, y));
        }
        job.layers.push_back({l.name, std::move(area)});
    }
    const auto bytes = VoWritePsd(job);
    // No bytes means the job was refused, as for a side over 30000; nothing is then written to the
    // stream.
    return !bytes.empty() && VoWriteStreamBytes(stream, bytes);
}
