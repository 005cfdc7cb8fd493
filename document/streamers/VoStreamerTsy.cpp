#include "document/streamers/VoStreamerTsy.h"

#include "document/streamers/VoImageLayerResult.h"
#include "formats/thumbnail/VoThumbnailImageFile.h"
#include "image/core/VoImage.h"

bool VoStreamerTsy::CanRead(VoStream& stream, VoString& kind) {
    if (!VoIsTsyStream(stream)) return false;
    kind = "VoImage";
    return true;
}

void VoStreamerTsy::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                         const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    VoDeliverImageLayer(VoReadTsyImage(stream), result);
}

bool VoStreamerTsy::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                          int32_t) {
    const auto* image = dynamic_cast<const VoImage*>(object);
    return image && VoWriteTsyImage(stream, *image);
}
