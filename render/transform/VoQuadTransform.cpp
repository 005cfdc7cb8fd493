/*
 * Keeps a bilinear mapping from a source rectangle onto four corners and prepares the terms of its
 * inverse. MapPoint reads only the corners and the source size, whereas the unmapping inlined in
 * the header depends on what Update last computed. After a corner changes, Update must run before
 * unmapping or asking IsRenderable.
 */
#include "render/transform/VoQuadTransform.h"

#include <cmath>

#include "core/numeric/VoTruncate.h"

namespace {

VoDPoint2d TruncatedCorner(const VoDPoint2d& p) {
    return VoDPoint2d(TruncToInt32(p.x), TruncToInt32(p.y));
}

// p in the frame where q0 is (0, 0) and q1 is (1, 0), in units of the edge length.
VoDPoint2d PointToEdgeFrame(const VoDPoint2d& p, const VoDPoint2d& q0, const VoDPoint2d& q1) {
    VoDPoint2d d = q1 - q0;
    double len = d.Length();
    VoDPoint2d v(d.x / len, d.y / len);
    VoDPoint2d r = p - q0;
    return VoDPoint2d((r.x * v.x + r.y * v.y) / len, (r.y * v.x - r.x * v.y) / len);
}

bool Finite(const VoDPoint2d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Coinciding points give 0/0, so both components are then NaN.
VoDPoint2d Unit(const VoDPoint2d& from, const VoDPoint2d& to) {
    VoDPoint2d d = to - from;
    double len = d.Length();
    return VoDPoint2d(d.x / len, d.y / len);
}

}  // namespace

void VoQuadTransform::Update() {
    origin = corners[0];
    VoDPoint2d e = corners[2] - corners[0];
    double len = e.Length();
    invLength = 1.0 / len;
    ux = e.x * invLength;
    uy = e.y * invLength;
    // Clamped to the 32-bit range before the conversion, so that no corner makes it undefined.
    VoDPoint2d q0 = TruncatedCorner(corners[0]);
    VoDPoint2d q2 = TruncatedCorner(corners[2]);
    // An upright 100 by 50 rectangle at the origin gives a = (0, 0.5), b = (1, 0.5), k1 = 2 and
    // bPrime = (1, 1); c0 and c1 are then 0 and the divisors in UnmapXY stay 1.
    a = PointToEdgeFrame(corners[1], q0, q2);
    VoDPoint2d b = PointToEdgeFrame(corners[3], q0, q2);
    k1 = 1.0 / a.y;
    k2 = -a.x;
    bPrime.y = b.y * k1;
    bPrime.x = b.x + bPrime.y * k2;
    // Not finite when corner 3 lies on the line of the top edge, which the checks below turn into
    // not renderable.
    c0 = (bPrime.x - 1.0) / bPrime.y;
    c1 = bPrime.y - 1.0;
    kc = invLength * k1;

    renderable_ = true;
    for (const VoDPoint2d& c : corners)
        renderable_ = renderable_ && Finite(c);
    // bPrime needs no test of its own: when it is not finite, c0 or c1 is not finite either.
    for (double t : {invLength, ux, uy, k1, k2, c0, c1, kc})
        renderable_ = renderable_ && std::isfinite(t);
}

VoDPoint2d VoQuadTransform::GetCenter() const {
    return VoDPoint2d((corners[0].x + corners[1].x + corners[2].x + corners[3].x) * 0.25,
                      (corners[0].y + corners[1].y + corners[2].y + corners[3].y) * 0.25);
}

VoDPoint2d VoQuadTransform::GetVerticalAxis() const {
    return Unit((corners[0] + corners[2]) * 0.5, (corners[1] + corners[3]) * 0.5);
}

VoDPoint2d VoQuadTransform::GetHorizontalAxis() const {
    return Unit((corners[0] + corners[1]) * 0.5, (corners[2] + corners[3]) * 0.5);
}

void VoQuadTransform::MapPoint(VoDPoint2d& p) const {
    double u = p.x / SourceWidth;
    double v = p.y / SourceHeight;
    VoDPoint2d left = corners[0] + (corners[1] - corners[0]) * v;
    VoDPoint2d right = corners[2] + (corners[3] - corners[2]) * v;
    p = left + (right - left) * u;
}

