// The fan of beams a light vector casts, made a chunk of beams at a time on all cores.
#include "effects/lightcaster/LightCastFan.h"

#include <algorithm>
#include <array>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/pixels/PxNumeric.h"

namespace cast_fan {

constexpr float kPi = 3.14159265f;

// Sets the beam's bounds for its samples at steps 0 .. last, held to [-1, w + 1] by x and [-1, h + 1]
// by y (the sums' bands lie within the picture).
void BoundBeam(LightCastBeam& beam, double last, int32_t w, int32_t h) {
    const double px = beam.p.x, py = beam.p.y;
    const double qx = px + last * beam.d.x, qy = py + last * beam.d.y;
    const double spare = 2.0 + std::ceil(std::max({last, std::fabs(px), std::fabs(py)}) * 0x1p-21);
    auto held = [](double v, int32_t n) { return static_cast<float>(std::clamp(v, -1.0, n + 1.0)); };
    beam.x0 = held(std::floor(std::min(px, qx) - spare), w);
    beam.x1 = held(std::ceil(std::max(px, qx) + spare), w);
    beam.y0 = held(std::floor(std::min(py, qy) - spare), h);
    beam.y1 = held(std::ceil(std::max(py, qy) + spare), h);
    // Not a number anywhere: no bound at all.
    if (!(std::isfinite(qx) && std::isfinite(qy) && std::isfinite(spare))) {
        beam.x0 = beam.y0 = -1.0f;
        beam.x1 = static_cast<float>(w + 1);
        beam.y1 = static_cast<float>(h + 1);
    }
}

// A beam's place along the vector and its turn from the vector's normal.
struct LightCastFanPlace {
    float t, theta;
};

bool LightCastStepsWithin(float p, float d, double lo, double hi, double& first, double& end) {
    if (std::fabs(d) > 1e-6f) {
        double a = (lo - 1.0 - p) / d, b = (hi + 1.0 - p) / d;
        if (a > b) std::swap(a, b);
        first = std::max(first, std::floor(a) - 1.0);
        end = std::min(end, std::ceil(b) + 2.0);
        return first < end;
    }
    return p >= lo - 1.0 && p < hi + 1.0;
}

VoRect LightCastBeamCells(const LightCastFanExtent& fan, double last, int32_t w, int32_t h) {
    const double x0 = fan.x0, y0 = fan.y0, x1 = fan.x1, y1 = fan.y1, reach = std::max(last, fan.reach);
    const VoRect whole(0, 0, w - 1, h - 1);
    if (!fan.any) return VoRect::kEmpty;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && reach < 1e9))
        return whole;
    const double spare = 2.0 + std::ceil(reach * 0x1p-21);
    if (x1 + spare < 0.0 || y1 + spare < 0.0 || x0 - spare > w || y0 - spare > h) return VoRect::kEmpty;
    VoRect cells(static_cast<int32_t>(std::max(-1.0, std::floor(x0 - spare))),
                 static_cast<int32_t>(std::max(-1.0, std::floor(y0 - spare))),
                 static_cast<int32_t>(std::min<double>(w, std::floor(x1 + spare))),
                 static_cast<int32_t>(std::min<double>(h, std::floor(y1 + spare))));
    cells.IntersectWith(whole);
    return cells;
}

void MakeFan(const VoFPoint2d& a, const VoFPoint2d& b, float length, float step, float spread, double steps,
             const VoImage& textureMask, int32_t width, int32_t height, FanBuffer<LightCastBeam>& beams,
             LightCastFanExtent& fan) {
    const int32_t textureWidth = textureMask.GetWidth();
    // One beam a step along the vector (a few more or fewer as the float steps add up), room for up
    // to a million made at once.
    ReserveKept(beams, static_cast<size_t>(std::min(static_cast<double>(length) / step + 2.0, 1048576.0)));
    const VoFPoint2d u((b.x - a.x) / length * step, (b.y - a.y) / length * step);
    const float turn = (spread * 0.005f * 2.0f * kPi / length) * step;
    // The places along the vector and the turns add up step by step, a chunk at a time on this
    // thread, with an abort check every 64 beams; the chunk's beams are then made from them on all
    // cores, a short pass that also gathers what they reach.
    constexpr size_t kChunk = 16384;
    FanBuffer<LightCastFanPlace> places;
    ReserveKept(places, kChunk);
    FanBuffer<LightCastBeam> made;
    ReserveKept(made, kChunk);
    made.resize(kChunk);
    FanBuffer<uint8_t> reaches;
    ReserveKept(reaches, kChunk);
    reaches.resize(kChunk);
    constexpr int32_t kBand = 256;
    std::array<LightCastFanExtent, kChunk / kBand> extents;
    float t = 0.0f, theta = -(spread * 0.005f * kPi);
    bool more = t < length;
    while (more) {
        places.clear();
        while (more && places.size() < kChunk) {
            if (places.size() % 64 == 0) CheckRenderAbort();
            places.push_back({t, theta});
            theta += turn;
            // Far along a vector far longer than its step a float step no longer moves on: the fan
            // ends.
            more = t + step > t;
            t += step;
            more = more && t < length;
        }
        const auto n = static_cast<int32_t>(places.size());
        ParallelBands(0, n, kBand, [&](int32_t i0, int32_t i1) {
            // Gathered here and stored once: the bands' extents lie side by side, and a store to one
            // at every beam would take the line from the cores that hold its neighbours.
            LightCastFanExtent extent;
            for (int32_t i = i0; i < i1; ++i) {
                const float at = places[static_cast<size_t>(i)].t;
                const float k = at / step;
                const VoFPoint2d p(a.x + k * u.x, a.y + k * u.y);
                VoFPoint2d d;
                u.Perpendicular(d, false);
                d.Rotate(places[static_cast<size_t>(i)].theta);
                const float dl = d.Length();
                if (dl > 0.0f) d = VoFPoint2d(d.x / dl, d.y / dl);
                const float f = at / length;
                const int32_t column = std::clamp(
                    static_cast<int32_t>((1.0f - f) * static_cast<float>(textureWidth)), 0, textureWidth - 1);
                double first = 0.0, end = steps;
                reaches[static_cast<size_t>(i)] = LightCastStepsWithin(p.y, d.y, 0, height, first, end) &&
                                                  LightCastStepsWithin(p.x, d.x, 0, width, first, end);
                if (!reaches[static_cast<size_t>(i)]) continue;
                PxAlphaByte texel;
                textureMask.GetPixelByte(&texel, column, 0);
                LightCastBeam& beam = made[static_cast<size_t>(i)];
                beam = {p, d, f, static_cast<float>(texel.value) / 255.0f, 0.0f, 0.0f, 0.0f, 0.0f};
                BoundBeam(beam, steps - 1.0, width, height);
                extent.Add(beam, steps - 1.0);
            }
            extents[static_cast<size_t>(i0 / kBand)] = extent;
        });
        for (int32_t i = 0; i < n; i += kBand)
            fan.Add(extents[static_cast<size_t>(i / kBand)]);
        // A fan made in one chunk whose every beam reaches the picture (the usual one) is the chunk's
        // buffer itself: no copy of it on this thread.
        if (beams.empty() && !more &&
            std::all_of(reaches.begin(), reaches.begin() + n, [](uint8_t reached) { return reached != 0; })) {
            made.resize(places.size());
            beams.swap(made);
            break;
        }
        for (size_t i = 0; i < places.size(); ++i)
            if (reaches[i]) beams.push_back(made[i]);
    }
}

}  // namespace cast_fan
