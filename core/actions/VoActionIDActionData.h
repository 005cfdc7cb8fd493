// The payload that names one action by its type and id: a group of choice buttons answers a data
// request with it, naming the button that stands for the current value.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/actions/VoActionData.h"

class VoActionIDActionData : public VoActionData {
public:
    VoActionIDActionData(VoID type = 0, int32_t id = 0) : VoActionData(true), type_(type), id_(id) {}
    ~VoActionIDActionData() override = default;

    virtual void Set(VoID type, int32_t id) {
        type_ = type;
        id_ = id;
    }
    virtual void Get(VoID& type, int32_t& id) const {
        type = type_;
        id = id_;
    }

private:
    VoID type_;
    int32_t id_;
};
