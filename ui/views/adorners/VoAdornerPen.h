// Lines and outlines written straight into a view's offscreen image: every pixel replaced, nothing
// blended, everything outside the image skipped, a 16-bit colour kept by its high bytes.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"

class VoImage;

class VoAdornerPen {
public:
    explicit VoAdornerPen(VoImage& image) : image_(image) {}

    // From the first point up to, not including, the second; either may be the larger. A sloped line
    // covers both end points.
    void Line(const PxRgba64& colour, VoPoint from, VoPoint to);
    // Row y, x = x0..x1, both included.
    void Row(const PxRgba64& colour, int32_t y, int32_t x0, int32_t x1);
    void Column(const PxRgba64& colour, int32_t x, int32_t y0, int32_t y1);
    // All four sides, both ends included.
    void Frame(const PxRgba64& colour, const VoRect& rect);
    void Fill(const PxRgba64& colour);

    int32_t Width() const;
    int32_t Height() const;

private:
    VoImage& image_;
};
