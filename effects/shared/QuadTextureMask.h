// A texture stretched into a four-corner frame, written into a light mask twice the picture's size
// (picture point (x, y) at (x + w/2, y + h/2)): the perspective light's and shadow play's first step.
#pragma once

#include <cstdint>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

class VoImage;
class VoQuadTransform;

// For every picture point of frame (right and bottom excluded) whose place (u, v) in the quad's source
// square lies within [0, 1] x [0, 1], writes the low byte of trunc(b x opacity) into mask, b being the
// texture's bilinear byte at (u x texture width, v x texture height), or 255 without a texture. quad must be
// updated. The frame is first cut to the mask's area, so a huge frame costs no more than the mask; points
// whose place is not finite count as outside. Columns run on all cores; one cancel poll per column and a
// progress step every 15th. within, when given, cuts the frame further (picture points, right and
// bottom excluded) to the part a later step reads. atPicture: the mask is the picture's size and holds
// point (x, y) at (x, y). origin: mask holds only a part of that mask, whose pixel origin is its (0, 0).
void DrawTextureThroughQuad(VoImage& mask, const VoImage* texture, const VoQuadTransform& quad,
                            const VoRect& frame, float opacity, int32_t w, int32_t h,
                            const VoRect* within = nullptr, bool atPicture = false,
                            const VoPoint& origin = VoPoint(0, 0));

// The pixels of the whole mask (2w x 2h, or w x h atPicture) that DrawTextureThroughQuad may write for
// this frame and cut, empty when none.
VoRect TextureQuadPixels(const VoRect& frame, int32_t w, int32_t h, const VoRect* within, bool atPicture);
