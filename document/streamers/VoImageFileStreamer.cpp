/*
 * Implements the common read and write steps of the image kinds around three hooks: stream
 * detection, decoding and encoding.
 */
#include "document/streamers/VoImageFileStreamer.h"

#include "document/streamers/VoImageLayerResult.h"
#include "image/core/VoImage.h"

bool VoImageFileStreamer::CanRead(VoStream& stream, VoString& kind) {
    if (!IsOwnStream(stream)) return false;
    kind = "VoImage";
    return true;
}

void VoImageFileStreamer::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                               const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    // A null image from the codec is passed on as it is; the delivery function then leaves result
    // alone.
    VoDeliverImageLayer(ReadImage(stream), result);
}

bool VoImageFileStreamer::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                                int32_t) {
    // A null object fails this cast too, so it returns false before the codec is called.
    const auto* image = dynamic_cast<const VoImage*>(object);
    return image && WriteImage(stream, *image);
}
