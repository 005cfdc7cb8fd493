#include "document/streamers/VoStreamerPng.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/streamers/VoImageLayerResult.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoImage.h"

VO_REGISTER_STREAMER(VoStreamerPng)

bool VoStreamerPng::CanRead(VoStream& stream, VoString& kind) {
    if (!VoIsPngStream(stream)) return false;
    kind = "VoImage";
    return true;
}

void VoStreamerPng::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                         const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    VoDeliverImageLayer(VoReadPngImage(stream), result);
}

bool VoStreamerPng::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                          int32_t) {
    const auto* image = dynamic_cast<const VoImage*>(object);
    return image && VoWritePngImage(stream, *image);
}
