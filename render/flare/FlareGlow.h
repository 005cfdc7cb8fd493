// The circular glow and the ring of a lens flare. Unlike the streaks and rays they work only inside the
// square around the centre that they can reach.
#pragma once

#include <cstdint>
#include <memory>

#include "render/flare/FlareRamp.h"

class VoColorPosList;

// Full coverage within size (1 - feather) of the centre, falling by 1 - smoothstep to none at size;
// the colour runs along the ramp with the distance over size.
void DrawFlareGlow(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t size, float feather, bool maskInside);
// A band from radius to radius + size at opacity (a fraction), its colours running from the ramp's
// first entry at the inner edge to its last at the outer edge, both softened by a blur.
void DrawFlareRing(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t radius, float size, float softness,
                   float opacity, bool maskInside);

// The same as parts, to be laid with others by LayFlareParts.
std::unique_ptr<FlarePart> FlareGlowPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t size, float feather, bool maskInside);
std::unique_ptr<FlarePart> FlareRingPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t radius, float size, float softness, float opacity,
                                         bool maskInside);

// The per-pixel rules, at distance d from the centre. Glow: 1 below inner, then 1 - smoothstep of the
// way across span, none from inner outwards when span is 0.
float FlareGlowValue(float d, float inner, float span);
// Ring: trunc(opacity 255) from inner to outer, both included.
uint8_t FlareRingCoverage(float d, float inner, float outer, float opacity);
// Ring colour: trunc(smoothstep((d - inner) / size) 255) clamped after the polynomial, 255 beyond outer.
uint8_t FlareRingColourIndex(float d, float inner, float outer, float size);
