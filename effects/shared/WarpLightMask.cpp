#include "effects/shared/WarpLightMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/BilinearByteLanes.h"
#include "image/ops/VoTypedImageSampling.h"
#include "render/transform/VoPerspectivePoints.h"

namespace {

// The cancel poll of every column and the progress step of every 15th.
void PollColumns(int32_t x0, int32_t x1) {
    for (int32_t x = x0; x < x1; ++x) {
        CheckRenderAbort();
        if (x % kBandLines == 0) ProgressStep();
    }
}

// body(c0, c1) over bands of the columns [x0, x1] on all cores, each band polling its columns; the
// columns of 0..w-1 outside them are polled after, so every column is polled once whatever the span.
template <class Body>
void EachColumnBand(int32_t w, int32_t x0, int32_t x1, int32_t rows, Body&& body) {
    if (x0 <= x1) {
        const int32_t bandColumns = std::max(ParallelBandRows(x1 - x0 + 1, rows), 32);
        ParallelBands(x0, x1 + 1, bandColumns, [&](int32_t c0, int32_t c1) {
            PollColumns(c0, c1);
            body(c0, c1);
        });
        PollColumns(0, x0);
        PollColumns(x1 + 1, w);
    } else {
        PollColumns(0, w);
    }
}

// body(y0, y1) over bands of the rows [top, bottom] on all cores, each band first polling its share of the
// columns [x0, x1] (the shares in order, one column each); the columns of 0..w-1 outside them are polled
// after, so every column is polled once whatever the span.
template <class Body>
void EachRowBand(int32_t w, int32_t x0, int32_t x1, int32_t top, int32_t bottom, Body&& body) {
    if (x0 > x1 || top > bottom) {
        PollColumns(0, w);
        return;
    }
    const int64_t columns = int64_t(x1) - x0 + 1, rows = int64_t(bottom) - top + 1;
    const auto share = [&](int32_t y) { return static_cast<int32_t>(x0 + (y - top) * columns / rows); };
    ParallelRows(top, bottom + 1, static_cast<int32_t>(columns), [&](int32_t y0, int32_t y1) {
        PollColumns(share(y0), share(y1));
        body(y0, y1);
    });
    PollColumns(0, x0);
    PollColumns(x1 + 1, w);
}

struct Point {
    double x, y;
};

bool Through(const VoMatrix3& m, Point& p) {
    const double d = m.m[6] * p.x + m.m[7] * p.y + m.m[8];
    if (d == 0.0) return false;
    const double x = (m.m[0] * p.x + m.m[1] * p.y + m.m[2]) / d;
    p.y = (m.m[3] * p.x + m.m[4] * p.y + m.m[5]) / d;
    p.x = x;
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The polygon cut to the side of the line where side(p) >= 0 (side affine in p).
template <class Side>
std::vector<Point> Clip(const std::vector<Point>& polygon, Side side) {
    std::vector<Point> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double sa = side(a), sb = side(b);
        if (sa >= 0.0) out.push_back(a);
        if ((sa >= 0.0) != (sb >= 0.0)) {
            const double t = sa / (sa - sb);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return out;
}

// The output pixels (x, y) of the w x h picture, at rectangle point q = (x - ax, y - ay), whose mapped
// point m(q) can fall within the rectangle reach: the whole picture when the mapping has a pole over it
// (or anything is not finite), an empty rectangle when no pixel can. Two pixels of slack on both sides
// cover the rounding of the per-pixel mapping.
VoRect ReachingPixels(const VoMatrix3& m, const VoRect& reach, int32_t ax, int32_t ay, int32_t w, int32_t h) {
    const VoRect whole(0, 0, w - 1, h - 1);
    const double qx0 = -double(ax), qy0 = -double(ay), qx1 = qx0 + (w - 1), qy1 = qy0 + (h - 1);
    const Point corners[4] = {{qx0, qy0}, {qx1, qy0}, {qx1, qy1}, {qx0, qy1}};
    double lo = HUGE_VAL, hi = -HUGE_VAL, scale = std::fabs(m.m[8]);
    for (const Point& c : corners) {
        const double d = m.m[6] * c.x + m.m[7] * c.y + m.m[8];
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        scale = std::max(scale, std::fabs(m.m[6] * c.x) + std::fabs(m.m[7] * c.y));
    }
    // The denominator is affine, so its sign over the picture is that at the corners.
    if (!(lo > 1e-9 * scale || hi < -1e-9 * scale)) return whole;
    std::vector<Point> polygon;
    for (Point c : corners) {
        if (!Through(m, c)) return whole;
        polygon.push_back(c);
    }
    const double l = reach.left - 2.0, t = reach.top - 2.0, r = reach.right + 2.0, b = reach.bottom + 2.0;
    polygon = Clip(polygon, [l](const Point& p) { return p.x - l; });
    polygon = Clip(polygon, [r](const Point& p) { return r - p.x; });
    polygon = Clip(polygon, [t](const Point& p) { return p.y - t; });
    polygon = Clip(polygon, [b](const Point& p) { return b - p.y; });
    if (polygon.empty()) return VoRect(0, 0, -1, -1);
    if (m.Determinant() == 0.0) return whole;
    const VoMatrix3 back = m.Inverse();
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (Point p : polygon) {
        if (!Through(back, p)) return whole;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const auto pixel = [](double v, double offset, int32_t top) {
        return static_cast<int32_t>(std::clamp(v + offset, -1.0, static_cast<double>(top) + 1.0));
    };
    VoRect pixels(pixel(std::floor(x0) - 2.0, ax, w - 1), pixel(std::floor(y0) - 2.0, ay, h - 1),
                  pixel(std::ceil(x1) + 2.0, ax, w - 1), pixel(std::ceil(y1) + 2.0, ay, h - 1));
    pixels.IntersectWith(whole);
    return pixels;
}

// What one row of the warp needs besides its own place: the mapping (none for the identity), the plain
// source part and where the sample lands on it (the mapped point plus base, less the part's origin).
struct WarpRow {
    const VoMatrix3* m;
    const uint8_t* pixels;
    int64_t rowBytes;
    int32_t sw, sh;
    float baseX, baseY, fx, fy;
};

#if VO_BYTE_LANES
// The row's pixels [x, end] at rectangle point (x - left, qy), eight at a time, into row: the steps of the
// plain loop in lanes (VoMatrix3::Project's among them). Returns the first pixel left.
__attribute__((target("avx2"))) int32_t WarpRowByEight(const WarpRow& r, float qy, int32_t left, int32_t x,
                                                       int32_t end, uint8_t* row) {
    using namespace byte_lanes;
    const I8 steps = {0, 1, 2, 3, 4, 5, 6, 7};
    const D4 none = {};
    for (; x + 8 <= end + 1; x += 8) {
        F8 px = __builtin_convertvector((x - left) + steps, F8), py = F8{} + qy;
        if (r.m) {
            const double* c = r.m->m;
            const double dy = qy;
            F4 mx[2], my[2];
            const F4 halves[2] = {__builtin_shufflevector(px, px, 0, 1, 2, 3),
                                  __builtin_shufflevector(px, px, 4, 5, 6, 7)};
            for (int half = 0; half < 2; ++half) {
                const D4 dx = __builtin_convertvector(halves[half], D4);
                const D4 w = c[6] * dx + c[7] * dy + c[8];
                const D4 q = w == none ? none + 1.0 : 1.0 / w;
                mx[half] = __builtin_convertvector((c[0] * dx + c[1] * dy + c[2]) * q, F4);
                my[half] = __builtin_convertvector((c[3] * dx + c[4] * dy + c[5]) * q, F4);
            }
            px = Join(mx[0], mx[1]);
            py = Join(my[0], my[1]);
        }
        const I8 v = AlphaByteBilinear8(r.pixels, r.rowBytes, r.sw, r.sh, (r.baseX + px) - r.fx,
                                        (r.baseY + py) - r.fy);
        for (int i = 0; i < 8; ++i)
            row[x + i] = static_cast<uint8_t>(v[i]);
    }
    return x;
}
#endif

}  // namespace

VoRect WarpLightMaskInto(VoImage& outImage, const VoImage& source, const VoPoint& origin,
                         const VoPerspectivePoints& corners, const VoRect& area, int32_t w, int32_t h,
                         VoMaskWarp sense) {
    auto& out = dynamic_cast<VoTypedImageAlphaByte&>(outImage);
    const VoRect none(0, 0, -1, -1);
    if (area.left > area.right || area.top > area.bottom) return none;

    VoPerspectivePoints points(corners);
    const bool identity = points == VoPerspectivePoints();
    points.ComputeMapping(area.right - area.left, area.bottom - area.top);
    // Corners that collapse the area (a singular matrix) have no mapping either.
    if (!identity && (!points.IsRenderable() || points.GetMatrix().Determinant() == 0.0)) return none;
    // The points' matrix takes the corners' quadrilateral back into the rectangle; its inverse is the
    // mapping itself.
    const VoMatrix3 m = identity                            ? VoMatrix3()
                        : sense == VoMaskWarp::kIntoCorners ? points.GetMatrix()
                                                            : points.GetMatrix().Inverse();

    const int32_t sw = source.GetWidth(), sh = source.GetHeight();
    auto* typed = dynamic_cast<const VoTypedImageAlphaByte*>(&source);
    if (identity && typed && w % 2 == 0 && h % 2 == 0) {
        // The light stays where it was drawn: a plain copy of whole pixels.
        const int32_t dx = w / 2 - origin.x, dy = h / 2 - origin.y;
        VoRect copied(std::max(-dx, 0), std::max(-dy, 0), std::min(sw - dx, w) - 1, std::min(sh - dy, h) - 1);
        if (copied.IsEmpty()) copied = none;
        EachColumnBand(
            w, copied.left, copied.right, copied.bottom - copied.top + 1, [&](int32_t c0, int32_t c1) {
                for (int32_t y = copied.top; y <= copied.bottom; ++y)
                    std::memcpy(out.Row(y) + c0, typed->Row(y + dy) + c0 + dx, static_cast<size_t>(c1 - c0));
            });
        return copied;
    }

    const float baseX = static_cast<float>(area.left + 0.5 * w);
    const float baseY = static_cast<float>(area.top + 0.5 * h);
    // The mapped points whose sample can be other than 0: within the source's part, less the base.
    const VoRect reach(origin.x - static_cast<int32_t>(std::floor(baseX)) - 1,
                       origin.y - static_cast<int32_t>(std::floor(baseY)) - 1,
                       origin.x + sw - static_cast<int32_t>(std::floor(baseX)) + 1,
                       origin.y + sh - static_cast<int32_t>(std::floor(baseY)) + 1);
    const VoRect pixels = ReachingPixels(m, reach, area.left, area.top, w, h);
    // Whole pixels of the full mask: the sample's place less the part's origin is exact wherever it
    // can land on the part.
    const float fx = static_cast<float>(origin.x), fy = static_cast<float>(origin.y);
    const auto* plain = typed && typeid(*typed) == typeid(VoTypedImageAlphaByte) ? typed : nullptr;
    const uint8_t* plainPixels = plain ? plain->GetPixelBuffer() : nullptr;
    const int64_t plainRowBytes = plain ? plain->GetRowBytes() : 0;
    const int32_t x0 = pixels.IsEmpty() ? 0 : pixels.left, x1 = pixels.IsEmpty() ? -1 : pixels.right;
    // Along a row the mapped point runs on a line; where the mapping has no pole over the row, the pixels
    // whose sample can land on the plain part (grown by two pixels for the rounding) are one run, and the
    // rest stay 0.
    const double partX0 = fx - 2.0, partY0 = fy - 2.0, partX1 = fx + sw + 2.0, partY1 = fy + sh + 2.0;
    const auto run = [&](int32_t y, int32_t& from, int32_t& to) {
        if (identity || !plain) return;
        const double qy = double(y) - area.top, ax = double(area.left);
        const double* c = m.m;
        // Each side of the part as a * qx + b >= 0, qx = x - area.left.
        const double dA = c[6], dB = c[7] * qy + c[8];
        const double d0 = dA * (from - ax) + dB, d1 = dA * (to - ax) + dB;
        if (!(d0 > 0.0 && d1 > 0.0) && !(d0 < 0.0 && d1 < 0.0)) return;
        const double sign = d0 > 0.0 ? 1.0 : -1.0;
        double lo = double(from), hi = double(to);
        const auto keep = [&](double a, double b) {
            // With the denominator's sign taken in, a * qx + b >= 0 over the run.
            a *= sign;
            b *= sign;
            if (a == 0.0) {
                if (!(b >= 0.0)) hi = lo - 1.0;
                return;
            }
            const double edge = ax - b / a;
            if (a > 0.0)
                lo = std::max(lo, std::floor(edge) - 1.0);
            else
                hi = std::min(hi, std::ceil(edge) + 1.0);
        };
        const double nxA = c[0], nxB = c[1] * qy + c[2], nyA = c[3], nyB = c[4] * qy + c[5];
        keep(nxA - (partX0 - baseX) * dA, nxB - (partX0 - baseX) * dB);
        keep((partX1 - baseX) * dA - nxA, (partX1 - baseX) * dB - nxB);
        keep(nyA - (partY0 - baseY) * dA, nyB - (partY0 - baseY) * dB);
        keep((partY1 - baseY) * dA - nyA, (partY1 - baseY) * dB - nyB);
        if (!(lo <= hi)) {
            to = from - 1;
            return;
        }
        from = static_cast<int32_t>(std::max<double>(lo, from));
        to = static_cast<int32_t>(std::min<double>(hi, to));
    };
    const WarpRow rowWork{identity ? nullptr : &m, plainPixels, plainRowBytes, sw, sh, baseX, baseY, fx, fy};
#if VO_BYTE_LANES
    const bool lanes = byte_lanes::HasAvx2();
#endif
    EachRowBand(w, x0, x1, pixels.top, pixels.bottom, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            uint8_t* row = out.Row(y);
            int32_t from = x0, to = x1;
            run(y, from, to);
            int32_t x = from;
#if VO_BYTE_LANES
            if (plain && lanes)
                x = WarpRowByEight(rowWork, static_cast<float>(y - area.top), area.left, x, to, row);
#endif
            for (; x <= to; ++x) {
                VoFPoint2d q(static_cast<float>(x - area.left), static_cast<float>(y - area.top));
                if (!identity) m.Project(q.x, q.y);
                PxAlphaByte v;
                const float sx = (baseX + q.x) - fx, sy = (baseY + q.y) - fy;
                // The plain kind's own sampler, inline.
                if (plain)
                    v.value = vo_sampling::AlphaByteBilinear(plainPixels, plainRowBytes, sw, sh, sx, sy);
                else
                    source.SampleBilinearByte(&v, sx, sy);
                row[x] = v.value;
            }
        }
    });
    return pixels.IsEmpty() ? none : pixels;
}

void WarpLightMask(VoSmartPtr<VoImage>& mask, const VoPerspectivePoints& corners, const VoRect& area,
                   int32_t w, int32_t h, VoMaskWarp sense) {
    VoSmartPtr<VoImage> source = mask;
    auto* out = new VoTypedImageAlphaByte(std::max(w, 1), std::max(h, 1));
    mask = VoSmartPtr<VoImage>(out);
    out->Clear();
    if (source) WarpLightMaskInto(*out, *source, VoPoint(0, 0), corners, area, w, h, sense);
}
