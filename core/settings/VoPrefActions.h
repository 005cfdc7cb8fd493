// The actions a bound preference registers for its pair: they answer a control's data requests with
// the preference's value and apply the values a control sends.
#pragma once

#include <memory>

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"

class VoBoolPreferenceObj;

class VoBoolPrefAction : public VoTypedAction<VoBoolActionData, VoAction> {
public:
    VO_CLASS_NAME("VoBoolPrefAction")
    explicit VoBoolPrefAction(VoBoolPreferenceObj* target = nullptr) : target_(target) {}
    void Take(void* sender, VoBoolActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    VoBoolPreferenceObj* target_;
};

// Keeps its own copy: the preference's value is not changed by a control.
class VoInt32PrefAction : public VoTypedAction<VoInt32ActionData, VoAction> {
public:
    VO_CLASS_NAME("VoInt32PrefAction")
    explicit VoInt32PrefAction(int32_t value = 0) : value_(value) {}
    void Take(void* sender, VoInt32ActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    int32_t GetValue() const { return value_; }

private:
    int32_t value_;
};

class VoFloatPrefAction : public VoTypedAction<VoFloatActionData, VoAction> {
public:
    VO_CLASS_NAME("VoFloatPrefAction")
    explicit VoFloatPrefAction(std::shared_ptr<float> cell = nullptr) : cell_(std::move(cell)) {}
    void Take(void* sender, VoFloatActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    std::shared_ptr<float> cell_;
};

// Sets its string and echoes it to the pair. An echo is never echoed again by another string or path
// preference action, so two of them on one pair cannot call each other without end.
class VoStringPrefAction : public VoAction {
public:
    VO_CLASS_NAME("VoStringPrefAction")
    explicit VoStringPrefAction(VoString* target = nullptr) : target_(target) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    VoString* target_;
};

class VoPathPrefAction : public VoStringPrefAction {
public:
    VO_CLASS_NAME("VoPathPrefAction")
    using VoStringPrefAction::VoStringPrefAction;
};

class VoColorPrefAction : public VoTypedAction<VoColorActionData, VoAction> {
public:
    VO_CLASS_NAME("VoColorPrefAction")
    explicit VoColorPrefAction(PxRgba64* target = nullptr) : target_(target) {}
    void Take(void* sender, VoColorActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    PxRgba64* target_;
};
