// Per-pixel compose modes of a light image over a picture. Each covers the image that gives the size
// (or the part of it inside the optional area) and makes one progress step on entry.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"

class VoImage;

// Multiply below the middle of a, screen above it; composited over dst in 16 bits by a's alpha. Size
// from b.
void Overlay(VoImage* dst, const VoImage* a, const VoImage* b, const VoRect* area = nullptr);
// Darkens where the light is dark, brightens where it is bright; dst's colour mixed toward it by half the
// light's alpha. Size from base.
void ContrastBlend(VoImage* dst, const VoImage* base, const VoImage* blend, const VoRect* area = nullptr);
// ContrastBlend(&dst, &dst, fill) passes times, fill being colour laid through the one-byte mask (of
// dst's size) over a cleared picture of dst's kind; without that picture when both are of the plain
// kinds. One progress step a pass. area, when given, limits the pixels (a mask known to be 0 outside it
// gives the same picture sooner).
void ContrastBlendThroughMask(VoImage& dst, const PxRgba64& colour, const VoImage& mask, int32_t passes,
                              const VoRect* area = nullptr);
// Overlay decided by b; composited over dst in 8 bits by a's alpha times b's. Size from b.
void OverlayByBase(VoImage* dst, const VoImage* a, const VoImage* b, const VoRect* area = nullptr);
// OverlayByBase(&dst, fill, &dst) once for each of alphaScales, fill being colour laid through the one-byte
// mask over a cleared picture of dst's kind, its alpha then scaled as MultiplyAlphaBy(fill, scale) scales
// it: the same bytes in one pass, each row taking its passes in turn, and no fill picture. False (dst left
// as it is) unless dst and the mask are of the plain kinds and one size. One progress step a pass.
bool OverlayByBaseThroughMask(VoImage& dst, const PxRgba64& colour, const VoImage& mask,
                              std::initializer_list<uint8_t> alphaScales);
// Each channel raised by itself times the light; dst mixed toward it by the light's alpha. Size from base.
void BrightenBlend(VoImage* dst, const VoImage* base, const VoImage* blend, const VoRect* area = nullptr);

// The channel formulas.
uint8_t OverlayChannel(uint32_t a, uint32_t b, uint32_t decider);
uint8_t ContrastChannel(uint32_t base, uint32_t blend);
uint8_t BrightenChannel(uint32_t base, uint32_t blend);
