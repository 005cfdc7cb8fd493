#include "render/flare/FlareGlow.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/VoFPoint2d.h"
#include "core/numeric/VoTruncate.h"
#include "render/flare/FlareRamp.h"

namespace {

// Columns x0 .. x1 - 1 and rows y0 .. y1 - 1 of a box around the centre, as inclusive pixels of the
// picture (empty when the box lies off it).
VoRect WorkingBox(double x0, double x1, double y0, double y1, int32_t w, int32_t h) {
    const int32_t l = std::max(0, TruncToInt32(x0)), t = std::max(0, TruncToInt32(y0));
    const int32_t r = std::min(w, TruncToInt32(x1)), b = std::min(h, TruncToInt32(y1));
    return VoRect(l, t, r - 1, b - 1);
}

float DistanceTo(float cx, float cy, int32_t x, int32_t y) {
    return VoFPoint2d(cx, cy).Distance(VoFPoint2d(static_cast<float>(x), static_cast<float>(y)));
}

// Runs body(x, y) over the box, rows in bands on all cores, with an abort check per row; each pixel
// depends on nothing but its own position.
template <class Body>
void ForBoxRows(const VoRect& box, Body&& body) {
    if (box.IsEmpty()) return;
    ParallelBands(box.top, box.bottom + 1, kFlareRowBand, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            for (int32_t x = box.left; x <= box.right; ++x)
                body(x, y);
        }
    });
}

}  // namespace

float FlareGlowValue(float d, float inner, float span) {
    if (d < inner) return 1.0f;
    float f = (d - inner) / span;
    // A hard edge (span 0) gives no coverage from inner outwards.
    if (!(f < 1.0f)) f = 1.0f;
    if (f < 0.0f) f = 0.0f;
    return 1.0f - FlareSmoothstep(f);
}

uint8_t FlareRingCoverage(float d, float inner, float outer, float opacity) {
    const float c = (inner <= d && d <= outer) ? 1.0f : 0.0f;
    return TruncToByte(c * opacity * 255.0f);
}

uint8_t FlareRingColourIndex(float d, float inner, float outer, float size) {
    float g = 1.0f;
    if (!(d > outer)) {
        g = FlareSmoothstep((d - inner) / size);
        // An undefined value (size 0) counts as the outer edge.
        g = g == g ? Limit01(g) : 1.0f;
    }
    return TruncToByte(g * 255.0f);
}

void DrawFlareGlow(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t size, float feather, bool maskInside) {
    FlareRampColours ramp;
    BuildFlareRampColours(colours, ramp);
    const int32_t w = canvas.width, h = canvas.height;
    const float cx = (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
    const float cy = (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f;
    const float fsize = static_cast<float>(size);
    const float inner = fsize * (1.0f - feather);
    const float outer = fsize * feather + inner;
    const float span = outer - inner;
    const VoRect box = WorkingBox(cx - fsize, cx + fsize, cy - fsize, cy + fsize, w, h);
    // Without a blur each pixel's coverage is its own: it is worked out as the pixel is laid.
    CompositeFlareRampBy(
        canvas, mask, maskInside, box, ramp,
        [&](int32_t x, int32_t y) {
            return uint32_t(TruncToByte(FlareGlowValue(DistanceTo(cx, cy, x, y), inner, span) * 255.0f));
        },
        [&](int32_t x, int32_t y) {
            const float k = 256.0f * DistanceTo(cx, cy, x, y) / fsize;
            return k < 255.0f ? TruncToInt32(k) : 255;
        });
}

void DrawFlareRing(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t radius, float size, float softness,
                   float opacity, bool maskInside) {
    FlareRampColours ramp;
    BuildFlareRampColours(colours, ramp);
    const int32_t w = canvas.width, h = canvas.height;
    const float cx = (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
    const float cy = (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f;
    const float outer = static_cast<float>(radius) + size;
    const float pad = softness * 2.0f;
    const float inner = outer - size;
    const float reach = static_cast<float>(radius) + size + pad + 4.0f;
    const VoRect box = WorkingBox(cx - reach, cx + reach, cy - reach, cy + reach, w, h);
    const float blur = softness * 0.5f + 2.0f;
    // Past the picture the band matters only as far as the blur carries it in.
    const int32_t carry = FlareBlurReach(blur);
    VoRect window(box.left - carry, box.top - carry, box.right + carry, box.bottom + carry);
    window.IntersectWith(canvas.Needed(carry + 1));
    VoRect drawn = box;
    drawn.IntersectWith(window);
    FlareWork coverage(window), index(window);
    ForBoxRows(drawn, [&](int32_t x, int32_t y) {
        const float d = DistanceTo(cx, cy, x, y);
        coverage.At(x, y) = FlareRingCoverage(d, inner, outer, opacity);
        index.At(x, y) = FlareRingColourIndex(d, inner, outer, size);
    });
    coverage.written = index.written = drawn;
    BlurFlareWork(coverage, blur);
    BlurFlareWork(index, blur);
    CompositeFlareRamp(canvas, mask, maskInside, coverage, box, ramp,
                       [&](int32_t x, int32_t y) { return static_cast<int32_t>(index.At(x, y)); });
}
