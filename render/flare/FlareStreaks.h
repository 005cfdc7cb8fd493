// The streak star and the rays of a lens flare, and the angular profile by which both can follow the
// outline of a mask instead of a circle. Each draws a coverage image (the rays a colour index too),
// blurs it, and blends colours of a 256-entry ramp over the picture through it. The centre is the
// middle of the rectangle (left, top, right, bottom), which may lie on a half pixel.
#pragma once

#include <cstdint>
#include <memory>

#include "render/flare/FlareRamp.h"

class VoColorPosList;

// Bin b covers the directions b .. b + 1 in units of 2 pi / 256, measured from straight down towards +x;
// its value is the extent of the mask's non-zero pixels (of the whole rectangle without a mask) in that
// direction over the largest extent. All zeros when no counted pixel lies off the centre.
void BuildAngularProfile(const FlareMask& mask, float profile[256], int32_t left, int32_t top, int32_t right,
                         int32_t bottom);
// Linear between neighbouring bins, the angle wrapped once into one turn and then clamped to the last bin.
float SampleAngularProfile(float angle, const float profile[256]);

// count streaks of the given width and length from the centre, the first at startAngle (0 points up),
// the others following clockwise; with alternate 1 and three or more streaks the odd ones are 60 % as
// long. Counts of 0 or less draw nothing. Following, they take the profile of the mask over the
// rectangle: followed when given (as BuildAngularProfile made it), else built here.
void DrawFlareStreaks(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count,
                      int32_t length, float startAngle, float softness, int32_t alternate, bool maskInside,
                      bool follow, const float* followed = nullptr);
// count rays, the first pointing down, their widths, lengths and start offsets varied by the three
// changes (size and distance change in percent) with values of the fixed random table that depend on the
// ray number only. Following, they take the profile as the streaks do.
void DrawFlareRays(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count, int32_t distance,
                   float offsetChange, float sizeChange, float distanceChange, float softness,
                   bool maskInside, bool follow, const float* followed = nullptr);
// The same as parts, to be laid with others by LayFlareParts.
std::unique_ptr<FlarePart> FlareStreaksPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                            int32_t top, int32_t right, int32_t bottom,
                                            VoColorPosList& colours, int32_t width, int32_t count,
                                            int32_t length, float startAngle, float softness,
                                            int32_t alternate, bool maskInside, bool follow,
                                            const float* followed = nullptr);
std::unique_ptr<FlarePart> FlareRaysPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t width, int32_t count, int32_t distance, float offsetChange,
                                         float sizeChange, float distanceChange, float softness,
                                         bool maskInside, bool follow, const float* followed = nullptr);
