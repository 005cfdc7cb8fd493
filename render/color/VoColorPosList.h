// A gradient: colour stops in ascending position order and the table of colours (the ramp) sampled from
// them. Effects stream the stops as a VoColorPosListMember and rebuild the ramp before they render.
#pragma once

#include <vector>

#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/color/VoColorPos.h"

class VoColorPosList : public std::vector<VoColorPos> {
public:
    // Only BuildRamp writes it; it keeps its content between builds and is never streamed.
    std::vector<PxRgba64> Ramp;

    // Resizes the ramp to n entries (new ones transparent black) and blends each pair of neighbouring
    // stops over the entries from one stop's index to the next's, the index being
    // position x (n - 1) / last position, limited to the ramp. Sharpness 1 blends linearly; lower values
    // steepen each transition about its middle. An empty list or n = 0 changes nothing; when the last
    // position is 0 or less the ramp takes the last stop's colour throughout.
    void BuildRamp(unsigned n, float sharpness);
};

using VoColorPosListMember = VoStreamingStructList<VoColorPosList, VoColorPos>;

// Appends a copy of stop.
void ColorPosVectorPushBack(std::vector<VoColorPos>& stops, const VoColorPos& stop);
