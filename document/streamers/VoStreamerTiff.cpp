/*
 * Hooks the TIFF format functions into the shared image file streamer; the only state of its own
 * is the alpha flattening flag, which goes along on writing.
 */
#include "document/streamers/VoStreamerTiff.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/tiff/VoTiffImageFile.h"

VO_REGISTER_STREAMER(VoStreamerTiff)

bool VoStreamerTiff::IsOwnStream(VoStream& stream) {
    return VoIsTiffStream(stream);
}
VoImage* VoStreamerTiff::ReadImage(VoStream& stream) {
    return VoReadTiffImage(stream);
}
bool VoStreamerTiff::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWriteTiffImage(stream, image, flattenAlpha_);
}
