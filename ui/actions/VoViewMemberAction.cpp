#include "ui/actions/VoViewMemberAction.h"

#include "core/actions/TakePayload.h"

void VoViewMemberAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    VoView* target = TargetView();
    if (!target) return;
    if ((tests_ & kSelfGuard) && sender && SenderIsTarget(sender)) return;
    bool value = true;
    if (tests_ & kBoolChoice) {
        // Only a boolean chooses: none chooses nothing, another kind is reported.
        if (TakeOptional<VoBoolActionData>(
                type, id, data, [&](VoBoolActionData& flag) { value = flag.GetBool(); }) != VoTaken::kTaken)
            return;
    } else if (auto* flag = dynamic_cast<VoBoolActionData*>(data)) {
        // Not a payload taken: a gate lets a click's notice or any other kind through, and stops only at a
        // false boolean.
        value = flag->GetBool();
        if ((tests_ & kBoolGate) && !value) return;
    }
    // Held while it acts: the operation may take the view out of its tree.
    VoSmartPtr<VoView> hold;
    hold = target;
    const VoFilePair outer = pair_;
    pair_ = VoFilePair(type, id);
    Act(*target, data, value);
    pair_ = outer;
}
