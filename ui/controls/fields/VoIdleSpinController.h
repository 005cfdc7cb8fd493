// Groups a decrement button, an increment button and a spin control found by PaneID among its
// descendants, and wires them together with fresh action ids each time it is attached.
#pragma once

#include "ui/views/VoView.h"

class VoIdleSpinController : public VoView {
public:
    VO_CLASS_NAME("VoIdleSpinController")
    // The controllers' own id counter starts here and goes back here once past kLastID.
    static constexpr int32_t kFirstID = 20001;
    static constexpr int32_t kLastID = 200000;

    VoIdleSpinController() = default;
    VoView* Clone() override;
    // Takes the update, decrement and increment ids, in that order, and rewires the three parts; parts
    // that are missing or of another class are left alone.
    void OnAttached() override;

    VoID GetDecrementID() const { return decrementId_.Get(); }
    VoID GetIncrementID() const { return incrementId_.Get(); }
    VoID GetSpinID() const { return spinId_.Get(); }

    // The counter's value (the last id taken), and its start state for tests.
    static int32_t GetIDCounter();
    static void SetIDCounter(int32_t value);
    static void ResetIDCounter() { SetIDCounter(kFirstID); }

private:
    VoIDMember decrementId_{this, "DecrimentID", FourCC("DECR")};
    VoIDMember incrementId_{this, "IncrementID", FourCC("INCR")};
    VoIDMember spinId_{this, "SpinID", FourCC("SPIN")};
};
