#include "document/streamers/VoStreamerTsyJpg.h"

#include "formats/thumbnail/VoThumbnailImageFile.h"

bool VoStreamerTsyJpg::IsOwnStream(VoStream& stream) {
    return VoIsJvoStream(stream);
}
VoImage* VoStreamerTsyJpg::ReadImage(VoStream& stream) {
    return VoReadJvoImage(stream);
}
bool VoStreamerTsyJpg::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWriteJvoImage(stream, image, static_cast<int16_t>(quality_));
}
