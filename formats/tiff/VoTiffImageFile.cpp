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
    // A CMYK picture's inks go as they are, for a printer; read back (here or elsewhere) they give the
    // light that files of separated inks mean.
    const bool cmyk = picture.GetPixelTag() == FourCC("Cmyk");
    std::vector<uint8_t> inks;
    if (cmyk) {
        const auto width = static_cast<size_t>(pixels.Width());
        inks.resize(width * 4 * static_cast<size_t>(pixels.Height()));
        for (int32_t y = 0; y < pixels.Height(); ++y)
            picture.GetRow32(inks.data() + width * 4 * static_cast<size_t>(y), 0, y, pixels.Width());
    }
    const auto bytes = VoWriteTiff(pixels, cmyk, picture.GetXResolution(), picture.GetYResolution(),
                                   cmyk ? inks.data() : nullptr);
    return VoWriteFileBytes(stream, bytes, 1);
}
