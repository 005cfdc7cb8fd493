// Actions described in interface files ("ActionType", "ActionID"), acting on a target view; the view
// actions and pass actions built in code.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoActionTarget.h"

class VoActionStreamable : public VoAction {
public:
    VO_CLASS_NAME("VoActionStreamable")

    VoActionStreamable() : VoActionStreamable("ActionType", "ActionID", 0, 0) {}
    VoActionStreamable(const VoActionStreamable&) = default;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void*, VoID, int32_t, VoActionData*) override {}

    virtual VoID GetActionType() const { return type_.Get(); }
    virtual int32_t GetActionID() const { return id_.Get(); }
    virtual void SetActionType(VoID type) { type_ = type; }
    virtual void SetActionID(int32_t id) { id_ = id; }
    virtual void SetTarget(VoActionTarget* target) { target_ = target; }
    VoActionTarget* GetTarget() const { return target_; }
    // A new action of the same class with the same owner, pair and target.
    virtual VoActionStreamable* Clone() const { return new VoActionStreamable(*this); }

protected:
    VoActionStreamable(const char* typeName, const char* idName, VoID type, int32_t id)
        : type_(this, typeName, type), id_(this, idName, id) {}
    // Whether a view action may act: a target, and a sender other than the action itself.
    bool MayAct(void* sender) const { return target_ && sender != dynamic_cast<const void*>(this); }
    // Whether the sender is the target view (compared as whole objects).
    bool SenderIsTarget(void* sender) const { return target_ && sender == dynamic_cast<void*>(target_); }

private:
    VoIDMember type_;
    VoInt32Member id_;
    VoActionTarget* target_ = nullptr;
};

#define VO_VIEW_ACTION_KIND(Class)                                                      \
    class Class : public VoActionStreamable {                                           \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    };

// Undims and enables the target.
VO_VIEW_ACTION_KIND(VoActivateViewAction)
// Dims and disables the target.
VO_VIEW_ACTION_KIND(VoDeactivateViewAction)
// A bool payload: true activates, false deactivates.
VO_VIEW_ACTION_KIND(VoToggleActivationAction)
// A bool payload: true enables, false disables; the dim flag stays.
VO_VIEW_ACTION_KIND(VoToggleEnabledAction)

#undef VO_VIEW_ACTION_KIND

// Hands executions and data requests to its view, unless the view itself is the sender.
class VoViewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoViewAction")
    // Made by the class registry for an interface file's "Actions": the file gives the pair by name.
    VoViewAction() = default;
    VoViewAction(VoActionTarget* view, VoID type, int32_t id);
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    VoActionStreamable* Clone() const override { return new VoViewAction(*this); }
};

// Hands executions and data requests to a pass-action recipient, unless its owner is the sender.
// Streams positionally: the type, then the id.
class VoPassAction : public VoAction {
public:
    VO_CLASS_NAME("VoPassAction")
    VoPassAction() = default;
    VoPassAction(VoPassActionRecipient* recipient, VoID type, int32_t id)
        : type_(type), id_(id), recipient_(recipient) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    virtual VoPassAction* Clone() const { return new VoPassAction(*this); }
    virtual VoPassActionRecipient* GetRecipient() const { return recipient_; }
    virtual void SetRecipient(VoPassActionRecipient* recipient) { recipient_ = recipient; }
    VoID GetActionType() const { return type_; }
    int32_t GetActionID() const { return id_; }

private:
    VoID type_ = 0;
    int32_t id_ = 0;
    VoPassActionRecipient* recipient_ = nullptr;
};
