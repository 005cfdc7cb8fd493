// Auxiliary data that positions something of its own inside its placement; rescaled with it.
#pragma once

#include "render/transform/VoSimpleTransform.h"

class VoSubplacement {
public:
    virtual ~VoSubplacement() = default;
    virtual VoSimpleTransform& GetSubTransform() = 0;
};
