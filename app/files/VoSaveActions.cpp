#include "app/files/VoSaveActions.h"

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoUpdateStringActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "image/core/VoImage.h"
#include "ui/dialogs/VoSaveDialog.h"
#include "ui/messages/UiMessages.h"

namespace {

constexpr const char* kUntitled = "Untitled";
constexpr VoID kNoneLeftOut[4] = {0, 0, 0, 0};

bool ContainsUntitled(const VoString& text) {
    return text.find(kUntitled) != VoString::npos;
}

// The information bar names the document's file; it hears of a new one only here and as the document is
// shown.
void SendFileName(const VoDocument& document) {
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(document.FileNameRef()));
    VoActionHandler::Get().Send(infobar_msg::kFileName, *payload);
}

void SendTitle(const VoString& title) {
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(title));
    payload->SetUpdate(true);
    VoActionHandler::Get().Send(file_msg::kName, *payload);
}

// An untitled document took a real name: one untitled number is free again and the lists rename it.
void AnnounceFirstName(const VoString& oldTitle, const VoString& newTitle) {
    if (VoGlobals* g = VoGlobals::Get()) g->DecrementUntitledCount();
    SendTitle(newTitle);
    VoSmartPtr<VoUpdateStringActionData> rename(new VoUpdateStringActionData(oldTitle, newTitle));
    VoActionHandler::Get().Send(doclist_msg::kRenamed, *rename);
}

VoDocument* SaveActiveDocument() {
    VoDocumentView* view = VoDocumentView::GetActive();
    return view ? view->GetDocument() : nullptr;
}

}  // namespace

bool WriteDocumentFile(VoDocument& document, const VoString& path, bool text) {
    VoStreamerRvo streamer;
    // A document edited on the image proxy's reduced copy is stored at the picture's full size.
    const VoSmartPtr<VoDocument> stored = DocumentToStore(document);
    return WriteObjectFile(streamer, stored.Get(), path, text, VoEmptyStreamingInfo());
}

void VoSaveDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocument* document = SaveActiveDocument();
    if (!document) return;
    VoSmartPtr<VoDocument> keep(document);
    keep->AddRef();
    const VoString oldTitle = document->NameRef();
    const bool wasUntitled = ContainsUntitled(oldTitle);

    if (document->HasFile() && !document->FilePathRef().empty()) {
        const VoString path = document->FilePathRef();
        if (!WriteDocumentFile(*document, path, false)) {
            ReportSaveFailure(path);
            return;
        }
        document->SetName(GetFileNameFromPath(path, true));
        document->SetModified(false);
        if (wasUntitled && !ContainsUntitled(document->FileNameRef()))
            AnnounceFirstName(oldTitle, document->NameRef());
        SendFileName(*document);
        return;
    }

    // The first save, or a document made from a picture: the layered format never replaces the picture.
    const VoString proposed = document->HasFile() ? oldTitle : VoString(kUntitled);
    const VoString initial = JoinFolderAndName(SaveStartFolder(*document), proposed);
    VoSaveDialog dialog;
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, "VoDocument", "NOCLASS", 0, kNoneLeftOut, 0);
    dialog.SetFilterStrings(filters);
    if (!dialog.Show(VoString(), initial, 0)) return;
    CP_FileSpec chosen;
    dialog.GetChosenFile(chosen);
    const VoString path = chosen.GetFullPath();
    RememberSaveFolder(path, false);
    if (!WriteDocumentFile(*document, path, true)) {
        ReportSaveFailure(path);
        return;
    }
    document->SetFileName(chosen.GetName());
    document->SetFilePath(path);
    document->SetFolder(chosen.GetFolder());
    document->SetName(GetFileNameFromPath(path, true));
    document->SetModified(false);
    // The lists still show the old title otherwise.
    if (wasUntitled && !ContainsUntitled(chosen.GetName())) AnnounceFirstName(oldTitle, document->NameRef());
    SendFileName(*document);
}

bool VoSaveAsDialogAction::AskAndWrite(bool copy) {
    VoDocument* document = SaveActiveDocument();
    if (!document) return false;
    VoSmartPtr<VoDocument> keep(document);
    keep->AddRef();
    const VoString oldTitle = document->NameRef();
    const bool wasUntitled = ContainsUntitled(oldTitle);

    const VoString base = document->FileNameRef().empty() ? oldTitle : document->FileNameRef();
    const VoString initial = JoinFolderAndName(SaveStartFolder(*document), copy ? base + " Copy" : base);
    VoSaveDialog dialog;
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, "VoDocument", "VoImage", 0, kNoneLeftOut, 0);
    dialog.SetFilterStrings(filters);
    if (!dialog.Show(copy ? VoString("Save a Copy As...") : VoString(), initial, 0)) return false;
    CP_FileSpec chosen;
    dialog.GetChosenFile(chosen);
    const VoString path = chosen.GetFullPath();
    RememberSaveFolder(path, false);

    // The writer is known before any file is made: an unknown extension leaves the disk alone.
    VoStreamer* streamer = FindStreamerByExtension(dialog.ChosenExtensionCode());
    if (!streamer) return false;
    // What a file holds is at the picture's full size, also while the image proxy works on a reduced copy.
    const VoSmartPtr<VoDocument> stored = DocumentToStore(*document);
    VoSmartPtr<VoStreamable> object;
    bool isDocument = false;
    if (streamer->DeliversKind(document->ClassName())) {
        object = stored.Get();
        isDocument = true;
    } else if (streamer->DeliversKind("VoLayer") && stored->Layers()) {
        object = stored->Layers();
    } else if (streamer->DeliversKind("VoImage")) {
        object = VoSmartPtr<VoStreamable>(ExportPicture(*document).Detach());
    } else {
        object = stored.Get();
        isDocument = true;
    }
    if (!object || !WriteObjectFile(*streamer, object.Get(), path, false, VoEmptyStreamingInfo())) {
        ReportSaveFailure(path);
        return false;
    }
    if (copy) return true;

    document->SetFileName(chosen.GetName());
    document->SetFolder(chosen.GetFolder());
    document->SetName(GetFileNameFromPath(path, true));
    // A picture written is not the document: the next Save asks again rather than write the layered
    // format over that picture.
    document->SetFilePath(isDocument ? path : VoString());
    if (isDocument) document->SetModified(false);
    if (wasUntitled && !ContainsUntitled(chosen.GetName())) AnnounceFirstName(oldTitle, document->NameRef());
    SendTitle(document->NameRef());
    SendFileName(*document);
    return true;
}

void VoSaveAsDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    AskAndWrite(false);
}

void VoSaveACopyAsDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    AskAndWrite(true);
}

int32_t VoSaveLayerAsAction::CommandOf(const VoString& text) {
    static const char* const kCommands[] = {"Save Selected Layers", "Save Layer Group", "Save Keywords",
                                            "Save Visible Layers", "Save Current Layer"};
    for (int32_t i = 0; i < 5; ++i)
        if (text == kCommands[i]) return i + 1;
    return 0;
}

void VoSaveLayerAsAction::Take(void*, VoStringActionData& command) {
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    if (!document || !document->Layers()) return;
    // The five commands reach here; what each should write is not decided, so none writes a file.
    CommandOf(command.GetString());
}
