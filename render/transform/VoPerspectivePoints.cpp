/*
 * Derives from four fractional corners the matrix that takes a point of the drawn quadrilateral
 * back to its rectangle. ComputeMapping builds the forward mapping from the unit square to the
 * scaled corners, puts the pixel scaling in front of it and caches the inverse, which MapPoint
 * then applies. Setting or assigning corners leaves the cached matrix and the renderable flag
 * alone, so ComputeMapping has to run again before MapPoint.
 */
#include "render/transform/VoPerspectivePoints.h"

#include <algorithm>
#include <cmath>

#include "core/registry/ClassRegistry.h"
#include "core/numeric/VoTruncate.h"

VO_REGISTER_CLASS(VoPerspectivePoints)

VoPerspectivePoints& VoPerspectivePoints::operator=(const VoPerspectivePoints& other) {
    topLeft_ = other.topLeft_;
    topRight_ = other.topRight_;
    bottomLeft_ = other.bottomLeft_;
    bottomRight_ = other.bottomRight_;
    return *this;
}

bool VoPerspectivePoints::operator==(const VoPerspectivePoints& o) const {
    return GetTopLeft() == o.GetTopLeft() && GetTopRight() == o.GetTopRight() &&
           GetBottomLeft() == o.GetBottomLeft() && GetBottomRight() == o.GetBottomRight();
}

VoRect VoPerspectivePoints::GetBounds() const {
    VoDPoint2d tl = GetTopLeft(), tr = GetTopRight(), bl = GetBottomLeft(), br = GetBottomRight();
    // The default corners give left and top 0 - 1 = -1, and right 1 + 1 = 2.
    int32_t left = TruncToInt32(std::min(tl.x, bl.x)) - 1;
    int32_t top = TruncToInt32(std::min(tl.y, tr.y)) - 1;
    int32_t right = TruncToInt32(std::max(tr.x, br.x)) + 1;
    double m = std::max(bl.y, br.y);
    int32_t bottom;
    if (m > tl.y && m > tr.y)
        bottom = TruncToInt32(m) + 1;
    else if (m <= tl.y)
        bottom = TruncToInt32(tl.y) + 1;
    else
        bottom = TruncToInt32(tr.y) + 1;
    return VoRect(left, top, right, bottom);
}

void VoPerspectivePoints::ComputeMapping(int32_t width, int32_t height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto scaled = [&](const VoDPoint2d& p, float& x, float& y) {
        x = static_cast<float>(p.x) * w;
        y = static_cast<float>(p.y) * h;
    };
    float x0, y0, x1, y1, x2, y2, x3, y3;
    scaled(GetTopLeft(), x0, y0);
    scaled(GetTopRight(), x1, y1);
    scaled(GetBottomRight(), x2, y2);
    scaled(GetBottomLeft(), x3, y3);
    // Both sums are zero when the corners form a parallelogram; the mapping is then affine and
    // needs no perspective terms.
    float px = x0 - x1 + x2 - x3, py = y0 - y1 + y2 - y3;

    VoMatrix3 m;
    renderable_ = true;
    if (px == 0.0f && py == 0.0f) {
        m.m[0] = x1 - x0, m.m[1] = x2 - x1, m.m[2] = x0;
        m.m[3] = y1 - y0, m.m[4] = y2 - y1, m.m[5] = y0;
        m.m[6] = 0, m.m[7] = 0;
    } else {
        // Solves the two perspective terms by Cramer's rule. Scaled corners (0,0), (2,0), (1,1),
        // (0,1) give px = -1, py = 0, den = -1, g = 0 and hh = 1, so the unit point (1,1) has w =
        // 2 and lands on (2/2, 2/2).
        float dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        float den = dx1 * dy2 - dy1 * dx2;
        float g = (px * dy2 - py * dx2) / den;
        float hh = (dx1 * py - dy1 * px) / den;
        m.m[0] = x1 - x0 + g * x1, m.m[1] = x3 - x0 + hh * x3, m.m[2] = x0;
        m.m[3] = y1 - y0 + g * y1, m.m[4] = y3 - y0 + hh * y3, m.m[5] = y0;
        m.m[6] = g, m.m[7] = hh;
        renderable_ = den != 0.0f;
    }
    m.m[8] = 1;
    VoMatrix3 r;
    // Takes pixels to the unit square before m applies; a zero size gets factor 1 to avoid
    // dividing by zero.
    r.m[0] = width != 0 ? 1.0 / width : 1.0;
    r.m[4] = height != 0 ? 1.0 / height : 1.0;
    VoMatrix3 f = m.Multiply(r);
    matrix_ = f.Determinant() != 0.0 ? f.Inverse() : f;
    for (double v : matrix_.m)
        renderable_ = renderable_ && std::isfinite(v);
    // A mapping with non-finite terms would hand callers NaN positions to convert.
    if (!renderable_) matrix_.SetIdentity();
}

void VoPerspectivePoints::MapPoint(VoFPoint2d& p) const {
    matrix_.Project(p.x, p.y);
}
