/*
 * Updates a transform, truncates its corners to integers and takes their extremes as a rectangle,
 * optionally cut to a clip.
 */
#include "render/transform/QuadBoundingRect.h"

#include <algorithm>

#include "core/numeric/VoTruncate.h"

void QuadCorners(VoQuadTransform& quad, VoPoint out[4]) {
    quad.Update();
    for (int16_t i = 0; i < 4; ++i) {
        VoDPoint2d c = quad.GetCorner(i);
        out[i] = VoPoint(TruncToInt32(c.x), TruncToInt32(c.y));
    }
}

void QuadBoundingRect(VoRect& out, const VoRect* clip, VoQuadTransform& quad) {
    VoPoint c[4];
    QuadCorners(quad, c);
    // Tested only after QuadCorners, whose Update sets the flag.
    if (!quad.IsRenderable()) {
        out = VoRect::kEmpty;
        return;
    }
    out = VoRect(std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                 std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
    // The corner extremes are inclusive, so a clip right of 100 becomes 99.
    if (clip) out.IntersectWith(VoRect(clip->left, clip->top, clip->right - 1, clip->bottom - 1));
}
