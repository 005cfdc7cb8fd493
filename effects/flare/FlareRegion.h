// One place a flare is drawn, with its outline as the body and as the rays and streaks follow it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/geometry/VoRect.h"

// The region's rectangle in canvas pixels, whether it follows the region's outline, and that outline as
// 256 angular bins: profile as the body follows it (made at the flare radius bodyRadius) and outline as
// the rays and streaks do, each once made. A region moved by whole pixels has the same ones, so a region
// kept from a render before brings them along.
struct FlareRegion {
    VoRect rect;
    uint8_t follow = 1;
    bool profiled = false, outlined = false;
    float bodyRadius = 0.0f;
    float profile[256] = {};
    float outline[256] = {};

    // Takes the outlines kept made, leaving the rectangle.
    void TakeOutlines(const FlareRegion& made) {
        profiled = made.profiled;
        outlined = made.outlined;
        bodyRadius = made.bodyRadius;
        std::copy(made.profile, made.profile + 256, profile);
        std::copy(made.outline, made.outline + 256, outline);
    }
};
