// Connected regions of masks, and flood fills of similar colour.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

class VoImage;

// Whole-area mode (separate false): one rectangle around every qualifying pixel (byte >= threshold, or
// below it when inverted), written as 1 into the labels when given. Separate mode: one rectangle and one
// seed per 4-connected region in raster order, labelled 1..255 and then 1 again; no new rows once 1000
// rectangles are listed. The area (null: the mask) is taken as given; only its part on the mask is
// searched, since pixels off the mask can never be labelled.
void FindMaskRegions(const VoImage& mask, std::vector<VoRect>& rects, std::vector<VoPoint>& seeds,
                     uint8_t threshold, bool separate, const VoRect* area, VoImage* labels, bool inverted);
// Scanline fill of the region around (x, y) with the label (not 0); stops after 99,999 popped seeds.
void FillMaskRegion(const VoImage& mask, VoImage& labels, uint8_t threshold, VoRect& bounds, int32_t x,
                    int32_t y, uint8_t label, bool inverted);
// Writes the fill value (not 0) into the selection over the area around the seed whose channels lie
// within the tolerances of the seed's colour; stops after 999 popped seeds. Bounds, when given, receive
// the filled rectangle.
void FillSimilarColor(const VoImage& image, VoImage& selection, const VoPoint& seed, int32_t toleranceR,
                      int32_t toleranceG, int32_t toleranceB, int32_t toleranceA, uint8_t fill,
                      VoRect* bounds);
