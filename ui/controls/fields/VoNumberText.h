// Number fields on the one-line text field: an integer field that refuses every key taking the typed
// number out of ["Min", "Max"] and speaks 32-bit integers, and a decimal field with one movable point,
// two decimals shown, float payloads, and a switch that stops typing.
#pragma once

#include "ui/controls/fields/VoNoWrapEditText.h"

class VoNumberText : public VoNoWrapEditText {
public:
    VO_CLASS_NAME("VoNumberText")
    VoNumberText() = default;

    // Older streams add "Min" and "Max" unlabelled after the text field's block.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The text field's attachment, then, at every attachment, the answer for the own pair as the value.
    void OnAttached() override;
    // "Up" and "Down" step the value by one (ten with Shift) before the text field sees the key.
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    // A notch of the wheel steps the value by one.
    bool OnWheel(int32_t notches) override;
    // Digits that keep the whole number in range; '-' at index 0 when the negated value is in range.
    bool IsCharAllowed(uint16_t code) override;
    VoString RequestText() override;
    VoString RequestLinkedText() override;
    // The value as a 32-bit integer, Update true.
    void SendTextChanged() override;

    // Out-of-range values leave the text as it is.
    virtual void SetValue(int32_t value);
    virtual void SetValueText(const VoString& text);
    virtual int32_t GetValue();
    virtual VoString GetDefaultText() { return GetTextMember(); }
    // Blanks, one sign, then digits up to the first other character; no digits give 0.
    virtual int32_t ParseValue();
    // The value moved by the steps and held to ["Min", "Max"], shown and sent as typing sends it.
    virtual void Step(int32_t steps);

    int32_t GetMin() const { return min_.Get(); }
    int32_t GetMax() const { return max_.Get(); }
    void SetRange(int32_t min, int32_t max) {
        min_ = min;
        max_ = max;
    }

    static int32_t ParseInteger(const VoString& text);

protected:
    void CopyNumberPart(const VoNumberText& source);
    void WriteNumberPart(VoStream& stream);
    void ReadNumberPart(VoStream& stream);
    // The working text with the selection replaced by the character (appended at the end).
    VoString Candidate(char c) const;
    // A float answered for the own pair at attachment.
    virtual void TakeFloatAnswer(float value);
    // A string of an integer or float answer for the pair (both parts set), else "".
    virtual VoString AnswerText(VoID type, int32_t id);

private:
    VoInt32Member min_{this, "Min", 0};
    VoInt32Member max_{this, "Max", 100};
};

class VoFloatEditText : public VoNumberText {
public:
    VO_CLASS_NAME("VoFloatEditText")
    VoFloatEditText() = default;

    // Older streams hold the number field's whole block twice, then "MaxPlaces".
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // A point in the string takes the place of the text's own point.
    void InsertText(const VoString& s) override;
    bool IsCharAllowed(uint16_t code) override;
    void SendTextChanged() override;
    // Steps the decimal value; nothing while switched off.
    void Step(int32_t steps) override;

    virtual bool IsTurnedOn() const { return turnedOn_; }
    // No redraw.
    virtual void SetTurnedOn(bool on) { turnedOn_ = on; }
    // Shown "%.2f" when within ["Min", "Max"]; out of range leaves the text.
    virtual void SetFloatValue(float value);
    // Blanks, a sign, digits with one optional point and an optional exponent, read in double
    // precision; no number gives 0.
    virtual float GetFloatValue();
    virtual int32_t GetMaxPlaces() const { return maxPlaces_.Get(); }
    virtual void SetMaxPlaces(int32_t places) { maxPlaces_ = places; }

    static double ParseDecimal(const VoString& text);

protected:
    void TakeFloatAnswer(float value) override;
    VoString AnswerText(VoID type, int32_t id) override;

private:
    VoInt32Member maxPlaces_{this, "MaxPlaces", -1};
    bool turnedOn_ = true;
};
