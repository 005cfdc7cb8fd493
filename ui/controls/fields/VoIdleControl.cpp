/*
 * Control that repeats its action while held down. A press sends the action once and starts
 * idling; OnIdle sends it again after a delay and can shorten the idle interval as the hold goes
 * on. Ending the hold stops idling, restores the interval and sends the update action. The second
 * class shares this path but does not capture the mouse.
 */
#include "ui/controls/fields/VoIdleControl.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoIdleControl)
VO_REGISTER_CLASS(VoNoCaptureIdleCtrl)

VoIdleControl::~VoIdleControl() {
    // A control destroyed during a press is still idling, so that has to end first.
    StopIdle();
}

void VoIdleControl::CopyIdleControl(const VoIdleControl& s) {
    CopyFrom(s);
    increases_ = s.increases_;
    idleIncrement_ = s.idleIncrement_;
    timeIncrement_ = s.timeIncrement_;
    updateId_ = s.updateId_;
    maxIdle_ = s.maxIdle_;
    firstTick_ = s.firstTick_;
    pressTick_ = s.pressTick_;
    restoreIdle_ = s.restoreIdle_;
}

VoView* VoIdleControl::Clone() {
    auto* copy = new VoIdleControl();
    copy->CopyIdleControl(*this);
    return copy;
}

void VoIdleControl::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    // Below version 1.0 the four values are a plain sequence, so ReadFrom must take them in this
    // same order.
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteBool(increases_.Get(), "Increases");
    stream.WriteInt32(idleIncrement_.Get(), "IdleIncrement");
    stream.WriteInt32(timeIncrement_.Get(), "TimeIncrement");
    stream.WriteInt32(updateId_.Get(), "UpdateID");
}

void VoIdleControl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        increases_ = stream.ReadBool();
        idleIncrement_ = stream.ReadInt32();
        timeIncrement_ = stream.ReadInt32();
        updateId_ = stream.ReadInt32();
    }
    // This is the interval FinishRepeating puts back after OnIdle has shortened it.
    restoreIdle_ = timeIncrement_.Get();
}

void VoIdleControl::Send(int32_t id, bool update) {
    VoSmartPtr<VoActionData> data(new VoActionData(update));
    VoActionHandler::Get().SendAction(VoFilePair(GetActionType(), id), data.Get());
}

void VoIdleControl::StartRepeating(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    Send(GetActionID(), false);
    firstTick_ = true;
    StartIdle();
}

void VoIdleControl::FinishRepeating() {
    StopIdle();
    SetIdle(restoreIdle_);
    Send(updateId_.Get(), true);
}

void VoIdleControl::OnMouseDown(const CP_Point& p) {
    CaptureMouse();
    StartRepeating(p);
}

void VoIdleControl::OnMouseUp(const CP_Point& p) {
    ReleaseMouse();
    VoCtrl::OnMouseUp(p);
    FinishRepeating();
}

void VoIdleControl::OnIdle(uint32_t& tick) {
    VoCtrl::OnIdle(tick);
    const uint32_t now = tick;
    // The first tick after a press only sets the starting time for the delay.
    if (firstTick_) {
        pressTick_ = now;
        firstTick_ = false;
        return;
    }
    const int32_t step = timeIncrement_.Get();
    // pressTick_ stays fixed during the hold, so the step is an initial delay: pressed at 1000
    // with step 200, tick 1200 sends nothing, and from 1201 on each idle call sends.
    if (now - pressTick_ <= static_cast<uint32_t>(step)) return;
    Send(GetActionID(), false);
    const int32_t idle = GetIdle();
    // maxIdle_ is the lower bound: an interval of 60 less 20 with a bound of 50 becomes 50, not
    // 40.
    if (increases_.Get() && step != 0 && now % static_cast<uint32_t>(step) == 0 && maxIdle_.Get() < idle)
        SetIdle(std::max(idle - idleIncrement_.Get(), maxIdle_.Get()));
}

VoView* VoNoCaptureIdleCtrl::Clone() {
    auto* copy = new VoNoCaptureIdleCtrl();
    copy->CopyIdleControl(*this);
    return copy;
}

void VoNoCaptureIdleCtrl::OnMouseDown(const CP_Point& p) {
    StartRepeating(p);
}

void VoNoCaptureIdleCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    FinishRepeating();
}

// Without capture the release may go to another view, so leaving the control also ends the repeat.
void VoNoCaptureIdleCtrl::OnMouseLeave(const CP_Point& p) {
    VoCtrl::OnMouseLeave(p);
    FinishRepeating();
}
