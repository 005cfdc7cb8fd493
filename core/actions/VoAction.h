// The receiving end of an (action type, action id) pair: registered with the action handler on behalf
// of an owner, run when the pair is sent, and asked for the pair's current value.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/streaming/VoSleekStreaming.h"
#include "platform/VoSmartPtr.h"

class VoAction : public VoSleekStreaming {
public:
    VoAction() = default;
    // A copy keeps the flag and the owner (clones answer for the same owner).
    VoAction(const VoAction& other)
        : VoSleekStreaming(other), forceUpdate_(other.forceUpdate_), owner_(other.owner_) {}

    // data is the sender's; an action that keeps the value copies it.
    virtual void Execute(void* sender, VoID type, int32_t id, VoActionData* data) = 0;
    // Pulls the pair's value from whoever holds it and executes with it, unless this action's own owner
    // supplied it.
    virtual void Refresh(VoID type, int32_t id);
    virtual VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id);

    bool GetForceUpdate() const { return forceUpdate_; }
    void SetForceUpdate(bool force) { forceUpdate_ = force; }
    // Not counted: the action never keeps its owner alive.
    void* GetOwner() const { return owner_; }
    void SetOwner(void* owner) { owner_ = owner; }

private:
    bool forceUpdate_ = false;
    void* owner_ = nullptr;
};
