// Filling polygons given as lists of double-precision points: scan conversion into a mask, and a
// colour fill with a soft edge measured as the distance to the sides.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/pixels/PxRgba64.h"

class VoImage;

// Appends a copy of the first point when the last differs from it.
void ClosePolygon(std::vector<VoDPoint2d>& points);
// Even-odd crossing test; closes the list first.
bool IsPointInPolygon(std::vector<VoDPoint2d>& points, const VoDPoint2d& p);
// Closes the list. Radius 0: writes 255 into the image's bytes strictly between the sides of each row.
// Otherwise blurs such a mask by the radius and fills the image with opaque white through it.
void ScanFillPolygon(VoImage& image, std::vector<VoDPoint2d>& points, const PxRgba64& colour, float radius);
// Paints the colour inside the polygon with an edge of the width: mode 0 inner, 1 outer, 2 centred.
// Blend composites the colour over the pixels; otherwise it is subtracted from them.
void FillPolygonSoftEdge(VoImage& image, const std::vector<VoDPoint2d>& points, const PxRgba64& colour,
                         float width, uint8_t mode, bool blend);
