/*
 * Links the BMP codec to streams and images. Reading loads the whole stream, lets the decoder
 * check the header and creates an image of the matching depth to decode into; writing goes through
 * a raster.
 */
#include "formats/bmp/VoBmpImageFile.h"

#include "formats/bmp/VoBmpCodec.h"
#include "formats/common/VoImageBridge.h"
#include "formats/common/VoImageRows.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "platform/VoSmartPtr.h"

bool VoIsBmpStream(VoStream& stream) {
    const uint8_t* head = VoPeekStream(stream, 40);
    return head && head[0] == 'B' && head[1] == 'M';
}

VoImage* VoReadBmpImage(VoStream& stream) {
    std::vector<uint8_t> bytes;
    VoBmpDecoder decoder;
    if (!VoReadStreamBytes(stream, bytes) || !decoder.ReadHeader(bytes)) return nullptr;
    // The pixels go straight into the image: one picture in memory, not a raster beside it.
    const bool alpha = decoder.WithAlpha();
    // The depth chosen here must agree with the 4 or 3 bytes a pixel passed to Decode.
    VoSmartPtr<VoImage> image(
        alpha ? CreateImageByDepth(decoder.Width(), decoder.Height(), 32, FourCC("Rgba"))
              : CreateImageByDepth(decoder.Width(), decoder.Height(), 24, FourCC("RG24")));
    if (!image) return nullptr;
    const VoImageRows rows(*image);
    if (!rows) return nullptr;
    // On failure the smart pointer releases the half-filled image; on success Detach hands its
    // reference to the caller.
    if (!decoder.Decode(rows.Row(0), rows.RowBytes(), alpha ? 4 : 3)) return nullptr;
    return image.Detach();
}

bool VoWriteBmpImage(VoStream& stream, const VoImage& picture) {
    VoRgbaRaster pixels = VoImageToRaster(picture);
    if (pixels.IsEmpty()) return false;
    // Must come before VoWriteBmp, which drops alpha.
    if (picture.GetPixelTag() == FourCC("Rgba")) VoFlattenOverWhite(pixels);
    const auto bytes = VoWriteBmp(pixels, picture.GetXResolution(), picture.GetYResolution());
    return VoWriteFileBytes(stream, bytes, 1);
}
