/*
 * Opens, hides and removes dialogs that are stored as interface files. A menu command reaches
 * VoSetUpCreateWinAction, which looks up the dialog's name and sends it on as a payload;
 * VoCreateDialogAction takes the name from there, or from its own file, reads the window through
 * ReadDialogWindow, hands it the payload and shows it. The tool-bar action uses the same reader
 * for floating windows.
 */
#include "ui/dialogs/VoDialogActions.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "os/Debug.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoToolBarWindow.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoCreateDialogAction)
VO_REGISTER_CLASS(VoRemoveDialogAction)
VO_REGISTER_CLASS(VoHideDialogAction)

VoSmartPtr<VoView> ReadDialogWindow(const VoString& name, bool modal) {
    if (name.empty()) return nullptr;
    // The name goes straight into the path, where "..\x" or "C:x" could lead outside the folder;
    // two dots inside a name, as in "a..b", are refused too.
    if (name.find_first_of("\\/:") != VoString::npos || name.find("..") != VoString::npos) {
        os::OutputDebugStringA(
            ("Orvelle: dialog name \"" + name + "\" refused: it leaves the dialogs folder").c_str());
        return nullptr;
    }
    const VoString path = ".\\Styles\\Dialogs\\" + name + ".iqu";
    VoStreamable* root = LoadInterfaceRoot(path.c_str(), [modal](const VoStreamable& o) {
        return modal ? dynamic_cast<const VoModalWin*>(&o) != nullptr
                     : dynamic_cast<const VoWin*>(&o) != nullptr;
    });
    return VoSmartPtr<VoView>(dynamic_cast<VoView*>(root));
}

void VoCreateDialogAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    // Written by hand only for streams before 1.0; ReadFrom tests the same version, so the two
    // conditions must change together.
    if (stream.GetVersion() < 1.0f) stream.WriteString(dialogName_.Get(), "DialogName");
}

void VoCreateDialogAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) dialogName_ = stream.ReadString();
    // From here on Execute uses the name from the file and does not look for one in the payload.
    read_ = true;
}

void VoCreateDialogAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoString name = dialogName_.Get();
    // Made at run time, the action is told the dialog by its payload.
    if (!read_ && !TakePayload<VoCreateDialogActionData>(
                      type, id, data, [&](VoCreateDialogActionData& named) { name = named.GetDialogName(); }))
        return;
    // A null window, from a refused name or an unreadable file, makes the cast below null too, and
    // nothing opens.
    VoSmartPtr<VoView> window = ReadDialogWindow(name, true);
    auto* dialog = dynamic_cast<VoModalWin*>(window.Get());
    if (!dialog) return;
    dialog->ReceiveDialogData(data);
    if (VOAppWindow* app = VOMainWindow::GetAppWindowOfModule()) app->AddModalWindow(window, true);
    dialog->Show(true);
}

void VoRemoveDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* target = dynamic_cast<VoView*>(GetTarget());
    VOAppWindow* app = VOMainWindow::GetAppWindowOfModule();
    if (!target || !app) return;
    // Keeps the dialog alive until ReleaseModalWindow has returned, even if the window list held
    // the last other reference.
    VoSmartPtr<VoView> held;
    held = target;
    app->ReleaseModalWindow(held);
}

void VoHideDialogAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (auto* target = dynamic_cast<VoView*>(GetTarget())) target->Hide(true);
}

void VoCreateToolBarAction::Take(void*, VoStringActionData& toolBar) {
    OpenToolBar(toolBar.GetString());
}

void VoCreateToolBarAction::Take(void*, VoCreateDialogActionData& named) {
    ShowAsFloatingWindow(ReadDialogWindow(named.GetDialogName(), false));
}

// The names are file names without folder and extension: kNewDocument gives "NewDocument", read
// from ".\Styles\Dialogs\NewDocument.iqu". A new row takes effect only if its command is also
// registered in RegisterDialogCommands.
VoString VoSetUpCreateWinAction::DialogNameFor(VoID type, int32_t id) {
    static const struct {
        VoMessage command;
        const char* name;
    } kTable[] = {
        {file_msg::kSaveLayerAs, "SaveAsLayer"},
        {dialog_msg::kNewDocument, "NewDocument"},
        {dialog_msg::kDocumentDimensions, "documentDimensionsBar"},
        {dialog_msg::kCanvasDimensions, "CanvasDimensions"},
        {dialog_msg::kDocumentInfo, "DocumentInfo"},
    };
    for (const auto& row : kTable)
        if (row.command.Is(type, id)) return row.name;
    return VoString();
}

void VoSetUpCreateWinAction::Execute(void*, VoID type, int32_t id, VoActionData*) {
    const VoString name = DialogNameFor(type, id);
    if (name.empty()) return;
    VoSmartPtr<VoCreateDialogActionData> data(new VoCreateDialogActionData(name));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(sendType_, sendId_), data.Get());
}
