#include "document/streamers/VoStreamerTsyJpg.h"

#include "document/streamers/VoImageLayerResult.h"
#include "formats/thumbnail/VoThumbnailImageFile.h"
#include "image/core/VoImage.h"

bool VoStreamerTsyJpg::CanRead(VoStream& stream, VoString& kind) {
    if (!VoIsJvoStream(stream)) return false;
    kind = "VoImage";
    return true;
}

void VoStreamerTsyJpg::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                            const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    VoDeliverImageLayer(VoReadJvoImage(stream), result);
}

bool VoStreamerTsyJpg::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                             int32_t) {
    const auto* image = dynamic_cast<const VoImage*>(object);
    return image && VoWriteJvoImage(stream, *image, static_cast<int16_t>(quality_));
}
