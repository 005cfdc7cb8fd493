/*
 * Turns colour stops into an evenly spaced table. Each stop's position is scaled to a table index,
 * and the entries between two neighbours are blended pair by pair in list order, so an entry
 * shared by two pairs keeps the later pair's colour.
 */
#include "render/color/VoColorPosList.h"

#include <algorithm>

namespace {

// position x (n - 1) / last truncated toward zero, held inside 0 .. n - 1 (also for NaN).
size_t RampIndex(float pos, float last, unsigned n) {
    const double v = static_cast<double>(n - 1) * static_cast<double>(pos) / static_cast<double>(last);
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<size_t>(v);
}

}  // namespace

void VoColorPosList::BuildRamp(unsigned n, float sharpness) {
    if (empty() || n == 0) return;
    const float last = back().GetPos();
    Ramp.resize(n, PxRgba64());
    if (size() < 2) return;
    if (!(last > 0.0f)) {
        std::fill(Ramp.begin(), Ramp.end(), back().GetColor());
        return;
    }
    // Sharpness 0.5 gives 3.5: a quarter of the way along, t = (0.25 - 0.5) x 3.5 + 0.5 = -0.375,
    // clamped to 0, which squeezes the change into the middle.
    const float steep = (1.0f - sharpness) * 5.0f + 1.0f;
    for (size_t k = 1; k < size(); ++k) {
        const size_t a = RampIndex((*this)[k - 1].GetPos(), last, n);
        const size_t b = RampIndex((*this)[k].GetPos(), last, n);
        const PxRgba64 from = (*this)[k - 1].GetColor();
        const PxRgba64 to = (*this)[k].GetColor();
        // Two stops on one entry would give a span of 0 and a division 0 / 0.
        const double span = b > a ? static_cast<double>(b - a) : 1.0;
        for (size_t i = a; i <= b; ++i) {
            // In double, so that the ends of a steep transition land exactly on 0 and 1.
            double t = (static_cast<double>(i - a) / span - 0.5) * steep + 0.5;
            t = std::clamp(t, 0.0, 1.0);
            PxRgba64 c = from;
            c.Lerp(to, static_cast<float>(t));
            Ramp[i] = c;
        }
    }
}

void ColorPosVectorPushBack(std::vector<VoColorPos>& stops, const VoColorPos& stop) {
    stops.push_back(stop);
}
