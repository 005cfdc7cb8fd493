#include "ui/dialogs/VoDialogCommands.h"

#include "core/actions/VoActionHandler.h"
#include "ui/dialogs/VoDialogActions.h"

namespace {

struct Pair {
    VoID type;
    int32_t id;
};

constexpr Pair kCreateWindow{FourCC("SSLA"), 900};
const Pair kCommands[] = {{FourCC("FILE"), 14}, {FourCC("CDOC"), 7},  {FourCC("FILE"), 11},
                          {FourCC("EDIT"), 11}, {FourCC("EDIT"), 12}, {FourCC("WINM"), 1}};

}  // namespace

void RegisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoCreateDialogAction(false)), owner, kCreateWindow.type,
                         kCreateWindow.id);
    for (const Pair& p : kCommands)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSetUpCreateWinAction()), owner, p.type, p.id);
}

void UnregisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(owner, kCreateWindow.type, kCreateWindow.id);
    for (const Pair& p : kCommands)
        handler.RemoveRecipient(owner, p.type, p.id);
}
