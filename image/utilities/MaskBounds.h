// Measuring masks and alpha channels, and combining masks with masks and with alpha.
#pragma once

#include <cstdint>

struct VoPoint;
struct VoRect;
class VoImage;

// Bounds of the pixels whose byte is above the threshold (at or below it when inverted). With none the
// result is {w - 1, h - 1, 0, 0}. A null mask leaves the bounds untouched. within, when given, limits the
// pixels looked at (a mask known to be 0 outside it gives the same bounds sooner).
void FindMaskBounds(const VoImage* mask, VoRect& bounds, uint8_t threshold, bool inverted,
                    const VoRect* within = nullptr);
// A 64-bit digest of every byte of the mask and of its size, the same at any thread count: two masks with
// different bytes are told apart but for chance.
uint64_t MaskDigest(const VoImage& mask);
// The same over the alpha of each pixel's RGBA-byte form.
void FindOpaqueBounds(const VoImage* image, VoRect& bounds, uint8_t threshold, bool inverted);

// a = a x b / 255 (truncated) over the common top-left part of the two masks (cut to area when given).
void MultiplyMask(VoImage& a, const VoImage& b);
void MultiplyMask(VoImage& a, const VoImage& b, const VoRect& area);
// out = a, multiplied as MultiplyMask multiplies it by b, over the common part of out and a: a product
// without a copy of a first.
void MultiplyMaskInto(VoImage& out, const VoImage& a, const VoImage& b);
// a = a x (255 - s) / 255 over all of a (or area); s reads 0 beyond its own size.
void SubtractMask(VoImage& a, const VoImage& s);
void SubtractMask(VoImage& a, const VoImage& s, const VoRect& area);
// a = max(a - b, 0) inside the area clipped to a (all of a when null), where b has pixels.
void SubtractMaskValues(VoImage& a, const VoImage& b, const VoRect* area);
// alpha = alpha x m / 255 where the mask, placed with its origin at the offset, lies on the image.
void MultiplyAlphaByMask(VoImage& image, const VoImage& mask, const VoPoint& offset);
// alpha = alpha x value / 255 over the whole image: the same as through a mask filled with value.
void MultiplyAlphaBy(VoImage& image, uint8_t value);
// alpha = alpha x (255 - m) / 255 likewise.
void MultiplyAlphaByInverseMask(VoImage& image, const VoImage& mask, const VoPoint& offset);
