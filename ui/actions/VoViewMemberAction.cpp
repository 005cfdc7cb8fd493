#include "ui/actions/VoViewMemberAction.h"

void VoViewMemberAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    VoView* target = TargetView();
    if (!target) return;
    if ((tests_ & kSelfGuard) && sender && SenderIsTarget(sender)) return;
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    if ((tests_ & kBoolChoice) && !flag) return;
    if ((tests_ & kBoolGate) && flag && !flag->GetBool()) return;
    // Held while it acts: the operation may take the view out of its tree.
    VoSmartPtr<VoView> hold;
    hold = target;
    Act(*target, data, flag ? flag->GetBool() : true);
}
