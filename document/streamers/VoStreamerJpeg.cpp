#include "document/streamers/VoStreamerJpeg.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoImageLayerResult.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "image/core/VoImage.h"

VO_REGISTER_STREAMER(VoStreamerJpeg)

bool VoStreamerJpeg::CanRead(VoStream& stream, VoString& kind) {
    kind = "VoImage";
    uint32_t start = 0;
    return VoFindJpegStart(stream, start);
}

void VoStreamerJpeg::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                          const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    uint32_t start = 0;
    VoFindJpegStart(stream, start);
    try {
        stream.SetByteOrder(0);
        if (!stream.SetPosition(start)) return;
    } catch (...) {
        return;
    }
    // A picture already in result (alone or as a layer's) is decoded into.
    VoImage* into = dynamic_cast<VoImage*>(result.Get());
    if (auto* layer = dynamic_cast<VoImageLayer*>(result.Get())) into = layer->GetPicture();
    VoDeliverImageLayer(VoDecodeJpeg(stream, into), result);
}

bool VoStreamerJpeg::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                           int32_t) {
    const auto* image = dynamic_cast<const VoImage*>(object);
    return image && VoEncodeJpeg(stream, *image, quality_, true);
}
