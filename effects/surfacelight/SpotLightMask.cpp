#include "effects/surfacelight/SpotLightMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "image/core/VoTypedImage.h"

namespace {

constexpr float kOuterAngle = 0.15f;
constexpr float kCoreScale = 0.009f;

// A turn about a fixed axis with its sine and cosine taken once; the same operations, in the same order,
// as VoFVector3d::RotatedAbout.
struct Turn {
    VoFVector3d k;
    float c = 1;
    float s = 0;
    Turn(VoFVector3d axis, float angle) : k(axis), c(std::cos(angle)), s(std::sin(angle)) { k.Normalize(); }
    VoFVector3d Apply(const VoFVector3d& v) const {
        VoFVector3d p, d, kv, a, b, r;
        k.Scale(p, k.Dot(v));
        v.Subtract(d, p);
        k.Cross(kv, v);
        d.Scale(a, c);
        kv.Scale(b, s);
        p.Add(r, a);
        r.Add(r, b);
        return r;
    }
};

// The light's frame, in which the axis points along +z: where a ray meets the texture.
struct TextureFrame {
    Turn first;
    Turn second;
    float halfAngle;

    static Turn SecondTurn(const VoFVector3d& axis, const Turn& first) {
        VoFVector3d b = first.Apply(axis);
        return Turn(VoFVector3d(1, 0, 0), std::atan2(b.y, b.z));
    }
    TextureFrame(const VoFVector3d& axis, float cosOuter)
        : first(VoFVector3d(0, 1, 0), std::atan2(-axis.x, axis.z)),
          second(SecondTurn(axis, first)),
          halfAngle(std::acos(cosOuter)) {}

    // The texture's bilinear value along the ray, or -1 where the ray misses the texture.
    int32_t Sample(const VoImage& texture, const VoFVector3d& ray) const {
        VoFVector3d q = second.Apply(first.Apply(ray));
        float ax = std::atan2(q.x, q.z), ay = std::atan2(q.y, q.z);
        const float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
        float X = tw * (halfAngle + ax) / (2.0f * halfAngle);
        float Y = th * (halfAngle + ay) / (2.0f * halfAngle);
        if (!(X >= 0.0f && X < tw && Y >= 0.0f && Y < th)) return -1;
        PxAlphaByte b;
        texture.SampleBilinearByte(&b, X, Y);
        return b.value;
    }
};

}  // namespace

VoSpotLightCone MakeSpotLightCone(const VoSpotLightShape& shape) {
    const double ddx = shape.end.x - shape.start.x, ddy = shape.end.y - shape.start.y;
    const double length = std::sqrt(ddx * ddx + ddy * ddy);
    const float mx = static_cast<float>(shape.start.x + ddx * 0.5);
    const float my = static_cast<float>(shape.start.y + ddy * 0.5);
    const float ux = static_cast<float>(ddx / length), uy = static_cast<float>(ddy / length);
    const float nx = -uy, ny = ux;
    const float height = static_cast<float>(4.0 * length);
    const float width = static_cast<float>(shape.width);

    VoSpotLightCone cone;
    float ax, ay;
    if (shape.style == 701) {
        float t = width * 0.0025f;
        if (t > 1.0f) t = 1.0f;
        float theta = t * std::numbers::pi_v<float> * 0.5f;
        if (theta < 0.0f) theta = 0.0f;
        if (theta > 1.4f) theta = 1.4f;
        VoFVector3d r = VoFVector3d(0, 0, -height).RotatedAbout(VoFVector3d(ux, -uy, 0), -theta);
        cone.light = {mx - r.x, my + r.y, r.z};
        ax = mx;
        ay = my;
    } else {
        cone.light = {mx - 4.0f * width * nx, my - 4.0f * width * ny, -height};
        ax = mx;
        ay = my + 1.0f;
    }
    cone.axis = {ax - cone.light.x, ay - cone.light.y, cone.light.z};
    cone.axis.Normalize();
    const float core = shape.radius * kCoreScale * kOuterAngle;
    cone.cosCore = std::cos(core);
    cone.cosOuter = std::cos(kOuterAngle);
    cone.amplitude = shape.opacity * 2.0f;
    return cone;
}

namespace {

// What both draws share: the cone, the texture's frame and the value at a picture point.
struct SpotDraw {
    explicit SpotDraw(const VoSpotLightShape& shape)
        : cone(MakeSpotLightCone(shape)),
          frame(cone.axis, cone.cosOuter),
          texture(shape.texture),
          span(static_cast<double>(cone.cosCore) - cone.cosOuter) {}

