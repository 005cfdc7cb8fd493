/*
 * Maps destination pixels of a stretch back to source positions and averages the source box under
 * one pixel. Init must run first: it stores both rectangles, the reciprocal destination sizes and
 * the clipped span to draw. BoxAverage then takes a pixel's box from its own mapped position to
 * the next pixel's, through BoxRange, and sums the source pixels inside it.
 */
#include "image/ops/VoStretchMap.h"

#include <algorithm>
#include <cmath>

#include "image/core/VoImage.h"

// Keeps the source's top left corner and takes the smaller size on each axis: a source 100 wide on
// a destination 40 wide gives 40.
VoRect VoStretchMap::UnscaledSource(const VoRect& s, const VoRect& d) {
    const int32_t w = std::min(s.right - s.left, d.right - d.left);
    const int32_t h = std::min(s.bottom - s.top, d.bottom - d.top);
    return VoRect(s.left, s.top, s.left + w, s.top + h);
}

bool VoStretchMap::Init(const VoImage& dest, const VoRect& sourceRect, const VoRect& destRect,
                        const VoRect* clip) {
    return Init(dest.GetWidth(), dest.GetHeight(), sourceRect, destRect, clip);
}

bool VoStretchMap::Init(int32_t destWidth, int32_t destHeight, const VoRect& sourceRect,
                        const VoRect& destRect, const VoRect* clip) {
    s_ = sourceRect;
    d_ = destRect;
    // Widened before subtracting, so rectangles with extreme sides do not overflow.
    sw_ = int64_t(s_.right) - s_.left;
    sh_ = int64_t(s_.bottom) - s_.top;
    const int64_t dw = int64_t(d_.right) - d_.left, dh = int64_t(d_.bottom) - d_.top;
    // An empty side counts as 1, which keeps the reciprocals below finite.
    dw1_ = dw == 0 ? 1 : dw;
    dh1_ = dh == 0 ? 1 : dh;
    xs_ = 1.0f / static_cast<float>(dw1_);
    ys_ = 1.0f / static_cast<float>(dh1_);
    left = std::max(d_.left, 0);
    top = std::max(d_.top, 0);
    // The span's right and bottom are inclusive, so the last valid index is the size less one.
    right = std::min(d_.right, destWidth - 1);
    bottom = std::min(d_.bottom, destHeight - 1);
    if (clip) ClipSidesToRect(left, top, right, bottom, *clip);
    // False means that nothing of the destination is left to draw.
    return left <= right && top <= bottom;
}

void VoStretchMap::BoxRange(float a, float b, int32_t size, int64_t& first, int64_t& end) {
    const double start = a;
    // A step that is not forward, or a NaN, still takes one pixel's width: a = b = 7 gives b = 8.
    if (!(b > a)) b = static_cast<float>(start + 1.0);
    if (b > static_cast<float>(size)) b = static_cast<float>(size);
    // Indices run from a truncated while they stay below b.
    first = static_cast<int64_t>(std::trunc(start));
    // From 2.5 to 4.5 the box is 2 .. 5, pixels 2, 3 and 4. A start past the source gives an empty
    // box, since end never falls below first.
    end = std::max(first, static_cast<int64_t>(std::ceil(b)));
}

bool VoStretchMap::BoxAverage(const VoImage& source, int32_t x, int32_t y, PxRgbaBytes& out) const {
    int64_t r0, r1, c0, c1;
    BoxRange(RealY(y), RealY(int64_t(y) + 1), source.GetHeight(), r0, r1);
    BoxRange(RealX(x), RealX(int64_t(x) + 1), source.GetWidth(), c0, c1);
    const int64_t count = (r1 - r0) * (c1 - c0);
    out = PxRgbaBytes(0, 0, 0, 0);
    // An empty box returns false with out already zeroed.
    if (count <= 0) return false;
    // Box pixels outside the source read as zeros: they add nothing to the sums but count.
    float sr = 0.0f, sg = 0.0f, sb = 0.0f, sa = 0.0f;
    const int64_t rowEnd = std::min<int64_t>(r1, source.GetHeight());
    const int64_t colEnd = std::min<int64_t>(c1, source.GetWidth());
    for (int64_t r = std::max<int64_t>(r0, 0); r < rowEnd; ++r) {
        for (int64_t c = std::max<int64_t>(c0, 0); c < colEnd; ++c) {
            PxRgbaBytes p;
            source.GetPixelRgbaBytes(&p, static_cast<int32_t>(c), static_cast<int32_t>(r));
            sr += p.r;
            sg += p.g;
            sb += p.b;
            sa += p.a;
        }
    }
    // Divides by the full box: two pixels of 200 in a box of four average 100. The cast then
    // truncates.
    const double k = 1.0 / static_cast<double>(count);
    auto channel = [k](float sum) {
        return static_cast<uint8_t>(static_cast<int32_t>(static_cast<double>(sum) * k));
    };
    out = PxRgbaBytes(channel(sr), channel(sg), channel(sb), channel(sa));
    return true;
}
