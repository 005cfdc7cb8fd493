// Buttons that repeat while held: one send at the press, repeats on the idle ticks once "TimeIncrement"
// ticks have passed, the interval shortening towards "MaxIdle", and one update send at the release so
// that receivers do their expensive work once.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoIdleControl : public VoCtrl {
public:
    VO_CLASS_NAME("VoIdleControl")
    VoIdleControl() = default;
    VoIdleControl(VoView* parent, const CP_Rect& frame) : VoCtrl(parent, frame) {}
    ~VoIdleControl() override;

    // Older streams add Increases, IdleIncrement, TimeIncrement and UpdateID; "MaxIdle" has no place
    // there. Reading sets the interval restored at release to "TimeIncrement".
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnIdle(uint32_t& tick) override;
    virtual void SetUpdateID(int32_t id) { updateId_ = id; }

    int32_t GetUpdateID() const { return updateId_.Get(); }
    int32_t GetTimeIncrement() const { return timeIncrement_.Get(); }
    int32_t GetMaxIdle() const { return maxIdle_.Get(); }
    bool GetIncreases() const { return increases_.Get(); }
    int32_t GetIdleIncrement() const { return idleIncrement_.Get(); }

protected:
    void CopyIdleControl(const VoIdleControl& source);
    // The press without the capture: pressed state, the first send, the idle clock started.
    void StartRepeating(const CP_Point& p);
    // Idling stops, the interval is restored and (ActionType, "UpdateID") goes out with Update true.
    void FinishRepeating();
    void Send(int32_t id, bool update);

private:
    VoMemberTemplate<bool> increases_{this, "Increases", true};
    VoInt32Member idleIncrement_{this, "IdleIncrement", 5};
    VoInt32Member timeIncrement_{this, "TimeIncrement", 10};
    VoInt32Member updateId_{this, "UpdateID", 0};
    VoInt32Member maxIdle_{this, "MaxIdle", 5};

    bool firstTick_ = false;
    uint32_t pressTick_ = 0;
    // A control built in code restores what a read one would.
    int32_t restoreIdle_ = 10;
};

// Never captures; the repeat also ends, with its update send, whenever the pointer leaves.
class VoNoCaptureIdleCtrl : public VoIdleControl {
public:
    VO_CLASS_NAME("VoNoCaptureIdleCtrl")
    using VoIdleControl::VoIdleControl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;
};
