// Bilinear sampling, the box sampler and the bilinear deposit (splat) of the typed images.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "image/core/VoTypedImage.h"

namespace vo_sampling {
// Truncated and clamped index with its fraction measured from the clamped index.
inline int32_t ClampedIndex(float v, int32_t size, float& fraction) {
    int32_t i = PxTruncInt(v);
    i = std::clamp(i, 0, std::max(size - 1, 0));
    fraction = v - static_cast<float>(i);
    return i;
}
inline bool InsideReal(float x, float y, int32_t w, int32_t h) {
    return x >= 0.0f && x < static_cast<float>(w) && y >= 0.0f && y < static_cast<float>(h);
}
// The bilinear byte at (x, y) of w x h one-byte pixels in rows rowBytes apart, 0 outside them: the
// one-byte kind's SampleBilinearByte, inline for per-pixel loops over a plain mask.
// Inside, the index is the plain truncation (held below the size, which a float may round up to) and
// the fraction's clamp to 0..1 a min and max: ClampedIndex's and PxByteWeight's values without their
// tests for values no inside position has.
inline uint8_t AlphaByteBilinear(const uint8_t* pixels, int64_t rowBytes, int32_t w, int32_t h, float x,
                                 float y) {
    if (!InsideReal(x, y, w, h)) return 0;
    const int32_t x0 = std::min(static_cast<int32_t>(x), w - 1),
                  y0 = std::min(static_cast<int32_t>(y), h - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const int32_t x1 = x0 < w - 1 ? x0 + 1 : x0, y1 = y0 < h - 1 ? y0 + 1 : y0;
    const uint8_t* r0 = pixels + y0 * rowBytes;
    const uint8_t* r1 = pixels + y1 * rowBytes;
    const auto weight = [](float t) {
        return static_cast<uint32_t>(std::min(std::max(t, 0.0f), 1.0f) * 256.0f);
    };
    const uint32_t wx = weight(fx);
    return PxByteLerp(PxByteLerp(r0[x0], r0[x1], wx), PxByteLerp(r1[x0], r1[x1], wx), weight(fy));
}
}  // namespace vo_sampling

template <class Px>
void VoTypedImage<Px>::SampleBilinearNative(Px* out, float x, float y) const {
    float fx, fy;
    const int32_t x0 = vo_sampling::ClampedIndex(x, width_, fx);
    const int32_t y0 = vo_sampling::ClampedIndex(y, height_, fy);
    const int32_t x1 = x0 < width_ - 1 ? x0 + 1 : x0;
    const int32_t y1 = y0 < height_ - 1 ? y0 + 1 : y0;
    const uint8_t* r0 = Row(y0);
    const uint8_t* r1 = Row(y1);
    Px top = Traits::Load(r0, x0);
    Traits::Lerp(top, Traits::Load(r0, x1), fx);
    Px bottom = Traits::Load(r1, x0);
    Traits::Lerp(bottom, Traits::Load(r1, x1), fx);
    Traits::Lerp(top, bottom, fy);
    *out = top;
}

namespace vo_sampling {
// The native sample, or outside the image the default pixel in the native type.
template <class Image>
typename Image::Pixel Sample(const Image& image, float x, float y) {
    if (!InsideReal(x, y, image.GetWidth(), image.GetHeight())) return Image::Traits::OutsidePixel();
    typename Image::Pixel p;
    image.SampleBilinearNative(&p, x, y);
    return p;
}
}  // namespace vo_sampling

namespace vo_sampling {
// The grey kinds answer outside positions with transparent black in the form asked for.
template <class Image>
bool OutsideAsClear(const Image& image, float x, float y) {
    return Image::Traits::kSampleOutsideAsClear && !InsideReal(x, y, image.GetWidth(), image.GetHeight());
}
}  // namespace vo_sampling

template <class Px>
void VoTypedImage<Px>::SampleBilinearRgbaBytes(PxRgbaBytes* out, float x, float y) const {
    if (vo_sampling::OutsideAsClear(*this, x, y)) {
        *out = PxRgbaBytes(0, 0, 0, 0);
        return;
    }
    *out = Traits::ToRgbaBytes(vo_sampling::Sample(*this, x, y));
}
template <class Px>
void VoTypedImage<Px>::SampleBilinearRgbBytes(PxRgbBytes* out, float x, float y) const {
    if (vo_sampling::OutsideAsClear(*this, x, y)) {
        *out = PxRgbBytes(0, 0, 0);
        return;
    }
    *out = Traits::ToRgbBytes(vo_sampling::Sample(*this, x, y));
}
template <class Px>
void VoTypedImage<Px>::SampleBilinearByte(PxAlphaByte* out, float x, float y) const {
    if constexpr (std::is_same_v<Px, PxAlphaByte>) {
        out->value = vo_sampling::AlphaByteBilinear(pixels_, rowBytes_, width_, height_, x, y);
        return;
    }
    if (vo_sampling::OutsideAsClear(*this, x, y)) {
        out->value = 0;
        return;
    }
    out->value = Traits::ToByte(vo_sampling::Sample(*this, x, y));
}
template <class Px>
void VoTypedImage<Px>::SampleBilinearLuminance(float* out, float x, float y) const {
    if (vo_sampling::OutsideAsClear(*this, x, y)) {
        *out = 0.0f;
        return;
    }
    *out = Traits::Luminance(vo_sampling::Sample(*this, x, y));
}
template <class Px>
void VoTypedImage<Px>::SampleBilinearRgba64(PxRgba64* out, float x, float y) const {
    if (vo_sampling::OutsideAsClear(*this, x, y)) {
        *out = kRgba64ClearBlack;
        return;
    }
    *out = Traits::ToRgba64(vo_sampling::Sample(*this, x, y));
}

template <class Px>
void VoTypedImage<Px>::SampleBox(PxRgbaBytes* out, float x, float y, float size) const {
    const float h = size * 0.25f;
    // Each tap is clamped into the image.
    auto tap = [&](float tx, float ty) {
        tx = std::clamp(tx, 0.0f, static_cast<float>(std::max(width_ - 1, 0)));
        ty = std::clamp(ty, 0.0f, static_cast<float>(std::max(height_ - 1, 0)));
        Px p;
        SampleBilinearNative(&p, tx != tx ? 0.0f : tx, ty != ty ? 0.0f : ty);
        return p;
    };
    Px a = tap(x - h, y - h), b = tap(x + h, y - h), c = tap(x - h, y + h), e = tap(x + h, y + h);
    Traits::Lerp(a, b, 0.5f);
    Traits::Lerp(c, e, 0.5f);
    Traits::Lerp(a, c, 0.5f);
    *out = Traits::ToRgbaBytes(a);
}

template <class Px>
void VoTypedImage<Px>::SplatRgba64(const PxRgba64* colour, float x, float y) {
    if (!vo_sampling::InsideReal(x, y, width_, height_)) return;
    Px p{};
    Traits::FromRgba64(p, *colour);
    Splat(&p, x, y);
}

template <class Px>
void VoTypedImage<Px>::Splat(const void* nativePixel, float x, float y) {
    if (!(x >= 0.0f && x < static_cast<float>(width_)) || height_ <= 0 || y != y) return;
    const Px v = *static_cast<const Px*>(nativePixel);
    float fx, fy;
    const int32_t x0 = vo_sampling::ClampedIndex(x, width_, fx);
    const int32_t y0 = vo_sampling::ClampedIndex(y, height_, fy);
    const int32_t x1 = x0 < width_ - 1 ? x0 + 1 : x0;
    const int32_t y1 = y0 < height_ - 1 ? y0 + 1 : y0;
    const float weights[4] = {std::clamp((1 - fx) * (1 - fy), 0.0f, 1.0f),
                              std::clamp(fx * (1 - fy), 0.0f, 1.0f), std::clamp((1 - fx) * fy, 0.0f, 1.0f),
                              std::clamp(fx * fy, 0.0f, 1.0f)};
    const int32_t xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    Px old[4];
    for (int i = 0; i < 4; ++i)
        old[i] = PixelAt(xs[i], ys[i]);
    for (int i = 0; i < 4; ++i) {
        Traits::Lerp(old[i], v, weights[i]);
        StorePixel(xs[i], ys[i], old[i]);
    }
}
