/*
 * Finds a GIF in a stream and turns it into an image, or writes an image as a GIF. Reading checks
 * the size in the header before it allocates the raster that ReadGifImage draws into, then
 * converts the raster to an image. Writing goes the other way: image to raster, raster to palette
 * and indices, and those to WriteGifImage. Both directions share VoGifContext with the codec and
 * must set the stream's position before calling it.
 */
#include "formats/gif/VoGifImageFile.h"

#include "core/streaming/VoStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/common/VoImageLimits.h"
#include "formats/gif/VoGifCodec.h"
#include "formats/palette/VoColorTable.h"
#include "image/core/VoImage.h"
#include "platform/CP_BaseException.h"

namespace {

// Tried in this order, and the first match wins.
constexpr uint32_t kSignatureOffsets[] = {0, 128, 2780};
// LZW packs at most a few thousand pixels into a byte.
constexpr int64_t kGifPixelsPerByte = 4096;

// The first offset with "GIF"; false when none has it or the stream cannot be read.
bool FindSignature(VoStream& stream, uint32_t& found) {
    for (const uint32_t offset : kSignatureOffsets) {
        const uint8_t* bytes = VoPeekStream(stream, offset + 64);
        if (bytes && bytes[offset] == 'G' && bytes[offset + 1] == 'I' && bytes[offset + 2] == 'F') {
            found = offset;
            return true;
        }
    }
    return false;
}

}  // namespace

// An answer of 0 can mean a match at the start or no match at all; VoIsGifStream tells the two
// apart.
uint32_t VoFindGifSignature(VoStream& stream) {
    uint32_t offset = 0;
    FindSignature(stream, offset);
    return offset;
}

bool VoIsGifStream(VoStream& stream) {
    uint32_t offset = 0;
    return FindSignature(stream, offset);
}

VoImage* VoReadGifImage(VoStream& stream) {
    VoRgbaRaster picture;
    VoGifContext context;
    try {
        stream.SetByteOrder(1);
        const uint32_t offset = VoFindGifSignature(stream);
        const uint8_t* header = stream.Peek(offset + 64);
        if (!header) return nullptr;
        // Width and height follow the six signature bytes, low byte first: 40 01 in hexadecimal is
        // 64 + 256 = 320.
        context.width = header[offset + 6] | header[offset + 7] << 8;
        context.height = header[offset + 8] | header[offset + 9] << 8;
        const uint32_t length = stream.GetLength();
        if (VoCheckedImageBytes(context.width, context.height, 32) < 0 ||
            !VoPlausibleImageSize(context.width, context.height, length > offset ? length - offset : 0,
                                  kGifPixelsPerByte) ||
            !stream.SetPosition(offset))
            return nullptr;
    } catch (const CP_BaseException&) {
        return nullptr;
    }
    // Allocated only after the size checks. Its default fill is transparent black, which shows
    // wherever no image draws.
    picture = VoRgbaRaster(context.width, context.height);
    context.image = &picture;
    context.stream = &stream;
    // A read that lost data part way (cut short, a damaged image) is no picture, whatever was drawn.
    const int error = ReadGifImage(context);
    return context.opened && !VoGifErrorLosesData(error) ? VoRasterToImage(picture) : nullptr;
}

bool VoWriteGifImage(VoStream& stream, const VoImage& picture) {
    VoRgbaRaster pixels = VoImageToRaster(picture);
    if (pixels.IsEmpty() || pixels.Width() > 65535 || pixels.Height() > 65535) return false;
    // The codec writes no transparency, so without this step the hidden colours of transparent
    // pixels would appear in the file.
    if (picture.GetPixelTag() == FourCC("Rgba")) VoFlattenOverWhite(pixels);
    VoGifContext context;
    context.stream = &stream;
    context.width = pixels.Width();
    context.height = pixels.Height();
    context.colourTable = VoSmartPtr<VoColorTable>(new VoColorTable);
    // Quantize fills the table's palette and returns the indices into it, so the context must hand
    // both to the writer together.
    context.indices = context.colourTable.Get()->Quantize(pixels, VoColorTable::kColour,
                                                          VoColorTable::kAdaptive, false, 100, 256);
    if (!context.indices) return false;
    try {
        // Stream setup stands in its own try block, since WriteGifImage reports failure by its
        // result and its adapter lets no exception through giflib.
        stream.SetByteOrder(1);
        if (!stream.SetPosition(0)) return false;
    } catch (const CP_BaseException&) {
        return false;
    }
    return WriteGifImage(context) == 0;
}
