// The pick modes' payload: the click in document pixels and the index of the placement under it.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPoint.h"

class VoPointIntActionData : public VoActionData {
public:
    VoPointIntActionData() = default;
    virtual void Set(const VoPoint& point, int32_t value) {
        point_ = point;
        value_ = value;
    }
    virtual VoPoint GetPoint() const { return point_; }
    virtual int32_t GetValue() const { return value_; }

private:
    VoPoint point_{0, 0};
    int32_t value_ = 0;
};
