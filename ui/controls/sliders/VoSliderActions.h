// The slider's two value actions: the one it registers for its own pair, so values that others send
// move the thumb, and the one an interface file adds to bind a further pair to the value.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/actions/VoFloatMemberAction.h"

class VoCtrlSlider;

// Never answers data requests: an answer would shadow the value the effect holds.
class VoSliderSetAction : public VoFloatMemberAction {
public:
    VO_CLASS_NAME("VoSliderSetAction")
    explicit VoSliderSetAction(VoCtrlSlider* slider);
    // A float sent by anyone but the slider is shown with the thumb placed; other payloads are reported.
    void Take(void* sender, VoFloatActionData& payload) override;

private:
    VoCtrlSlider* slider_;  // the owner; unregisters this action before it goes
};

class VoSetValueAction : public VoTypedAction<VoFloatActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetValueAction")
    void Take(void* sender, VoFloatActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetValueAction(*this); }
};

// Bound to a notice (a selection that changed), asks the slider's own pair for its value again and shows
// it without sending it: the slider follows what the answer follows. No answer leaves the thumb.
class VoSliderAskAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSliderAskAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSliderAskAction(*this); }
};
