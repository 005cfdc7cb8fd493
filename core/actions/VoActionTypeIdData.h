// The payload that names a pair for the receiver to follow or to send to.
#pragma once

#include "core/actions/VoActionData.h"

class VoActionTypeIdData : public VoActionData {
public:
    VoActionTypeIdData(VoID type = 0, int32_t id = 0, bool update = true)
        : VoActionData(update), type_(type), id_(id) {}
    virtual void SetActionType(VoID type) { type_ = type; }
    virtual void SetActionID(int32_t id) { id_ = id; }
    virtual VoID GetActionType() const { return type_; }
    virtual int32_t GetActionID() const { return id_; }

private:
    VoID type_;
    int32_t id_;
};
