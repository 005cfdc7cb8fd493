// A hue, saturation and brightness with alpha as an action payload: what the colour slice sends and the
// palette answers with.
#pragma once

#include "core/actions/VoActionData.h"
#include "image/pixels/PxHsba.h"

class VoHSLActionData : public VoActionData {
public:
    explicit VoHSLActionData(const PxHsba& colour = PxHsba(), bool update = true)
        : VoActionData(update), colour_(colour) {}

    PxHsba& GetHSB() { return colour_; }
    const PxHsba& GetHSB() const { return colour_; }
    void SetHSB(const PxHsba& colour) { colour_ = colour; }

private:
    PxHsba colour_;
};
