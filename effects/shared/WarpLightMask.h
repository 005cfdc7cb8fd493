// The four-corner warp the spot lights, the perspective light and shadow play give their light: the
// light drawn into a work mask twice the picture's size (picture point (x, y) at (x + w/2, y + h/2)) is
// resampled into a mask of the picture's size through the corners, taken over the rectangle the light
// occupies.
#pragma once

#include <cstdint>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoPerspectivePoints;

enum class VoMaskWarp : uint8_t {
    // The light drawn over the area ends up inside the corners' quadrilateral (the lights).
    kIntoCorners,
    // The part of the shape inside the corners' quadrilateral is spread over the whole area, so the
    // shape grows where the quadrilateral is narrower than the area (shadow play).
    kOutOfCorners,
};

// mask (2w x 2h, one byte) becomes a new one-byte mask of w x h. Its pixel (x, y) is the old mask's
// bilinear value at (area.left + w/2, area.top + h/2) plus a point of the rectangle (0, 0)-(area's size),
// to which the corners are scaled: kIntoCorners takes the rectangle point that the mapping of the
// rectangle onto the corners carries onto (x - area.left, y - area.top), kOutOfCorners the point that
// mapping carries (x - area.left, y - area.top) to. Default corners leave the light in place. An empty
// area, and corners without a mapping, give no light. Polls for a cancel once per column and steps the
// progress bar on every 15th column.
void WarpLightMask(VoSmartPtr<VoImage>& mask, const VoPerspectivePoints& corners, const VoRect& area,
                   int32_t w, int32_t h, VoMaskWarp sense = VoMaskWarp::kIntoCorners);

// The same warp into out (one byte, w x h, all 0 on entry) from a source that holds only a part of the
// 2w x 2h mask: its pixel (0, 0) is that mask's pixel origin, the rest of that mask is 0, and its border
// rows and columns are 0 where they are not that mask's own (so a sample across them reads 0). Only the
// pixels whose sample can reach the source's bytes are worked out (where the corners' mapping has no
// pole over the picture); the others stay 0. Answers the rectangle outside which out is still 0.
VoRect WarpLightMaskInto(VoImage& out, const VoImage& source, const VoPoint& origin,
                         const VoPerspectivePoints& corners, const VoRect& area, int32_t w, int32_t h,
                         VoMaskWarp sense);
