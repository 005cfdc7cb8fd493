// The radial light caster's fall-off from an ellipse's inner ellipse to its outline.
#pragma once

#include <algorithm>
#include <cmath>

#include "render/placements/VoEllipse2d.h"

// u = (d - inner) / (1 - inner), held at 0 inside the inner ellipse, and 1 from the outline on (also
// where it is not a number: an inner of 1 on the outline).
inline float FalloffU(double distance, double inner) {
    double t = (distance - inner) / (1.0 - inner);
    if (t < 0.0) t = 0.0;
    if (!(t < 1.0)) return 1.0f;
    return static_cast<float>(t);
}

// The smoothstep weight of the rays: 1 inside the inner ellipse, 0 on the outline.
inline float RayWeight(float u) {
    const float f = 1.0f - u;
    return f * f * (3.0f - 2.0f * f);
}

// The ellipse as the render reads it, its geometry up to date: values that are not finite count as
// the members' defaults (centre 0, radii 1, rotation and inner 0), negative radii as 0. The stored one
// is kept.
inline void RenderableEllipse(const VoEllipse2d& stored, VoEllipse2d& out) {
    const VoDPoint2d c = stored.Center.Get(), r = stored.Radii.Get();
    const VoDPoint2d c0 = stored.Center.GetDefault(), r0 = stored.Radii.GetDefault();
    auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    out.Center.Set(VoDPoint2d(finite(c.x, c0.x), finite(c.y, c0.y)));
    out.Radii.Set(VoDPoint2d(std::max(0.0, finite(r.x, r0.x)), std::max(0.0, finite(r.y, r0.y))));
    out.Rotation.Set(finite(stored.Rotation.Get(), stored.Rotation.GetDefault()));
    out.Inner.Set(finite(stored.Inner.Get(), stored.Inner.GetDefault()));
    out.UpdateGeometry();
}
