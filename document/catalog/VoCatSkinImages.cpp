// The skin-image half of the resource catalogue, beside the PNG and JPEG file kinds it uses.
#include <vector>

#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "image/core/VoImage.h"
#include "platform/CP_BaseException.h"

namespace {

// Stops at the first pixel whose alpha is not 255, so a fully opaque picture costs a full scan. An
// image without pixels counts as opaque.
bool EveryPixelOpaque(const VoImage& image) {
    PxRgbaBytes p;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            image.GetPixelRgbaBytes(&p, x, y);
            if (p.a != 255) return false;
        }
    return true;
}

// The image's file bytes, or false when the file kind could not write it.
bool EncodeSkinImage(VoImage& image, const VoString& name, int16_t jpegQuality, std::vector<uint8_t>& out) {
    VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
    stream->SetByteOrder(0);
    stream->SetVersion(VoTextFileStreamer::kFileVersion);
    stream->Open();
    bool written = false;
    try {
        // JPEG keeps no alpha, so it is chosen for a JPG name or when there is no transparency to
        // lose. A single pixel with alpha 254 under another name leads to PNG. The kind written
        // can therefore differ from the name's extension.
        if (GetFileExtension(name) == "JPG" || EveryPixelOpaque(image)) {
            VoSmartPtr<VoStreamerJpeg> jpeg(new VoStreamerJpeg());
            jpeg->SetQuality(jpegQuality);
            written = jpeg->Write(*stream, &image, nullptr, 0);
        } else {
            VoSmartPtr<VoStreamerPng> png(new VoStreamerPng());
            written = png->Write(*stream, &image, nullptr, 0);
        }
    } catch (const CP_BaseException&) {
        // A writer that throws is treated like one that returns false: out stays as the caller
        // passed it.
        written = false;
    }
    if (!written) return false;
    out.assign(stream->Data(), stream->Data() + stream->GetLength());
    return true;
}

// The picture a file kind reads from the stream's start, or empty.
VoSmartPtr<VoImage> DecodeWith(VoStreamer& streamer, VoMemoryStream& stream) {
    VoSmartPtr<VoStreamable> result;
    // Opened anew for each attempt, since a reader tried before may have moved the position.
    stream.Open();
    try {
        streamer.Read(stream, result, nullptr, 0);
    } catch (const CP_BaseException&) {
        // The reader may have set result before it threw; a partly read picture is dropped.
        result = nullptr;
    }
    auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
    VoSmartPtr<VoImage> image;
    if (layer) image = layer->GetSourceImage();
    return image;
}

}  // namespace

bool VoCat::AddSkinImage(uint32_t tileId, VoSmartPtr<VoImage>& image, const VoString& name,
                         const VoString& baseFolder, int16_t jpegQuality) {
    if (!image) return AddEntry(Registry::kSkin, tileId, name, baseFolder, nullptr, false);
    std::vector<uint8_t> bytes;
    // A failed encoding returns before AddEntry, so this call adds nothing to the catalogue.
    if (!EncodeSkinImage(*image, name, jpegQuality, bytes)) return false;
    return AddEntry(Registry::kSkin, tileId, name, baseFolder, &bytes);
}

void VoCat::GetSkinImage(VoSmartPtr<VoImage>& result, uint32_t tileId) {
    result = nullptr;
    // The piece's block lives for this call only.
    VoSmartPtr<VoMemoryStream> stream = OpenPiece(Registry::kSkin, VoString(), tileId);
    if (!stream) return;
    // The stored kind is found by trying, not from a name, because AddSkinImage may have written
    // JPEG bytes under a name with another extension.
    VoSmartPtr<VoStreamerPng> png(new VoStreamerPng());
    result = DecodeWith(*png, *stream);
    if (result) return;
    VoSmartPtr<VoStreamerJpeg> jpeg(new VoStreamerJpeg());
    result = DecodeWith(*jpeg, *stream);
}
