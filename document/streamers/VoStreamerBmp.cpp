/*
 * Registers the BMP handler and forwards the base class's detect, read and write hooks straight to
 * the BMP codec functions.
 */
#include "document/streamers/VoStreamerBmp.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/bmp/VoBmpImageFile.h"

VO_REGISTER_STREAMER(VoStreamerBmp)

bool VoStreamerBmp::IsOwnStream(VoStream& stream) {
    return VoIsBmpStream(stream);
}
VoImage* VoStreamerBmp::ReadImage(VoStream& stream) {
    return VoReadBmpImage(stream);
}
bool VoStreamerBmp::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWriteBmpImage(stream, image);
}
