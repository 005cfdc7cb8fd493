/*
 * Lets the user pick a file and sends its path on the button's pair. The send happens inside
 * OnMouseUp, between switching the busy cursor on and off.
 */
#include "ui/controls/buttons/VoOpenImageFileCtrl.h"

#include <memory>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "platform/CP_SelectFile_Dialog.h"

VO_REGISTER_CLASS(VoOpenImageFileCtrl)

VoView* VoOpenImageFileCtrl::Clone() {
    auto* copy = new VoOpenImageFileCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoOpenImageFileCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    // The mouse must be free before the dialog runs, since the user needs it there.
    ReleaseMouse();
    auto dialog = std::make_unique<CP_SelectFile_Dialog>();
    if (!dialog->Run("Open Image...", 0, 0, false)) return;
    const CP_FileSpec* file = dialog->GetFile(1);
    if (!file) return;
    VoGlobals* globals = VoGlobals::Get();
    // The button's address serves as the owner key, so both cursor calls must pass the same value.
    const auto owner = reinterpret_cast<uintptr_t>(this);
    if (globals) globals->SetBusyCursor(1, owner);
    VoSmartPtr<VoStringActionData> data(new VoStringActionData(file->GetFullPath()));
    data->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
    if (globals) globals->SetBusyCursor(0, owner);
}
