// The payload of a colour-ramp control: a copy of a ramp, its stops and its sampled table, so that
// changes on either side never reach the other.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/color/VoColorPosList.h"

class VoColorPosListActionData : public VoActionData {
public:
    explicit VoColorPosListActionData(const VoColorPosList& ramp = VoColorPosList(), bool update = true)
        : VoActionData(update), ramp_(ramp) {}
    virtual void SetColorPosList(const VoColorPosList& ramp) { ramp_ = ramp; }
    virtual const VoColorPosList& GetColorPosList() const { return ramp_; }

private:
    VoColorPosList ramp_;
};