    uint8_t ValueAt(int32_t x, int32_t y) const {
        VoFVector3d r(static_cast<float>(x) - cone.light.x, static_cast<float>(y) - cone.light.y,
                      cone.light.z);
        r.Normalize();
        const float g = r.Dot(cone.axis);
        double f;
        if (g < cone.cosOuter)
            f = 0.0;
        else if (g >= cone.cosCore)
            f = 1.0;
        else {
            const double q = (static_cast<double>(g) - cone.cosOuter) / span;
            f = q * q;
        }
        if (f > 0.0 && texture) {
            const int32_t t = frame.Sample(*texture, r);
            if (t >= 0) f *= t / 255.0;
        }
        return static_cast<uint8_t>(std::clamp(TruncToInt32(f * cone.amplitude * 255.0), 0, 255));
    }

    const VoSpotLightCone cone;
    const TextureFrame frame;
    const VoImage* texture;
    const double span;
};

}  // namespace

uint8_t SpotLightValueAt(const VoSpotLightShape& shape, int32_t x, int32_t y) {
    return SpotDraw(shape).ValueAt(x, y);
}

namespace {

// Where each row can be lit: outside columns [first, last] of a row the cone gives 0 for sure, so only
// the points between are worked out.
class LitColumns {
public:
    // For the rows [y0, y1) of points whose columns lie in [x0, x1).
    LitColumns(const VoSpotLightCone& cone, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
        : y0_(y0), spans_(static_cast<size_t>(std::max(y1 - y0, 0))) {
        const double lx = cone.light.x, ly = cone.light.y, lz = cone.light.z;
        const double ax = cone.axis.x, ay = cone.axis.y, az = cone.axis.z;
        // A value is lit only where its single-precision cosine g reaches cosOuter. That g is off the
        // exact cosine by a few steps of the ray's largest coordinate over its length (at least |lz|),
        // so the exact edge is taken a margin further out.
        const double reach = std::max({std::fabs(lx), std::fabs(ly), std::fabs(double(x0)),
                                       std::fabs(double(x1)), std::fabs(double(y0)), std::fabs(double(y1))});
        const double c = cone.cosOuter - (1e-5 + 1e-6 * reach / std::fabs(lz));
        // The row's edge: (u ax + d)^2 >= c^2 (u^2 + e) with u ax + d >= 0, u = x - lx. Only a cone that
        // meets each row in a bounded piece (its rim steeper than the row) is cut; else rows are whole.
        const double qa = ax * ax - c * c;
        const bool bounded = std::isfinite(c) && c > 0.5 && qa < -1e-9 && std::isfinite(lx) &&
                             std::isfinite(ly) && std::isfinite(ax) && std::isfinite(ay) && std::isfinite(az);
        for (int32_t y = y0; y < y1; ++y) {
            Span& span = spans_[static_cast<size_t>(y - y0)];
            span = {x0, x1 - 1};
            if (!bounded) continue;
            const double v = y - ly;
            const double d = v * ay + lz * az, e = v * v + lz * lz;
            const double qb = 2.0 * ax * d, qc = d * d - c * c * e;
            const double disc = qb * qb - 4.0 * qa * qc;
            if (!(disc >= 0.0)) {
                span = {x1, x1 - 1};
                continue;
            }
            const double root = std::sqrt(disc);
            const double u1 = (-qb + root) / (2.0 * qa), u2 = (-qb - root) / (2.0 * qa);
            const double lo = std::min(u1, u2), hi = std::max(u1, u2);
            // Between the roots both nappes meet the row only through the light, which is off the plane:
            // the middle tells which one this is.
            if ((lo + hi) * 0.5 * ax + d < 0.0) {
                span = {x1, x1 - 1};
                continue;
            }
            const double first = std::floor(lx + lo) - 2.0, last = std::ceil(lx + hi) + 2.0;
            span.first = first > x0 ? static_cast<int32_t>(std::min<double>(first, x1)) : x0;
            span.last = last < x1 - 1 ? static_cast<int32_t>(std::max<double>(last, x0 - 1)) : x1 - 1;
        }
    }

    int32_t First(int32_t y) const { return spans_[static_cast<size_t>(y - y0_)].first; }
    int32_t Last(int32_t y) const { return spans_[static_cast<size_t>(y - y0_)].last; }
    // The rectangle of every row's columns (left > right when none has any).
    VoRect Reach() const {
        VoRect r(1, 1, 0, 0);
        for (size_t i = 0; i < spans_.size(); ++i) {
            const Span& s = spans_[i];
            if (s.first > s.last) continue;
            const int32_t y = y0_ + static_cast<int32_t>(i);
            if (r.left > r.right) {
                r = VoRect(s.first, y, s.last, y);
                continue;
            }
            r.left = std::min(r.left, s.first);
            r.right = std::max(r.right, s.last);
            r.bottom = y;
        }
        return r;
    }

private:
    struct Span {
        int32_t first, last;
    };
    int32_t y0_;
    std::vector<Span> spans_;
};

// The columns [x0, x1) and rows [y0, y1) of picture points the 2w x 2h mask holds.
struct SpotSpan {
    SpotSpan(int32_t w, int32_t h) : x0(TruncToInt32(-w * 0.5)), y0(TruncToInt32(-h * 0.5)) {
        const double xEnd = 1.5 * w, yEnd = 1.5 * h;
        x1 = x0;
        y1 = y0;
        while (x1 < xEnd)
            ++x1;
        while (y1 < yEnd)
            ++y1;
    }
    int32_t BandColumns() const { return std::max(ParallelBandRows(x1 - x0, y1 - y0), 32); }
    int32_t x0, y0, x1, y1;
};

// The polls and progress steps of a band of columns.
void StepColumns(int32_t c0, int32_t c1) {
    for (int32_t x = c0; x < c1; ++x) {
        CheckRenderAbort();
        if (x % kBandLines == 0) ProgressStep();
    }
}

}  // namespace

VoRect DrawSpotLight(VoImage& maskImage, const VoSpotLightShape& shape, int32_t w, int32_t h,
                     bool pollEveryPixel) {
    auto& mask = dynamic_cast<VoTypedImageAlphaByte&>(maskImage);
    const SpotDraw spot(shape);
    const SpotSpan all(w, h);
    const double halfW = 0.5 * w, halfH = 0.5 * h;

    const int32_t columns = all.x1 - all.x0;
    const int32_t bandColumns = all.BandColumns();
    const int32_t bands = columns > 0 ? (columns + bandColumns - 1) / bandColumns : 0;
    std::vector<VoRect> bandBounds(static_cast<size_t>(bands), VoRect(65535, 65535, 0, 0));
    const LitColumns lit(spot.cone, all.x0, all.x1, all.y0, all.y1);

    // The mask comes cleared: only the points that can be lit are written.
    ParallelBands(all.x0, all.x1, bandColumns, [&](int32_t c0, int32_t c1) {
        StepColumns(c0, c1);
        VoRect& b = bandBounds[static_cast<size_t>((c0 - all.x0) / bandColumns)];
        for (int32_t y = all.y0; y < all.y1; ++y) {
            const int32_t my = TruncToInt32(y + halfH);
            uint8_t* row = my >= 0 && my < mask.GetHeight() ? mask.Row(my) : nullptr;
            const int32_t from = std::max(c0, lit.First(y)), to = std::min(c1, lit.Last(y) + 1);
            for (int32_t x = from; x < to; ++x) {
                if (pollEveryPixel) CheckRenderAbort();
                const uint8_t v = spot.ValueAt(x, y);
                const int32_t mx = TruncToInt32(x + halfW);
                if (row && mx >= 0 && mx < mask.GetWidth()) row[mx] = v;
                if (v != 0) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
            }
        }
    });

    VoRect bounds(65535, 65535, 0, 0);
    for (const VoRect& b : bandBounds) {
        bounds.left = std::min(bounds.left, b.left);
        bounds.top = std::min(bounds.top, b.top);
        bounds.right = std::max(bounds.right, b.right);
        bounds.bottom = std::max(bounds.bottom, b.bottom);
    }
    return bounds;
}

VoRect DrawSpotLightOnPicture(VoImage& maskImage, const VoSpotLightShape& shape, int32_t w, int32_t h,
                              bool pollEveryPixel) {
    auto& mask = dynamic_cast<VoTypedImageAlphaByte&>(maskImage);
    const SpotDraw spot(shape);
    const SpotSpan all(w, h);
    const int32_t rows = std::min(h, mask.GetHeight()), columns = std::min(w, mask.GetWidth());
    const LitColumns lit(spot.cone, 0, columns, 0, rows);
    // The polls and steps are those of the whole span's columns. The rows run in bands, so that no two
    // threads write one cache line, each band taking the columns of its share of the rows.
    if (rows <= 0 || columns <= 0) {
        StepColumns(all.x0, all.x1);
        return lit.Reach();
    }
    const int64_t span = int64_t(all.x1) - all.x0;
    ParallelRows(0, rows, columns, [&](int32_t y0, int32_t y1) {
        StepColumns(static_cast<int32_t>(all.x0 + span * y0 / rows),
                    static_cast<int32_t>(all.x0 + span * y1 / rows));
        for (int32_t y = y0; y < y1; ++y) {
            uint8_t* row = mask.Row(y);
            const int32_t litFrom = std::clamp(lit.First(y), 0, columns),
                          litTo = std::clamp(lit.Last(y) + 1, litFrom, columns);
            std::fill(row, row + litFrom, uint8_t{0});
            for (int32_t x = litFrom; x < litTo; ++x) {
                if (pollEveryPixel) CheckRenderAbort();
                row[x] = spot.ValueAt(x, y);
            }
            std::fill(row + litTo, row + columns, uint8_t{0});
        }
    });
    return lit.Reach();
}
