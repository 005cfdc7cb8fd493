// Outlines of mask regions as point lists, by a greedy walk along boundary pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "image/core/VoTypedImage.h"

using VoOutline = std::vector<VoPoint>;

// Appends one outline per walk, in the order the walks' start pixels are met. A pixel is inside when its
// byte is at least the threshold; a walk keeps a point once it lies more than the spacing from the last
// kept one. The last argument has no effect.
void TraceMaskOutlines(std::vector<VoOutline>& outlines, const VoImage& mask, float spacing,
                       int32_t threshold, float unused);
// One walk from (x, y) along unvisited boundary pixels, at most 10000 steps; closes on the start when it
// ends within 2 pixels of it.
void FollowMaskBoundary(VoOutline& points, const VoImage& mask, VoTypedImageGrayBit& visited, int32_t x,
                        int32_t y, float spacing, int32_t threshold);
