// Payloads of actions: an update flag, the owner of the action that supplied an answer, and one typed
// value per kind. Receivers tell kinds apart by dynamic cast.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPolar.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "platform/CP_M_ReferenceCounted.h"

// The common base of payloads. It is reference-counted, so an answer made for a data request lives
// as long as someone holds it, and it has virtual methods, which the receivers' dynamic casts
// depend on.
class VoActionData : public CP_M_ReferenceCounted {
public:
    VoActionData() = default;
    // Explicit, so a bare bool never turns into a payload by itself. The argument is the update
    // flag and not a value: VoActionData(false) clears the flag, while VoBoolActionData(false)
    // holds the value false and leaves the flag on.
    explicit VoActionData(bool update) : update_(update) {}
    ~VoActionData() override = default;

    virtual void SetUpdate(bool update) { update_ = update; }
    virtual bool GetUpdate() const { return update_; }
    // VoActionHandler::RequestData stamps an answer with the answering action's owner.
    // VoAction::Refresh then compares it with its own owner, so an owner is not handed back the
    // value it supplied.
    virtual void SetOwner(void* owner) { owner_ = owner; }
    virtual void* GetOwner() const { return owner_; }

private:
    // The string, point, colour and rectangle payloads take no flag in their constructors, so they
    // start with true and only SetUpdate changes it.
    bool update_ = true;
    // Not counted, and null until someone sets it; it serves as an identity to compare.
    void* owner_ = nullptr;
};

// A dynamic cast to this kind also succeeds for the two kinds derived from it below, so a receiver
// that needs just the flag can take those payloads too.
class VoBoolActionData : public VoActionData {
public:
    explicit VoBoolActionData(bool value = false, bool update = true) : VoActionData(update), value_(value) {}
    virtual void SetBool(bool value) { value_ = value; }
    virtual bool GetBool() const { return value_; }

private:
    bool value_;
};

// Adds an unsigned number to the flag. It is unrelated to VoInt32ActionData despite the matching
// method names, so a cast to that kind gives null.
class VoBoolValueActionData : public VoBoolActionData {
public:
    VoBoolValueActionData(bool value = false, uint32_t value2 = 0, bool update = true)
        : VoBoolActionData(value, update), value2_(value2) {}
    virtual void SetValue(uint32_t value) { value2_ = value; }
    virtual uint32_t GetValue() const { return value2_; }

private:
    uint32_t value2_;
};

// The third step of the chain: flag, number and text, with the update flag as the last constructor
// argument.
class VoBoolStringActionData : public VoBoolValueActionData {
public:
    VoBoolStringActionData(bool value = false, uint32_t value2 = 0, const VoString& text = VoString(),
                           bool update = true)
        : VoBoolValueActionData(value, value2, update), text_(text) {}
    virtual void SetString(const VoString& text) { text_ = text; }
    // Returned by value, so the result does not depend on the payload staying alive, unlike
    // VoStringActionData::GetString.
    virtual VoString GetString() const { return text_; }

private:
    VoString text_;
};

class VoInt32ActionData : public VoActionData {
public:
    explicit VoInt32ActionData(int32_t value = 0, bool update = true) : VoActionData(update), value_(value) {}
    virtual void SetValue(int32_t value) { value_ = value; }
    virtual int32_t GetValue() const { return value_; }

private:
    int32_t value_;
};

// Kinds are not converted into each other: a receiver that casts to VoInt32ActionData gets null
// for this payload, so both ends must agree on the kind.
class VoFloatActionData : public VoActionData {
public:
    explicit VoFloatActionData(float value = 0, bool update = true) : VoActionData(update), value_(value) {}
    virtual void SetValue(float value) { value_ = value; }
    virtual float GetValue() const { return value_; }

private:
    float value_;
};

class VoStringActionData : public VoActionData {
public:
    explicit VoStringActionData(const VoString& text = VoString()) : text_(text) {}
    virtual void SetString(const VoString& text) { text_ = text; }
    // Refers to the payload's own text: a later SetString shows through it, and it must not be
    // used after the payload is gone.
    virtual const VoString& GetString() const { return text_; }
    // The name another subsystem calls.
    const VoString& StringRef() const { return GetString(); }

private:
    VoString text_;
};

class VoPointActionData : public VoActionData {
public:
    explicit VoPointActionData(const VoPoint& point = VoPoint()) : point_(point) {}
    virtual void SetPoint(const VoPoint& point) { point_ = point; }
    virtual VoPoint GetPoint() const { return point_; }

private:
    VoPoint point_;
};

class VoColorActionData : public VoActionData {
public:
    explicit VoColorActionData(PxRgba64 color = PxRgba64()) : color_(color) {}
    virtual void SetColor(PxRgba64 color) { color_ = color; }
    // Refers to the stored colour, so copy it if it has to outlast the payload.
    virtual const PxRgba64& GetColor() const { return color_; }

private:
    PxRgba64 color_;
};

// A light direction, as the light-direction sphere shows and sends it.
class VoActionDataPolar : public VoActionData {
public:
    explicit VoActionDataPolar(const VoPolar& polar = VoPolar(), bool update = true)
        : VoActionData(update), polar_(polar) {}
    virtual void SetPolar(const VoPolar& polar) { polar_ = polar; }
    // Overwrites the caller's object; whatever out held before is lost.
    virtual void GetPolar(VoPolar& out) const { out = polar_; }

private:
    VoPolar polar_;
};

// A changed area of a layer: its rectangle, a colour and two flags (the first asks for the area to be
// rendered again).
class VoActionDataRect : public VoActionData {
public:
    // InitPayload is public and can bring a used payload back to this state. It leaves the update
    // flag and the owner of the base as they are.
    VoActionDataRect() { InitPayload(); }
    // The one-pixel rectangle at the origin, an all-zero colour, first flag on, second off.
    void InitPayload() {
        rect_ = VoRect(0, 0, 0, 0);
        color_ = PxRgba64();
        first_ = true;
        second_ = false;
    }
    virtual void SetRect(const VoRect& rect) { rect_ = rect; }
    virtual const VoRect& GetRect() const { return rect_; }
    virtual void SetColor(const PxRgba64& color) { color_ = color; }
    virtual const PxRgba64& GetColor() const { return color_; }
    // Sets both flags at once, so to change one, pass the current value of the other:
    // SetFlags(GetFirstFlag(), true) turns on the second and keeps the first.
    virtual void SetFlags(bool first, bool second) {
        first_ = first;
        second_ = second;
    }
    virtual bool GetFirstFlag() const { return first_; }
    virtual bool GetSecondFlag() const { return second_; }

private:
    VoRect rect_;
    PxRgba64 color_;
    bool first_ = true;
    bool second_ = false;
};
