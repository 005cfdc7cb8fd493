/*
 * Passes the signature test, reading and writing of TSY files straight to the thumbnail format
 * functions, keeping no state.
 */
#include "document/streamers/VoStreamerTsy.h"

#include "formats/thumbnail/VoThumbnailImageFile.h"

bool VoStreamerTsy::IsOwnStream(VoStream& stream) {
    return VoIsTsyStream(stream);
}
VoImage* VoStreamerTsy::ReadImage(VoStream& stream) {
    return VoReadTsyImage(stream);
}
bool VoStreamerTsy::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWriteTsyImage(stream, image);
}
