// Box blurs with edges extended by replication, at a constant cost per pixel whatever the radius, and
// the two-pass softening built on them. The radius is truncated toward zero.
#pragma once

#include <cstdint>
#include <functional>

class VoImage;

// The four byte channels independently (no premultiplication); src and dst may be the same image.
// Radius 0 copies src into a distinct dst.
void BoxBlurRgba8(const VoImage* src, VoImage* dst, float radius);
// The same from src into a distinct dst (of plain rows, for radius 0), with then(y, row) called on the
// band's thread once row (of src's width) holds the blur of row y, while it is at hand: work a later
// pass needs of each row, done without a second pass over the picture.
void BoxBlurRgba8Then(const VoImage* src, VoImage* dst, float radius,
                      const std::function<void(int32_t, const uint8_t*)>& then);
// The same blur with its rows handed to then(y, row) alone, in scratch rows of the bands: no image is
// written, for a pass whose rows are only laid elsewhere (radius 0 hands over src's own rows).
void BoxBlurRgba8Rows(const VoImage* src, float radius,
                      const std::function<void(int32_t, const uint8_t*)>& then);
// The one-byte values of a mask, in place; radius 0 leaves it unchanged.
void BoxBlurGray8(VoImage* mask, float radius);
// The one-byte values of src into dst (a distinct mask of at least src's size), without the progress step
// and abort check BoxBlurGray8 makes; radius 0 copies. The same values as BoxBlurRgba8's alpha.
void BoxBlurGray8Into(const VoImage* src, VoImage* dst, float radius);
// In place: radius x 0.5, then radius x 0.35; radius 0 does nothing.
void SoftenImageRgba8(VoImage* image, float radius);
// The same through work (a distinct image of image's kind and size, its pixels left as whatever they
// become), so that no copy of the image is made; another work falls back to the in-place passes.
void SoftenImageRgba8(VoImage* image, float radius, VoImage& work);
// In place: radius x 0.5, then radius x 0.4.
void SoftenImageGray8(VoImage* mask, float radius);
// The same through work (a distinct one-byte mask of mask's size, its bytes left as whatever they become),
// so that no copy of the mask is made; another work falls back to the in-place passes.
void SoftenImageGray8(VoImage* mask, float radius, VoImage& work);
