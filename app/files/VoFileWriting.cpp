#include "app/files/VoFileWriting.h"

#include "app/files/VoFullResolution.h"
#include "core/paths/VoPathFunctions.h"
#include "core/paths/VoShownPath.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoReplaceFile.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "ui/windows/VoBusyWork.h"

namespace {

VoPathPreference* SaveFolderPreference(bool create) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return nullptr;
    auto* pref = FindPathPreference(g, FourCC("ImSa"));
    if (!pref && create) {
        // The globals take their own reference: the creator's is released here.
        VoSmartPtr<VoPathPreference> created(new VoPathPreference());
        g->SetPreference(FourCC("ImSa"), created.Get());
        pref = created.Get();
    }
    return pref;
}

}  // namespace

VoString SaveFolderPath() {
    VoPathPreference* pref = SaveFolderPreference(false);
    if (!pref || pref->path.empty()) return VoString();
    // The shipped folder is relative to the program's base folder.
    VoString folder = pref->path;
    if (folder[0] == '.')
        if (VoGlobals* g = VoGlobals::Get()) MakeFullPath(folder, g->GetBaseFolder());
    return folder;
}

VoString SaveStartFolder(const VoDocument& document) {
    if (!document.FolderRef().empty()) return document.FolderRef() + "\\";
    return SaveFolderPath();
}

void RememberSaveFolder(const VoString& fullPath, bool create) {
    if (VoPathPreference* pref = SaveFolderPreference(create)) pref->path = GetFolderFromPath(fullPath, true);
}

void EnsureSaveFolderPreference() {
    SaveFolderPreference(true);
}

VoString JoinFolderAndName(const VoString& folder, const VoString& name) {
    if (folder.empty()) return name;
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

bool WriteObjectFile(VoStreamer& streamer, VoStreamable* object, const VoString& path, bool textEncoding,
                     const VoSmartPtr<VoStreamingInfo>& info) {
    if (!object) return false;
    const VoBusyWork busy;
    // A picture's writer steps once per band of rows: the bar shows a long write as it goes.
    const auto* picture = dynamic_cast<const VoImage*>(object);
    const int32_t steps = picture && !ProgressActive ? ProgressRowSteps(picture->GetHeight()) : 0;
    if (steps > 0) BeginProgress(static_cast<float>(steps));
    bool written = false;
    try {
        written = WriteFileReplacing(path, [&](VoFileStream& stream) {
            if (textEncoding) UseTextEncoding(stream);
            return streamer.Write(stream, object, info, 0);
        });
    } catch (...) {
        if (steps > 0) EndProgress();
        throw;
    }
    if (steps > 0) EndProgress();
    return written;
}

void ReportSaveFailure(const VoString& path) {
    VoGlobals* g = VoGlobals::Get();
    // The path as this system names it, not the program's internal form.
    const VoString text = (g ? g->GetString(FourCC("DocF")) : VoString()) + ShownPath(path);
    ShowAlert(text.c_str(), os::MB_ICONSTOP);
}

VoImagePtr RenderWholeDocument(VoDocument& document) {
    VoLayerManager* root = document.Layers();
    if (!root) return nullptr;
    // The before/after view may be showing the picture alone: what is written is the picture with its
    // layers, and the view goes on showing what it showed.
    struct ProcessedForTheRender {
        VoLayerManager& root;
        const bool was = root.ShowsUnprocessed();
        explicit ProcessedForTheRender(VoLayerManager& r) : root(r) { root.SetShowUnprocessed(false); }
        ~ProcessedForTheRender() { root.SetShowUnprocessed(was); }
    } processed(*root);
    VoRenderRequest request;
    const VoPoint size = document.GetPixelSize();
    request.documentSize = size;
    request.documentBounds = VoRect(0, 0, size.x - 1, size.y - 1);
    request.documentRect = request.documentBounds;
    request.areaToRender = request.documentBounds;
    SetRenderAbortEnabled(false);
    VoImagePtr result;
    try {
        VoRenderRequest counting = request;
        const int32_t steps = document.CountRenderSteps(counting);
        if (steps != 0) BeginProgress(static_cast<float>(steps));
        result = document.RenderComposite(request);
        if (steps != 0) EndProgress();
    } catch (...) {
        EndProgress();
        result = nullptr;
    }
    SetRenderAbortEnabled(true);
    return result;
}

VoImagePtr ExportPicture(VoDocument& document) {
    const VoBusyWork busy;
    // The document holds a reduced copy of the picture: the file gets the full size, every layer in it.
    VoImagePtr picture;
    if (VoSmartPtr<VoDocument> full = MakeFullSizeDocument(document))
        picture = RenderWholeDocument(*full);
    else
        picture = RenderWholeDocument(document);
    // The file keeps what the photograph carried; its writer sets the sizes in it.
    if (picture) picture->SetMetadata(document.MetadataRef());
    return picture;
}
