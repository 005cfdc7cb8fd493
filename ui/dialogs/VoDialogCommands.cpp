#include "ui/dialogs/VoDialogCommands.h"

#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/dialogs/VoMessageBox.h"

namespace {

struct Pair {
    VoID type;
    int32_t id;
};

constexpr Pair kCreateWindow{FourCC("SSLA"), 900};
constexpr Pair kAbout{FourCC("HLPM"), 2};
const Pair kCommands[] = {{FourCC("FILE"), 14}, {FourCC("CDOC"), 7},  {FourCC("FILE"), 11},
                          {FourCC("EDIT"), 11}, {FourCC("EDIT"), 12}, {FourCC("WINM"), 1}};

class VoAboutAction : public VoAction {
public:
    VO_CLASS_NAME("VoAboutAction")
    void Execute(void*, VoID, int32_t, VoActionData*) override {
        const VoGlobals* g = VoGlobals::Get();
        if (!g) return;
        VoMessageBox::Show(g->GetString(FourCC("MSAB")), g->GetString(FourCC("MSAN")), 0, 0, FourCC("MSGB"),
                           1, false, 0, 0, false, 0, 0, false, 0, 0);
    }
};

}  // namespace

void RegisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoCreateDialogAction(false)), owner, kCreateWindow.type,
                         kCreateWindow.id);
    for (const Pair& p : kCommands)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSetUpCreateWinAction()), owner, p.type, p.id);
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoAboutAction()), owner, kAbout.type, kAbout.id);
}

void UnregisterDialogCommands(void* owner) {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(owner, kCreateWindow.type, kCreateWindow.id);
    for (const Pair& p : kCommands)
        handler.RemoveRecipient(owner, p.type, p.id);
    handler.RemoveRecipient(owner, kAbout.type, kAbout.id);
}
