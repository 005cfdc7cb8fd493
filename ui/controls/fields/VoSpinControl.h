// A small number field stepped by separate arrow buttons: the spin control shows its value as its label
// and changes it on increment, decrement and update actions that reach it through receivers it
// registers; while an arrow is held the value changes without being sent, and the arrow's release sends
// it once. The float kind counts steps of "Accuracy".
#pragma once

#include "core/actions/VoFloatValueSetAction.h"
#include "ui/controls/VoCtrl.h"

class VoSpinControl : public VoCtrl, public VoFloatValueSetter {
public:
    VO_CLASS_NAME("VoSpinControl")
    VoSpinControl() = default;
    // Takes the receivers it owns out of the action handler.
    ~VoSpinControl() override;

    // Older streams add seven integers: Value, Inc, Min, Max, IncID, DecID, UpdateID. Reading then shows
    // the value and registers a receiver for each id that is set and the value setter for the own pair.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Takes a float answered for the own pair without sending it.
    void OnAttached() override;

    void SetFloatValue(float value, bool send) override { SetValue(value, send); }
    // Sets the members only; the value is neither clamped nor shown again.
    virtual void SetRange(int32_t min, int32_t max);
    // One step, held to the range; redrawn (and sent when asked, without sender) even at an end.
    virtual void Increment(bool send, int32_t step);
    virtual void Decrement(bool send, int32_t step);
    virtual void UpdateText();
    // Held to the range; a value equal to the current one changes, redraws and sends nothing.
    virtual void SetValue(float value, bool send);
    // The shown value from this control, with the given Update flag.
    virtual void SendValue(bool update);
    virtual void SetIncDecIDs(int32_t incId, int32_t decId);
    virtual void SetUpdateID(int32_t id) { updateId_ = id; }
    virtual int32_t GetMin() const { return min_.Get(); }
    virtual int32_t GetMax() const { return max_.Get(); }

    float GetValue() const { return value_.Get(); }
    int32_t GetInc() const { return inc_.Get(); }
    int32_t GetIncID() const { return incId_.Get(); }
    int32_t GetDecID() const { return decId_.Get(); }
    int32_t GetUpdateID() const { return updateId_.Get(); }
    // The receivers of one id, or of the own pair, are dropped (the controller rewires them).
    void RemoveReceivers(int32_t id);
    // Registers the increment, decrement and update receivers for the ids that are set.
    void RegisterStepReceivers();
    // Registers the value setter for the own pair when its id is set (and its type, when asked).
    void RegisterValueSetter(bool needType = true);

protected:
    void CopySpinPart(const VoSpinControl& source);
    // Steps and clamps in display units times the scale (1 here).
    virtual float Scale() const { return 1.0f; }
    void Step(bool send, float delta);
    void SendShown(float shown);
    void SetStoredValue(float v) { value_ = v; }

private:
    VoMemberTemplate<float> value_{this, "Value", 0.0f};
    VoInt32Member inc_{this, "Inc", 1};
    VoInt32Member min_{this, "Min", 0};
    VoInt32Member max_{this, "Max", 0};
    VoInt32Member incId_{this, "IncID", 0};
    VoInt32Member decId_{this, "DecID", 0};
    VoInt32Member updateId_{this, "UpdateID", 0};
};

class VoSpinFloatControl : public VoSpinControl {
public:
    VO_CLASS_NAME("VoSpinFloatControl")
    VoSpinFloatControl() = default;
    VoView* Clone() override;
    // "Value" counts steps; the shown and sent value is "Value" / scale, scale = 1 / "Accuracy".
    void UpdateText() override;
    float GetAccuracy() const { return accuracy_.Get(); }

protected:
    float Scale() const override { return 1.0f / accuracy_.Get(); }

private:
    VoMemberTemplate<float> accuracy_{this, "Accuracy", 0.5f};
};
