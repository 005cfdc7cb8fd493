#include "formats/tiff/VoTiffImageFile.h"

#include "formats/common/VoImageBridge.h"
#include "formats/metadata/VoMetadataWriting.h"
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
    // A CMYK picture is stored as the light it shows, separated again: its own inks mean that light only
    // through the press tables, and every reader of separated files, this one included, takes inks as
    // what they leave of white, so stored raw they reopened up to 124 levels off.
    const bool cmyk = picture.GetPixelTag() == FourCC("Cmyk");
    auto bytes = VoWriteTiff(pixels, cmyk, picture.GetXResolution(), picture.GetYResolution());
    if (const VoImageMetadata* metadata = picture.GetMetadata())
        VoAddTiffMetadata(bytes, VoMetadataForPicture(*metadata, pixels.Width(), pixels.Height()));
    return VoWriteFileBytes(stream, bytes, 1);
}
