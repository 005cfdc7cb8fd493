// Two regions kept with the canvas; performs no clipping.
#pragma once

#include "platform/CP_Region.h"

class CP_Clip {
public:
    CP_Clip() = default;
    virtual ~CP_Clip() = default;

    CP_Region first;
    CP_Region second;
};
