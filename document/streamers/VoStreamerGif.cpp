/*
 * Registers the GIF handler and forwards the base class's detect, read and write hooks straight to
 * the GIF codec functions.
 */
#include "document/streamers/VoStreamerGif.h"

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/gif/VoGifImageFile.h"

VO_REGISTER_STREAMER(VoStreamerGif)

bool VoStreamerGif::IsOwnStream(VoStream& stream) {
    return VoIsGifStream(stream);
}
VoImage* VoStreamerGif::ReadImage(VoStream& stream) {
    return VoReadGifImage(stream);
}
bool VoStreamerGif::WriteImage(VoStream& stream, const VoImage& image) {
    return VoWriteGifImage(stream, image);
}
