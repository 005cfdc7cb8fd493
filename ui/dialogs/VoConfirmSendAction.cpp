/*
 * Asks with a blocking OK and Cancel box, and sends the stored command pair on OK.
 */
#include "ui/dialogs/VoConfirmSendAction.h"

#include <string>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "os/MessageBox.h"
#include "platform/CP_Utilities.h"

VO_REGISTER_CLASS(VoConfirmSendAction)

void VoConfirmSendAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (sendType_.Get() == 0) return;
    // The box runs its own message loop, in which the last outside holder may let go; this
    // reference keeps the members alive for the send.
    VoSmartPtr<VoConfirmSendAction> self;
    self = this;
    VoGlobals* g = VoGlobals::Get();
    const VoString question = g ? g->GetString(question_.Get()) : VoString();
    const std::string caption = GetApplicationName();
    if (os::MessageBoxA(nullptr, question.c_str(), caption.c_str(), os::MB_OKCANCEL | os::MB_ICONQUESTION) !=
        os::IDOK)
        return;
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(sendType_.Get(), sendId_.Get()), nullptr);
}
