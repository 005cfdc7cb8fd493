// One outline of integer points with its colour and the drawing options handed on to polygon drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"

struct VoPointList {
    std::vector<VoPoint> points;
    PxRgba64 colour{32896, 32896, 32896, 0};
    bool option1 = true;
    bool option2 = false;
    VoRect bounds = VoRect::kEmpty;
    bool option3 = false;
    int16_t option4 = 0;

    void UpdateBounds();
};
