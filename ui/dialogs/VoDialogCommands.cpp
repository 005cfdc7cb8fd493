/*
 * Connects, under one owner, the dialog menu commands with the actions that open them.
 */
#include "ui/dialogs/VoDialogCommands.h"

#include "core/actions/VoActionHandler.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/messages/UiMessages.h"

namespace {

// The preferences dialog opens through the menu bar's own action (styles/Menus/MenuBar.iqu).
constexpr VoMessage kCommands[] = {file_msg::kSaveLayerAs, dialog_msg::kNewDocument,
                                   dialog_msg::kDocumentDimensions, dialog_msg::kCanvasDimensions,
                                   dialog_msg::kDocumentInfo};

}  // namespace

// Each listed command gets its own translating action, whose message the create action registered
// first answers. A command added to kCommands also needs a row in DialogNameFor, or its action
// finds no name and sends nothing.
void RegisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoCreateDialogAction(false)), owner,
                         dialog_msg::kCreateWindow);
    for (VoMessage command : kCommands)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSetUpCreateWinAction()), owner, command);
}

// Has to name the same owner and pairs as the registration; the shared list keeps both in step.
void UnregisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(owner, dialog_msg::kCreateWindow);
    for (VoMessage command : kCommands)
        handler.RemoveRecipient(owner, command);
}
