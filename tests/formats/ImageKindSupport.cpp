/*
 * Builds images of a chosen depth and tag from a raster, pixel by pixel, and moves bytes into and
 * out of memory streams for the tests.
 */
#include "ImageKindSupport.h"

#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"

namespace formats_test {

VoSmartPtr<VoImage> ImageOfKind(uint32_t bits, VoID tag, const VoRgbaRaster& raster) {
    VoSmartPtr<VoImage> image(CreateImageByDepth(raster.Width(), raster.Height(), bits, tag));
    for (int32_t y = 0; y < raster.Height(); ++y)
        for (int32_t x = 0; x < raster.Width(); ++x) {
            // VoBgra stores blue first, so the channels are copied by name.
            const VoBgra p = raster.Get(x, y);
            PxRgbaBytes q;
            q.r = p.r;
            q.g = p.g;
            q.b = p.b;
            q.a = p.a;
            image->SetPixelRgbaBytes(&q, x, y);
        }
    return image;
}

std::vector<uint8_t> StreamContents(VoStream& stream) {
    std::vector<uint8_t> bytes;
    VoReadStreamBytes(stream, bytes);
    return bytes;
}

void FillStream(VoMemoryStream& stream, const std::vector<uint8_t>& bytes) {
    stream.Open();
    VoWriteStreamBytes(stream, bytes);
    // Writing leaves the position behind the last byte, where a reader would find nothing.
    stream.SetPosition(0);
}

}  // namespace formats_test
