/*
 * Asks the user for one line of text and delivers it to a pair of action type and id. Open reads a
 * new window, hands it the pair, requests the current text with that pair and puts the window up
 * with the mouse captured. The confirming or cancelling action finds the dialog as its target, and
 * the dialog works from its own copy of the pair. Both ways out go through Leave and then Close.
 */
#include "app/dialogs/VoDefineTextAction.h"

#include "app/dialogs/VoDialogWindows.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoDefineTextAction)
VO_REGISTER_CLASS(VoDefineTextDialog)

namespace {

// Sent on opening and again from Leave, so the message alone does not say which of the two
// happened.
void SendDialogShown() {
    VoActionHandler::Get().Send(docview_msg::kDialogShown);
}
}  // namespace

void VoDefineTextAction::Execute(void*, VoID, int32_t, VoActionData*) {
    switch (GetActionID()) {
        case dialog_file_msg::kDefineTextOpen.id:
        case dialog_file_msg::kDefineTextOpenToo.id:
            Open();
            return;
        case dialog_file_msg::kDefineTextOk.id:
        case dialog_file_msg::kDefineTextCancel.id:
            if (auto* dialog = dynamic_cast<VoDefineTextDialog*>(GetTarget())) {
                // The dialog may go with its last reference while it closes.
                VoSmartPtr<VoView> held;
                held = dialog;
                if (GetActionID() == dialog_file_msg::kDefineTextOk.id)
                    dialog->Confirm();
                else
                    dialog->Cancel();
            }
            return;
        default:
            return;
    }
}

void VoDefineTextAction::Open() {
    VoSmartPtr<VoModalWin> window = ReadModalWindow(kDialogStylesDotPath + "DefineTextDialog.iqu");
    auto* dialog = dynamic_cast<VoDefineTextDialog*>(window.Get());
    auto* field = dialog
                      ? dynamic_cast<VoNoWrapEditText*>(dialog->FindSubView(VoDefineTextDialog::kTextField))
                      : nullptr;
    // Nothing has been pushed or captured yet, so returning here just drops the window.
    if (!field) return;
    const VoPoint size = dialog->GetSize();
    dialog->SetSize(CP_Size(static_cast<int16_t>(size.x), static_cast<int16_t>(size.y)), false, false);
    dialog->UpdateOffscreen();
    const int32_t okId = static_cast<int32_t>(okId_.Get());
    dialog->SetOkAction(okType_.Get(), okId);
    field->SetMaxChars(maxChars_.Get());
    VoSmartPtr<VoActionData> current = VoActionHandler::Get().RequestData(VoFilePair(okType_.Get(), okId));
    // A reply that is not a string leaves the field as the dialog file set it.
    if (auto* text = dynamic_cast<VoStringActionData*>(current.Get())) field->SetText(text->GetString());
    // Centres the dialog: a host 1001 wide and a dialog 301 wide give 500 - 150 = 350. A dialog
    // wider than the host can get a negative x, and without a host the position stays as read.
    if (VOAppWindow* app = DialogHost()) {
        const VoRect bounds = app->GetLocalBounds();
        // Each half truncates toward zero, as integer division does.
        const int32_t x = (bounds.right - bounds.left) / 2 - size.x / 2;
        const int32_t y = (bounds.bottom - bounds.top) / 2 - size.y / 2;
        dialog->SetPosition(VoPoint(x, y), false);
    }
    SendDialogShown();
    dialog->Show(true);
    dialog->CaptureMouse();
    PushDialog(*dialog);
}

VoView* VoDefineTextDialog::Clone() {
    auto* copy = new VoDefineTextDialog();
    copy->Assign(*this);
    copy->okType_ = okType_;
    copy->okId_ = okId_;
    return copy;
}

void VoDefineTextDialog::Leave() {
    ReleaseMouse();
    SendDialogShown();
}

void VoDefineTextDialog::Close() {
    Hide(true);
    if (VOAppWindow* app = DialogHost()) {
        // Keeps the dialog alive until the release call is over, even if the host drops its own
        // reference.
        VoSmartPtr<VoView> held;
        held = this;
        app->ReleaseModalWindow(held);
    }
}

void VoDefineTextDialog::Confirm() {
    // The capture is given back before the text goes out, so the receiver does not run under it.
    Leave();
    if (auto* field = dynamic_cast<VoNoWrapEditText*>(FindSubView(kTextField))) {
        VoSmartPtr<VoActionData> text(new VoStringActionData(field->GetText()));
        text->SetUpdate(true);
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(okType_, okId_), text.Get());
    }
    Close();
}

void VoDefineTextDialog::Cancel() {
    Leave();
    Close();
}
