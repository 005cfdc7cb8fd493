/*
 * Joins two arrow buttons and a spin control through action ids drawn from one counter shared by
 * all controllers. Attaching takes three consecutive ids, gives each arrow its own id plus the
 * common update id, then hands the same three numbers to the spin control. With the counter at
 * 20001 the group gets update 20002, decrement 20003 and increment 20004.
 */
#include "ui/controls/fields/VoIdleSpinController.h"

#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoIdleControl.h"
#include "ui/controls/fields/VoSpinControl.h"

VO_REGISTER_CLASS(VoIdleSpinController)

namespace {
int32_t gIdCounter = VoIdleSpinController::kFirstID;
}  // namespace

int32_t VoIdleSpinController::GetIDCounter() {
    return gIdCounter;
}

void VoIdleSpinController::SetIDCounter(int32_t value) {
    gIdCounter = value;
}

VoView* VoIdleSpinController::Clone() {
    auto* copy = new VoIdleSpinController();
    copy->CopyViewPart(*this);
    copy->decrementId_ = decrementId_;
    copy->incrementId_ = incrementId_;
    copy->spinId_ = spinId_;
    return copy;
}

void VoIdleSpinController::OnAttached() {
    VoView::OnAttached();
    const int32_t update = ++gIdCounter;
    const int32_t decrement = ++gIdCounter;
    const int32_t increment = ++gIdCounter;
    if (gIdCounter > kLastID) gIdCounter = kFirstID;

    auto wireArrow = [update](VoView* view, int32_t id) {
        if (auto* arrow = dynamic_cast<VoIdleControl*>(view)) {
            arrow->SetAction(arrow->GetActionType(), id);
            arrow->SetUpdateID(update);
        }
    };
    wireArrow(FindSubView(decrementId_.Get()), decrement);
    wireArrow(FindSubView(incrementId_.Get()), increment);

    auto* spin = dynamic_cast<VoSpinControl*>(FindSubView(spinId_.Get()));
    if (!spin) return;
    // The getters still return the old ids here, so their receivers must go before SetUpdateID and
    // SetIncDecIDs replace them; an id of 0 is passed over.
    for (int32_t id : {spin->GetIncID(), spin->GetDecID(), spin->GetUpdateID(), spin->GetActionID()})
        if (id != 0) spin->RemoveReceivers(id);
    spin->SetUpdateID(update);
    spin->SetIncDecIDs(increment, decrement);
    spin->RegisterStepReceivers();
    spin->RegisterValueSetter(false);
}
