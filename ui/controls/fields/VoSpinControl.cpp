/*
 * Holds a number within limits, shows it as text and sends it as a float. The stored value is the
 * shown one multiplied by Scale(): SetValue multiplies on the way in, sends divide on the way out,
 * and steps move the stored value directly. Loading from a stream also registers receivers with
 * the action handler, through which other controls step, set or send the value; the destructor
 * takes them off again.
 */
#include "ui/controls/fields/VoSpinControl.h"

#include <cstdio>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/fields/VoSpinAction.h"

VO_REGISTER_CLASS(VoSpinControl)
VO_REGISTER_CLASS(VoSpinFloatControl)

namespace {

VoString SpinFormat(const char* format, float value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof(buffer), format, static_cast<double>(value));
    // A negative result means that formatting failed and gives an empty string.
    return VoString(buffer, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof(buffer) - 1));
}

// Toward zero, held to the 32-bit range (NaN gives 0).
int32_t SpinTrunc32(float v) {
    if (!(v == v)) return 0;
    // As a float, 2147483647 rounds up to 2147483648, so this test catches the first value that
    // the cast could not hold.
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

// The receivers target this control and must not stay in the handler after it. They are removed by
// the type and ids held now, which must be those they were registered under.
VoSpinControl::~VoSpinControl() {
    VoActionHandler& handler = VoActionHandler::Get();
    for (int32_t id : {incId_.Get(), decId_.Get(), updateId_.Get(), GetActionID()})
        handler.RemoveRecipient(this, VoFilePair(GetActionType(), id));
}

// Copies the stored value as it is, without SetValue, so a derived clone can copy its accuracy
// afterwards. Neither this nor Clone calls the Register methods.
void VoSpinControl::CopySpinPart(const VoSpinControl& s) {
    CopyFrom(s);
    value_ = s.value_;
    inc_ = s.inc_;
    min_ = s.min_;
    max_ = s.max_;
    incId_ = s.incId_;
    decId_ = s.decId_;
    updateId_ = s.updateId_;
}

VoView* VoSpinControl::Clone() {
    auto* copy = new VoSpinControl();
    copy->CopySpinPart(*this);
    return copy;
}

void VoSpinControl::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // The old form holds the stored value as an integer, so a fraction is lost toward zero. The
    // order of the numbers must match ReadFrom.
    stream.WriteInt32(SpinTrunc32(value_.Get()));
    for (int32_t v : {inc_.Get(), min_.Get(), max_.Get(), incId_.Get(), decId_.Get(), updateId_.Get()})
        stream.WriteInt32(v);
}

void VoSpinControl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        value_ = static_cast<float>(stream.ReadInt32());
        inc_ = stream.ReadInt32();
        min_ = stream.ReadInt32();
        max_ = stream.ReadInt32();
        incId_ = stream.ReadInt32();
        decId_ = stream.ReadInt32();
        updateId_ = stream.ReadInt32();
    }
    // These come last because they need the value, type and ids that were just read.
    UpdateText();
    RegisterStepReceivers();
    RegisterValueSetter();
}

// An id of 0 means that the control has no receiver of that kind.
void VoSpinControl::RegisterStepReceivers() {
    VoActionHandler& handler = VoActionHandler::Get();
    const VoID type = GetActionType();
    if (incId_.Get() != 0)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSpinIncrement(this, incId_.Get())), this,
                             VoFilePair(type, incId_.Get()));
    if (decId_.Get() != 0)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSpinDecrement(this, decId_.Get())), this,
                             VoFilePair(type, decId_.Get()));
    if (updateId_.Get() != 0)
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoSpinUpdate(this, updateId_.Get())), this,
                             VoFilePair(type, updateId_.Get()));
}

void VoSpinControl::RegisterValueSetter(bool needType) {
    // An ActionID of 0 always prevents registration; an ActionType of 0 does so only when needType
    // is set.
    if ((needType && GetActionType() == 0) || GetActionID() == 0) return;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new VoFloatValueSetAction(this, this, false)),
                                        this, VoFilePair(*this));
}

void VoSpinControl::RemoveReceivers(int32_t id) {
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(GetActionType(), id));
}

void VoSpinControl::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    // Not sent on, since the value has just come from the same pair.
    if (auto* f = dynamic_cast<VoFloatActionData*>(answer.Get())) SetValue(f->GetValue(), false);
}

// The value and text stay as they are; new limits take hold at the next step or SetValue.
void VoSpinControl::SetRange(int32_t min, int32_t max) {
    min_ = min;
    max_ = max;
}

// Registers nothing: RegisterStepReceivers must run after this for new ids to get receivers.
void VoSpinControl::SetIncDecIDs(int32_t incId, int32_t decId) {
    incId_ = incId;
    decId_ = decId;
}

void VoSpinControl::SendShown(float shown) {
    VoSmartPtr<VoActionData> data(new VoFloatActionData(shown, true));
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
}

// The delta is in stored units. With a scale of 10 and Max 5, the upper limit is 50: a step from
// 49 stores 50 and sends 5. Another step stays at 50 but is still redrawn and sent if asked.
void VoSpinControl::Step(bool send, float delta) {
    const float scale = Scale();
    const float lo = static_cast<float>(min_.Get()) * scale, hi = static_cast<float>(max_.Get()) * scale;
    float v = value_.Get() + delta;
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    value_ = v;
    UpdateText();
    Redraw();
    if (send) SendShown(v / scale);
}

void VoSpinControl::Increment(bool send, int32_t step) {
    Step(send, static_cast<float>(step));
}

void VoSpinControl::Decrement(bool send, int32_t step) {
    Step(send, -static_cast<float>(step));
}

void VoSpinControl::SetValue(float value, bool send) {
    const float scale = Scale();
    const float lo = static_cast<float>(min_.Get()) * scale, hi = static_cast<float>(max_.Get()) * scale;
    float v = value * scale;
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    // An unchanged value ends here without redraw or send, so a value echoed back to the control
    // goes no further.
    if (v == value_.Get()) return;
    value_ = v;
    UpdateText();
    Redraw();
    if (send) SendShown(v / scale);
}

void VoSpinControl::SendValue(bool update) {
    VoSmartPtr<VoActionData> data(new VoFloatActionData(value_.Get() / Scale(), update));
    // Names the control as sender, so receivers that check for their own target can ignore it.
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoSpinControl::UpdateText() {
    SetText(SpinFormat("%.0f", value_.Get()), false);
}

// --- steps of "Accuracy"

VoView* VoSpinFloatControl::Clone() {
    auto* copy = new VoSpinFloatControl();
    copy->CopySpinPart(*this);
    copy->accuracy_ = accuracy_;
    return copy;
}

void VoSpinFloatControl::UpdateText() {
    const float accuracy = accuracy_.Get();
    // Finer accuracy shows more decimals: 0.05 gives two, 0.5 gives one and 1 gives none.
    const char* format = accuracy < 0.1f ? "%.2f" : accuracy < 1.0f ? "%.1f" : "%.0f";
    SetText(SpinFormat(format, GetValue() / Scale()), false);
}
