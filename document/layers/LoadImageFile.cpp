/*
 * Turns an image file into a layer or a single picture. ReadLayerFile does the reading and turns
 * exceptions into a null result; the two loaders build on it through ReadImageLayer and differ in
 * how they treat the path and in what they hand back.
 */
#include "document/layers/LoadImageFile.h"

#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/VoImageStreamInfo.h"
#include "os/Debug.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSpec.h"

VoSmartPtr<VoLayer> ReadLayerFile(const CP_FileSpec& spec, const VoSmartPtr<VoStreamingInfo>& info) {
    try {
        // Held by a smart pointer, so the stream is released on the early return and when the
        // reader throws as well.
        VoSmartPtr<VoFileStream> stream(new VoFileStream(spec));
        stream->Open(os::GENERIC_READ);
        VoStreamer* reader = FindStreamer(*stream, "VoImage");
        if (!reader) return nullptr;
        VoSmartPtr<VoStreamable> object;
        reader->Read(*stream, object, info, 0);
        // The result takes its own reference before the local object gives up the one it holds.
        return VoSmartPtr<VoLayer>(VoSmartCast<VoLayer>(object.Get()));
    } catch (...) {  // damaged files end in the platform's, allocation or container exceptions alike
        // A fault of ours must not pass for a damaged file unseen.
        os::OutputDebugStringA(("Orvelle: \"" + spec.GetFullPath() +
                                "\" gives no image: " + CP_DescribeCurrentException() + "\n")
                                   .c_str());
        return nullptr;
    }
}

namespace {
VoSmartPtr<VoImageLayer> ReadImageLayer(const VoString& path, const VoSmartPtr<VoStreamingInfo>& info) {
    return VoSmartPtr<VoImageLayer>(
        VoSmartCast<VoImageLayer>(ReadLayerFile(CP_FileSpec::ConstructFromPath(path), info).Get()));
}
}  // namespace

VoImagePtr LoadImageFile(const VoString& path, bool relativeToBase, bool readOption) {
    if (path.empty()) return nullptr;
    VoString full = path;
    // Without settings there is no base folder to join, and the path is used as given.
    if (relativeToBase)
        if (VoGlobals* globals = VoGlobals::Get()) MakeFullPath(full, globals->GetBaseFolder());
    VoSmartPtr<VoStreamingInfo> info(new VoImageStreamInfo(readOption));
    VoSmartPtr<VoImageLayer> layer = ReadImageLayer(full, info);
    if (!layer) return nullptr;
    VoImagePtr image;
    // A rendered image wins over the plain picture, which serves when nothing has been rendered.
    // Both may be missing, and the answer is null then.
    image = layer->GetRenderedImage() ? layer->GetRenderedImage() : layer->GetPicture();
    return image;
}

VoSmartPtr<VoImageLayer> LoadImageLayerFile(const VoString& path) {
    if (path.empty()) return nullptr;
    return ReadImageLayer(path, VoEmptyStreamingInfo());
}
