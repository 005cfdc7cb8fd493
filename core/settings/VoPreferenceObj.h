// Preferences bound to a control: each stores the (action type, action id) of the control that shows
// it and, when read from a file, registers an action for that pair, through which the control reads and
// sets the value. Values stream positionally after the pair.
#pragma once

#include <memory>

#include "core/actions/VoFilePair.h"
#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoStreamable.h"

class VoPreferenceObj : public VoStreamable {
public:
    VO_CLASS_NAME("VoPreferenceObj")

    VoPreferenceObj() = default;
    VoPreferenceObj(const VoPreferenceObj& other) : VoStreamable(other), type_(other.type_), id_(other.id_) {}

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A new object of the same kind with the same values; it registers nothing.
    virtual VoPreferenceObj* Clone() const { return new VoPreferenceObj(*this); }
    virtual void GetActionType(VoID& type) const { type = type_; }
    virtual int32_t GetActionID() const { return id_; }

protected:
    VoID type_ = 0;
    int32_t id_ = 0;
};

// A preference whose value is one four-character code, for settings that choose one of several named
// things. Bound to nothing; all three fields are 0 until read or set.
class VoIDPreferenceObj : public VoPreferenceObj {
public:
    VO_CLASS_NAME("VoIDPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoIDPreferenceObj(*this); }
    virtual VoID GetID() const { return code_; }
    virtual void SetID(VoID code) { code_ = code; }

private:
    VoID code_ = 0;
};

// The bound kinds: their action is registered after reading and removed by the destructor.
class VoBoundPreferenceObj : public VoPreferenceObj {
public:
    VoBoundPreferenceObj() = default;
    VoBoundPreferenceObj(const VoBoundPreferenceObj& other) : VoPreferenceObj(other) {}
    ~VoBoundPreferenceObj() override;

protected:
    // Hands the kind's new action to the handler, owned by this preference, for its pair.
    void Register(class VoAction* action);

private:
    bool registered_ = false;
};

class VoBoolPreferenceObj : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoBoolPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoBoolPreferenceObj(*this); }
    virtual bool GetValue() const { return value_; }
    virtual void SetValue(bool value) { value_ = value; }

private:
    bool value_ = false;
};

class VoAlertPreferenceObj : public VoBoolPreferenceObj {
public:
    VO_CLASS_NAME("VoAlertPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoAlertPreferenceObj(*this); }
    virtual void GetMessageID(VoID& message) const { message = message_; }

private:
    VoID message_ = 0;
};

class VoInt32PreferenceObj : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoInt32PreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoInt32PreferenceObj(*this); }
    virtual int32_t GetValue() const { return value_; }
    virtual void SetValue(int32_t value) { value_ = value; }

private:
    int32_t value_ = 0;
};

// The value lives in a cell shared by the object, its clones and its action.
class VoFloatPreferenceObj : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoFloatPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoFloatPreferenceObj(*this); }
    virtual float GetValue() const { return *cell_; }
    const std::shared_ptr<float>& Cell() const { return cell_; }

private:
    std::shared_ptr<float> cell_ = std::make_shared<float>(0.0f);
};

// A float preference bound to nothing.
class VoFloatPreference : public VoPreferenceObj {
public:
    VO_CLASS_NAME("VoFloatPreference")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoFloatPreference(*this); }
    virtual float GetValue() const { return value_; }
    virtual void SetValue(float value) { value_ = value; }

private:
    float value_ = 0;
};

class VoStringPrefObject : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoStringPrefObject")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoStringPrefObject(*this); }
    const VoString& GetText() const { return text_; }

private:
    VoString text_;
};

class VoPathPreferenceObj : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoPathPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoPathPreferenceObj(*this); }
    virtual void GetPath(VoString& path) const { path = path_; }
    virtual void SetPath(const VoString& path) { path_ = path; }

private:
    VoString path_;
};

// Channels stream as fractions of 65535, read back truncated toward zero.
class VoColorPreferenceObj : public VoBoundPreferenceObj {
public:
    VO_CLASS_NAME("VoColorPreferenceObj")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoColorPreferenceObj(*this); }
    virtual void SetColor(PxRgba64 color) { color_ = color; }
    const PxRgba64& GetColor() const { return color_; }

private:
    PxRgba64 color_;
};

// Hue, saturation and luminance shifts, each with the pair of the control that sets it, and a select
// colour. The component actions are the view toolkit's float member actions (not registered here).
class VoColorAdjustmentObj : public VoPreferenceObj {
public:
    VO_CLASS_NAME("VoColorAdjustmentObj")
    VoColorAdjustmentObj() = default;
    // A copy registers nothing.
    VoColorAdjustmentObj(const VoColorAdjustmentObj& other);
    // Removes the component registrations.
    ~VoColorAdjustmentObj() override;
    void WriteTo(VoStream& stream) override;
    // Each component whose type is not 0 is bound to its (type, id): a float sent there sets it.
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoColorAdjustmentObj(*this); }
    float GetHue() const { return value_[0]; }
    float GetSat() const { return value_[1]; }
    float GetLum() const { return value_[2]; }
    const float* GetSelect() const { return select_; }
    VoID ComponentType(int i) const { return compType_[i]; }
    VoID ComponentID(int i) const { return compId_[i]; }
    // The pair the component's value is bound to, as its file gives it.
    VoFilePair ComponentPair(int i) const {
        return VoFilePair(compType_[i], static_cast<int32_t>(compId_[i]));
    }

private:
    float value_[3] = {0, 0, 0};
    VoID compType_[3] = {0, 0, 0};
    VoID compId_[3] = {0, 0, 0};
    float select_[3] = {0, 0, 0};
    bool registered_[3] = {false, false, false};

    void RegisterComponent(int i);
    void UnregisterComponent(int i);
};
