/*
 * Registers the JPEG handler and connects it to the JPEG codec. Unlike the plain image kinds it
 * replaces Read as well, so that an existing picture can be reused for decoding.
 */
#include "document/streamers/VoStreamerJpeg.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoImageLayerResult.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "image/core/VoImage.h"

VO_REGISTER_STREAMER(VoStreamerJpeg)

bool VoStreamerJpeg::IsOwnStream(VoStream& stream) {
    uint32_t start = 0;
    return VoFindJpegStart(stream, start);
}

void VoStreamerJpeg::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                          const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    // A picture already in result (alone or as a layer's) is decoded into.
    VoImage* into = dynamic_cast<VoImage*>(result.Get());
    if (auto* layer = dynamic_cast<VoImageLayer*>(result.Get())) into = layer->GetPicture();
    // On success result receives a new layer, even when the pixels went into the picture of the
    // layer it held before.
    VoDeliverImageLayer(VoReadJpegImage(stream, into), result);
}

VoImage* VoStreamerJpeg::ReadImage(VoStream& stream) {
    return VoReadJpegImage(stream);
}

bool VoStreamerJpeg::WriteImage(VoStream& stream, const VoImage& image) {
    // Uses the quality set on this handler, 100 unless SetQuality changed it.
    return VoEncodeJpeg(stream, image, quality_, true);
}
