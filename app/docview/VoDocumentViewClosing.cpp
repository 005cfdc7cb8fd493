// Closing documents: the question whether to save changes, the save it leads to, and the neighbour
// shown after a close.
#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoSaveActions.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoUpdateStringActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "os/Files.h"
#include "os/Memory.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_FileSaveAs_Dialog.h"
#include "ui/messages/UiMessages.h"

namespace {

VoString Text(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(code) : VoString();
}

bool ContainsUntitled(const VoString& name) {
    return name.find("Untitled") != VoString::npos;
}

void LowerUntitledCount() {
    if (VoGlobals* g = VoGlobals::Get()) g->DecrementUntitledCount();
}

// The folder proposed for saving, or null without the preference.
VoPathPreference* SaveFolder() {
    VoGlobals* g = VoGlobals::Get();
    return FindPathPreference(g, FourCC("ImSa"));
}

void SendClosingText(VoMessage message, const VoString& text) {
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(text));
    VoActionHandler::Get().SendAction(message, payload.Get());
}

}  // namespace

int32_t VoDocumentView::AskSaveChanges(VoDocument* d) {
    if (!d) return 3;
    const VoString question = Text(FourCC("DocS")) + d->NameRef() + "?";
    const int32_t answer = AskYesNoCancel(question.c_str());
    if (answer == 2) return 2;
    if (answer != 1) return 3;

    // A document opened from a picture has a file name but no stored path: it goes through the save
    // dialog like an untitled one, so the layered format never replaces the picture it came from.
    if (!d->HasFile() || d->FilePathRef().empty()) {
        const bool fromPicture = d->HasFile();
        VoString proposed = fromPicture ? d->NameRef() : VoString("Untitled");
        if (VoPathPreference* folder = SaveFolder(); folder && !folder->path.empty()) {
            VoString full = folder->path;
            if (VoGlobals* g = VoGlobals::Get()) MakeFullPath(full, g->GetBaseFolder());
            proposed = full + (full.back() == '\\' ? "" : "\\") + proposed;
        }
        CP_FileSaveAs_Dialog dialog;
        if (!dialog.Run("Save", proposed.c_str(), 0)) return 3;
        const CP_FileSpec& chosen = dialog.GetResult();
        const VoString path = chosen.GetFullPath();
        const VoString oldName = d->NameRef(), oldFileName = d->FileNameRef(), oldPath = d->FilePathRef();
        d->SetFileName(chosen.GetName());
        d->SetFilePath(path);
        d->SetFolder(chosen.GetFolder());
        d->SetName(GetFileNameFromPath(chosen.GetName(), true));
        if (!WriteDocumentFile(*d, path, true)) {
            // Nothing was saved: the document keeps what it was called.
            d->SetName(oldName);
            d->SetFilePath(oldPath);
            if (fromPicture)
                d->SetFileName(oldFileName);
            else
                d->ClearFileName();
            ReportSaveFailure(path);
            return 3;
        }
        if (VoPathPreference* folder = SaveFolder()) folder->path = chosen.GetFolder();
        return 1;
    }

    const VoString oldName = d->NameRef();
    d->SetName(GetFileNameFromPath(d->FilePathRef(), true));
    if (!WriteDocumentFile(*d, d->FilePathRef(), false)) {
        d->SetName(oldName);
        ReportSaveFailure(d->FilePathRef());
        return 3;
    }
    if (ContainsUntitled(oldName) && !ContainsUntitled(d->FileNameRef())) {
        LowerUntitledCount();
        SendClosingText(file_msg::kName, d->NameRef());
        VoSmartPtr<VoUpdateStringActionData> rename(new VoUpdateStringActionData(oldName, d->NameRef()));
        VoActionHandler::Get().Send(doclist_msg::kRenamed, *rename);
    }
    return 1;
}

bool VoDocumentView::CloseDocument(VoDocument* d) {
    if (!d) return false;
    const int32_t answer = d->IsModified() ? AskSaveChanges(d) : 0;
    if (answer == 3) return true;
    VoActionHandler::Get().Send(layerview_msg::kRefresh);
    SendClosingText(doclist_msg::kRemoved, d->NameRef());
    if (ContainsUntitled(d->NameRef())) LowerUntitledCount();
    return false;
}

void VoDocumentView::CloseCurrentDocument() {
    CloseShownDocument();
}

bool VoDocumentView::CloseShownDocument() {
    if (!document_) return true;
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const VoSmartPtr<VoDocument>& d) { return d.Get() == document_.Get(); });
    VoSmartPtr<VoDocument> closing = document_;
    if (CloseDocument(closing.Get())) return false;
    VoSmartPtr<VoDocument> next;
    if (it != documents_.end()) {
        const bool first = it == documents_.begin();
        if (!first) next = *(it - 1);
        it = documents_.erase(it);
        if (first && !documents_.empty()) next = documents_.front();
    }
    // Its layer's panels and tool bars go with it.
    VoSmartPtr<VoLayerActiveActionData> none(new VoLayerActiveActionData(this, nullptr, true));
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, none.Get());
    SetDocument(next.Get());
    if (documents_.empty()) {
        VoSmartPtr<VoInt32ActionData> none(new VoInt32ActionData(0, true));
        VoActionHandler::Get().SendAction(file_msg::kAllClosed, none.Get());
    }
    // The blocks kept for re-renders of the closed document go back to the system with its pictures.
    closing = nullptr;
    os::ReleaseKeptBlocks();
    return true;
}

// The active layer is let go once the first document has closed, not before its question, so that a
// cancel there leaves the layer and its panels as they were.
bool VoDocumentView::CloseAllDocuments() {
    bool announced = false;
    auto announce = [&] {
        if (announced) return;
        announced = true;
        VoSmartPtr<VoLayerActiveActionData> none(new VoLayerActiveActionData(this, nullptr, true));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, none.Get());
    };
    while (!documents_.empty()) {
        VoSmartPtr<VoDocument> last = documents_.back();
        if (CloseDocument(last.Get())) return false;
        documents_.pop_back();
        announce();
    }
    announce();
    SetDocument(nullptr);
    return true;
}
