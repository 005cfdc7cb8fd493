#include "app/browser/PresetCopy.h"

#include "app/layers/VoLayerView.h"
#include "app/presets/VoPresetFiles.h"
#include "core/paths/VoPathFunctions.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "image/core/VoImage.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

VoString ThumbnailPathBeside(const VoString& path) {
    return GetFolderFromPath(path, true) + GetFileNameFromPath(path, true) + ".thm";
}

bool CopyPresetWithThumbnail(const VoString& source, const VoString& destination) {
    if (source.empty() || destination.empty()) return false;
    // Only the effect classes a preset may hold are built from the source.
    const VoLayerPtr preset = ReadEffectPresetFile(source);
    if (!preset || !WritePresetFile(destination, *preset)) return false;
    const VoString thumbnail = ThumbnailPathBeside(source);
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
