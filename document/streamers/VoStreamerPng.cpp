/*
 * Registers the PNG handler and forwards the base class's detect, read and write hooks straight to
 * the PNG codec functions.
 */
#include "document/streamers/VoStreamerPng.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/png/VoPngImageFile.h"

VO_REGISTER_STREAMER(VoStreamerPng)

bool VoStreamerPng::IsOwnStream(VoStream& stream) {
    return VoIsPngStream(stream);
}
VoImage* VoStreamerPng::ReadImage(VoStream& stream) {
    return VoReadPngImage(stream);
}
bool VoStreamerPng::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWritePngImage(stream, image);
}
