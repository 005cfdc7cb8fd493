// The spot one light vector throws: a point light above the picture aimed near the vector's midpoint,
// whose cone (a hard core inside a soft rim, optionally projected through a texture) lights the picture.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoFVector3d.h"
#include "core/geometry/VoRect.h"

class VoImage;

struct VoSpotLightShape {
    VoDPoint2d start;
    VoDPoint2d end;
    double width = 0;
    VoID style = 702;
    float radius = 10.0f;
    float opacity = 0.6f;
    // One-byte texture the cone projects, or null.
    const VoImage* texture = nullptr;
};

// Where the light stands and what it aims at, and its cone.
struct VoSpotLightCone {
    VoFVector3d light;
    VoFVector3d axis;  // normalised
    float cosCore = 1;
    float cosOuter = 1;
    float amplitude = 0;
};

VoSpotLightCone MakeSpotLightCone(const VoSpotLightShape& shape);
// The byte the spot gives picture point (x, y), point by point; the draws below give the same bytes.
uint8_t SpotLightValueAt(const VoSpotLightShape& shape, int32_t x, int32_t y);

// Draws the spot into the cleared one-byte mask of 2w x 2h, whose pixel (x + w/2, y + h/2) stands for
// picture point (x, y), for x in [-w/2, 1.5w) and y in [-h/2, 1.5h). Returns the bounds of the lit
// points in picture coordinates (left, top, right, bottom), which start at (65535, 65535, 0, 0). Polls
// for a cancel once per column (and, with pollEveryPixel, at every point) and steps the progress bar
// on every 15th column.
VoRect DrawSpotLight(VoImage& mask, const VoSpotLightShape& shape, int32_t w, int32_t h, bool pollEveryPixel);
// The picture's own points of that spot, into the one-byte mask of w x h, pixel (x, y) for point (x, y):
// for even w and h the bytes the 2w x 2h mask holds in its middle, with the same polls and steps, where
// the light is not warped. Returns a rectangle outside which every byte is 0 (the cone's reach, not the
// lit bytes' bounds; empty when the cone misses the picture).
VoRect DrawSpotLightOnPicture(VoImage& mask, const VoSpotLightShape& shape, int32_t w, int32_t h,
                              bool pollEveryPixel);

// True when the bounds hold no lit point.
inline bool SpotBoundsEmpty(const VoRect& b) {
    return b.left > b.right || b.top > b.bottom;
}
