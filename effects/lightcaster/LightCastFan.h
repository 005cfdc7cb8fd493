// The fan of beams a light vector casts: one beam a step along the vector, turning across the spread,
// and what the beams' samples reach.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"
#include "os/BlockKeeper.h"
#include "render/raster/VoChannelBuffer.h"

namespace cast_fan {

// The buffers a fan is made in. Each takes at least a block the block keeper hands out again: a smaller
// one comes fresh from the system at every render, its pages first touched again one at a time, which
// costs more than making the fan.
template <class T>
using FanBuffer = std::vector<T, VoUninitialisedAllocator<T>>;
template <class T>
void ReserveKept(FanBuffer<T>& buffer, size_t count) {
    buffer.reserve(std::max(count, os::BlockKeeper::kSmallest / sizeof(T) + 1));
}

// A beam of the fan: its origin on the vector, its unit direction, its place across the fan and its
// texture weight, and the whole-number bounds its samples' cells stay within (by x and by y, with
// pixels to spare for the single precision they are worked out in).
struct LightCastBeam {
    VoFPoint2d p, d;
    float f, weight;
    float x0, x1, y0, y1;
};

// Narrows the steps [first, end) of a beam from p along d (one coordinate) to those whose samples can
// fall in [lo, hi), with a step to spare each way; false when none can.
bool LightCastStepsWithin(float p, float d, double lo, double hi, double& first, double& end);

// What the beams of a fan reach: the box of their samples at steps 0 .. last, the largest coordinate
// of an origin and how far they go across and down in all. Gathered a few beams at a time on all cores:
// a box and a largest value come out the same in any order, and across and down only choose how the
// sums are cut into bands, which gives the same bytes either way.
struct LightCastFanExtent {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL, reach = 0.0;
    double across = 0.0, down = 0.0;
    bool any = false;

    void Add(const LightCastBeam& beam, double last) {
        const double px = beam.p.x, py = beam.p.y;
        const double qx = px + last * beam.d.x, qy = py + last * beam.d.y;
        x0 = std::min({x0, px, qx});
        x1 = std::max({x1, px, qx});
        y0 = std::min({y0, py, qy});
        y1 = std::max({y1, py, qy});
        reach = std::max({reach, std::fabs(px), std::fabs(py)});
        across += std::fabs(beam.d.x);
        down += std::fabs(beam.d.y);
        any = true;
    }
    void Add(const LightCastFanExtent& o) {
        x0 = std::min(x0, o.x0);
        x1 = std::max(x1, o.x1);
        y0 = std::min(y0, o.y0);
        y1 = std::max(y1, o.y1);
        reach = std::max(reach, o.reach);
        across += o.across;
        down += o.down;
        any = any || o.any;
    }
};

// The cells the beams' samples at steps 0 .. last can fall in, with pixels to spare for the single
// precision they are worked out in, within the w x h picture; empty when none.
VoRect LightCastBeamCells(const LightCastFanExtent& fan, double last, int32_t w, int32_t h);

// The fan of the vector a..b: one beam a step along it, turning across the spread, those whose steps
// never reach the width x height picture left out, in order; fan gathers how far they reach.
void MakeFan(const VoFPoint2d& a, const VoFPoint2d& b, float length, float step, float spread, double steps,
             const VoImage& textureMask, int32_t width, int32_t height, FanBuffer<LightCastBeam>& beams,
             LightCastFanExtent& fan);

}  // namespace cast_fan
