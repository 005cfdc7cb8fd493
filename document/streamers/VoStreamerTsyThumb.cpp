#include "document/streamers/VoStreamerTsyThumb.h"

#include "document/streamers/VoImageLayerResult.h"
#include "formats/thumbnail/VoThumbnailImageFile.h"

void VoStreamerTsyThumb::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                              const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    VoDeliverImageLayer(VoReadTsyThumbRecord(stream), result);
}
