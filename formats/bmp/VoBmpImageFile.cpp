#include "formats/bmp/VoBmpImageFile.h"

#include "formats/bmp/VoBmpCodec.h"
#include "formats/common/VoImageBridge.h"
#include "image/core/VoImage.h"

bool VoIsBmpStream(VoStream& stream) {
    const uint8_t* head = VoPeekStream(stream, 40);
    return head && head[0] == 'B' && head[1] == 'M';
}

VoImage* VoReadBmpImage(VoStream& stream) {
    std::vector<uint8_t> bytes;
    VoRgbaRaster picture;
    bool withAlpha = true;
    if (!VoReadStreamBytes(stream, bytes) || !VoReadBmp(bytes, picture, &withAlpha)) return nullptr;
    return VoRasterToImage(picture, withAlpha);
}

bool VoWriteBmpImage(VoStream& stream, const VoImage& picture) {
    VoRgbaRaster pixels = VoImageToRaster(picture);
    if (pixels.IsEmpty()) return false;
    if (picture.GetPixelTag() == FourCC("Rgba")) VoFlattenOverWhite(pixels);
    const auto bytes = VoWriteBmp(pixels, picture.GetXResolution(), picture.GetYResolution());
    return VoWriteFileBytes(stream, bytes, 1);
}
