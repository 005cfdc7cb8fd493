#include "formats/tiff/VoTiffImageFile.h"

#include "formats/common/VoImageBridge.h"
#include "formats/tiff/VoTiffReader.h"
#include "formats/tiff/VoTiffWriter.h"
#include "image/core/VoImage.h"

bool VoIsTiffStream(VoStream& stream) {
    const uint8_t* head = VoPeekStream(stream, 40);
    return head && head[0] == head[1] && (head[0] == 'I' || head[0] == 'M');
}

VoImage* VoReadTiffImage(VoStream& stream) {
    std::vector<uint8_t> bytes;
    VoRgbaRaster picture;
    if (!VoReadStreamBytes(stream, bytes) || !VoReadTiff(bytes, picture)) return nullptr;
    return VoRasterToImage(picture);
}

bool VoWriteTiffImage(VoStream& stream, const VoImage& picture, bool flattenAlpha) {
    VoRgbaRaster pixels = VoImageToRaster(picture);
    if (pixels.IsEmpty()) return false;
    if (flattenAlpha && picture.GetPixelTag() == FourCC("Rgba")) VoFlattenOverWhite(pixels);
    const auto bytes = VoWriteTiff(pixels, picture.GetPixelTag() == FourCC("Cmyk"), picture.GetXResolution(),
                                   picture.GetYResolution());
    return VoWriteFileBytes(stream, bytes, 1);
}
