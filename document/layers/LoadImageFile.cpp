#include "document/layers/LoadImageFile.h"

#include <exception>

#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/VoImageStreamInfo.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSpec.h"

namespace {
// Reads the file with the reader that takes it; none for missing, unreadable or unknown files.
VoSmartPtr<VoImageLayer> ReadImageLayer(const VoString& path, const VoSmartPtr<VoStreamingInfo>& info) {
    try {
        VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec::ConstructFromPath(path)));
        stream->Open(os::GENERIC_READ);
        VoStreamer* reader = FindStreamer(*stream, "VoImage");
        if (!reader) return nullptr;
        VoSmartPtr<VoStreamable> object;
        reader->Read(*stream, object, info, 0);
        stream->Close();
        VoSmartPtr<VoImageLayer> layer;
        layer = dynamic_cast<VoImageLayer*>(object.Get());
        return layer;
    } catch (const CP_BaseException&) {
        return nullptr;
    } catch (const std::exception&) {  // a reader's allocation or container failure on a damaged file
        return nullptr;
    }
}
}  // namespace

VoImagePtr LoadImageFile(const VoString& path, bool relativeToBase, bool readOption) {
    if (path.empty()) return nullptr;
    VoString full = path;
    if (relativeToBase)
        if (VoGlobals* globals = VoGlobals::Get()) MakeFullPath(full, globals->GetBaseFolder());
    VoSmartPtr<VoStreamingInfo> info(new VoImageStreamInfo(readOption));
    VoSmartPtr<VoImageLayer> layer = ReadImageLayer(full, info);
    if (!layer) return nullptr;
    VoImagePtr image;
    image = layer->GetRenderedImage() ? layer->GetRenderedImage() : layer->GetPicture();
    return image;
}

VoSmartPtr<VoImageLayer> LoadImageLayerFile(const VoString& path) {
    if (path.empty()) return nullptr;
    return ReadImageLayer(path, VoEmptyStreamingInfo());
}
