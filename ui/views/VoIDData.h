// The payload carrying one four-character code: what a view posts with ('HELP', 4) when the mouse
// enters or leaves it.
#pragma once

#include "core/actions/VoActionData.h"

class VoIDData : public VoActionData {
public:
    explicit VoIDData(VoID id = 0) : VoActionData(true), id_(id) {}
    virtual void SetID(VoID id) { id_ = id; }
    virtual VoID GetID() const { return id_; }

private:
    VoID id_;
};
