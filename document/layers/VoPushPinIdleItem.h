// The idle job that sends one action, with no sender and no payload, when it fires.
#pragma once

#include "core/VoTypes.h"
#include "core/idle/VoIdleItem.h"

class VoPushPinIdleItem : public VoIdleItem {
public:
    VoPushPinIdleItem(uint32_t delay, uint32_t start, VoID type, int32_t id)
        : VoIdleItem(delay, start), type_(type), id_(id) {}
    void Fire() override;

    VoID GetActionType() const { return type_; }
    int32_t GetActionID() const { return id_; }

private:
    VoID type_;
    int32_t id_;
};
