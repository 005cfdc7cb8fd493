/*
 * An effect preset and the thumbnail beside it are copied in two stages, of which only the first
 * decides the result. The source is first tried as a single effect preset, which is written anew
 * from the object; when that does not read, it is tried as a set of layers, whose bytes are
 * copied. The thumbnail follows once the preset is in place.
 */
#include "app/browser/PresetCopy.h"

#include "app/layers/VoLayerView.h"
#include "app/presets/VoPresetFiles.h"
#include "core/paths/VoPathFunctions.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "document/undo/VoLayerSetStream.h"
#include "image/core/VoImage.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

namespace {

// A layer preset holds every effect layer of a document: it is read whole as a set of registered layer
// classes, and only then is its text copied.
bool CopyLayerSet(const VoString& source, const VoString& destination) {
    // The bytes live outside the try block because they are written after it, when the source
    // stream has gone out of scope.
    std::string bytes;
    try {
        VoFileStream stream{CP_FileSpec(source)};
        if (!stream.Exists()) return false;
        stream.Open(os::GENERIC_READ);
        VoLayerList layers;
        // The layers are built only to prove that the file reads as a set. They are dropped
        // afterwards, and a set without layers counts as unreadable.
        if (!ReadLayerSetStream(stream, layers) || layers.empty()) return false;
        const uint32_t length = stream.GetLength();
        bytes.resize(length);
        // The check above has moved the position, so the copy starts again from the beginning.
        stream.SetPosition(0);
        if (stream.ReadRaw(bytes.data(), length) != length) return false;
    } catch (const CP_BaseException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return WriteFileReplacing(destination, [&bytes](VoFileStream& out) {
        const auto length = static_cast<uint32_t>(bytes.size());
        return out.WriteRaw(bytes.data(), length) == length;
    });
}

}  // namespace

VoString ThumbnailPathBeside(const VoString& path) {
    return GetFolderFromPath(path, true) + GetFileNameFromPath(path, true) + ".thm";
}

bool CopyPresetWithThumbnail(const VoString& source, const VoString& destination) {
    if (source.empty() || destination.empty() || !os::IsRegularFile(source.c_str())) return false;
    // Only the effect classes a preset may hold are built from the source.
    if (const VoLayerPtr preset = ReadEffectPresetFile(source)) {
        // A preset that was read but cannot be written ends the copy here; the attempt as a layer
        // set is only for a source that ReadEffectPresetFile did not accept.
        if (!WritePresetFile(destination, *preset)) return false;
    } else if (!CopyLayerSet(source, destination)) {
        return false;
    }
    const VoString thumbnail = ThumbnailPathBeside(source);
    // From here on the preset is copied, so each way out returns true. Without a source thumbnail,
    // a .thm already beside the destination stays as it is.
    if (!os::IsRegularFile(thumbnail.c_str())) return true;
    VoSmartPtr<VoImage> picture;
    try {
        LoadImageFromFile(picture, CP_FileSpec(thumbnail));
    } catch (const CP_BaseException&) {
        picture = nullptr;
    }
    if (!picture) return true;
    WriteFileReplacing(ThumbnailPathBeside(destination), [&picture](VoFileStream& stream) {
        VoStreamerTsyJpg jvo;
        jvo.SetQuality(100);
        return jvo.Write(stream, picture.Get(), VoEmptyStreamingInfo(), 0);
    });
    return true;
}
