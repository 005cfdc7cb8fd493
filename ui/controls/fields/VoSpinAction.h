// The receivers through which arrow buttons and others step a spin control: increment, decrement, the
// update that sends the value once, and the three-id action. Each acts on its target spin control and
// ignores what that control sent itself.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoSpinControl;

class VoSpinReceiver : public VoActionStreamable {
public:
    VoSpinReceiver() = default;
    // Bound to the control, on its ActionType and the given id.
    VoSpinReceiver(VoSpinControl* target, int32_t id);

protected:
    // The target spin control, unless the sender is that control.
    VoSpinControl* Control(void* sender) const;
};

// One step up; sent on at once only when no payload came (an arrow's repeats carry one).
class VoSpinIncrement : public VoSpinReceiver {
public:
    VO_CLASS_NAME("VoSpinIncrement")
    using VoSpinReceiver::VoSpinReceiver;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSpinIncrement(*this); }
};

class VoSpinDecrement : public VoSpinReceiver {
public:
    VO_CLASS_NAME("VoSpinDecrement")
    using VoSpinReceiver::VoSpinReceiver;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSpinDecrement(*this); }
};

// Sends the value with the payload's Update flag; without a payload it does nothing.
class VoSpinUpdate : public VoSpinReceiver {
public:
    VO_CLASS_NAME("VoSpinUpdate")
    using VoSpinReceiver::VoSpinReceiver;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSpinUpdate(*this); }
};

// Steps or sends by the id it runs for; its steps send only when a payload came, the opposite of
// VoSpinIncrement. Nothing streams the three ids: they stay 0 unless copied by a clone.
class VoSpinAction : public VoSpinReceiver {
public:
    VO_CLASS_NAME("VoSpinAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSpinAction(*this); }
    void SetIDs(int32_t incId, int32_t decId, int32_t updateId) {
        incId_ = incId;
        decId_ = decId;
        updateId_ = updateId;
    }

private:
    int32_t incId_ = 0;
    int32_t decId_ = 0;
    int32_t updateId_ = 0;
};
