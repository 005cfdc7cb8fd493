// The mapping from destination pixels to source positions that the stretched copies and composites share.
// The end points of the two rectangles map onto each other (extents are differences of inclusive sides);
// the mapping is anchored at the unclipped destination rectangle, so clipping never moves a pixel's source.
// Products are taken in 64 bits: far-off rectangles must not wrap.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/pixels/PxRgbaBytes.h"

class VoImage;

class VoStretchMap {
public:
    // Equal extents: the stretched operations hand off to their unscaled forms.
    static bool SameExtents(const VoRect& s, const VoRect& d) {
        return s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
    }
    // The source rectangle of the unscaled hand-off: the top-left part of the smaller extent.
    static VoRect UnscaledSource(const VoRect& s, const VoRect& d);

    // Clips the destination span to the image and the clip rectangle; false when nothing is left.
    bool Init(const VoImage& dest, const VoRect& sourceRect, const VoRect& destRect, const VoRect* clip);
    // The same for a destination of the size given.
    bool Init(int32_t destWidth, int32_t destHeight, const VoRect& sourceRect, const VoRect& destRect,
              const VoRect* clip);

    int32_t NearestX(int32_t x) const {
        return static_cast<int32_t>(s_.left + (sw_ * (int64_t(x) - d_.left)) / dw1_);
    }
    int32_t NearestY(int32_t y) const {
        return static_cast<int32_t>(s_.top + (sh_ * (int64_t(y) - d_.top)) / dh1_);
    }
    // Real positions through the single-precision reciprocals.
    float RealX(int64_t x) const {
        return static_cast<float>(s_.left) + static_cast<float>(sw_ * (x - d_.left)) * xs_;
    }
    float RealY(int64_t y) const {
        return static_cast<float>(s_.top) + static_cast<float>(sh_ * (y - d_.top)) * ys_;
    }
    // Real positions divided by the extents (the one-byte path of the stretched copy).
    float QuotientX(int32_t x) const {
        return static_cast<float>(s_.left) +
               static_cast<float>(sw_ * (int64_t(x) - d_.left)) / static_cast<float>(dw1_);
    }
    float QuotientY(int32_t y) const {
        return static_cast<float>(s_.top) +
               static_cast<float>(sh_ * (int64_t(y) - d_.top)) / static_cast<float>(dh1_);
    }

    // The area average of the source pixels under destination pixel (x, y); false for a box without pixels
    // (only where the source rectangle leaves the source), when out is transparent black. Pixels of the box
    // outside the source count as transparent black.
    bool BoxAverage(const VoImage& source, int32_t x, int32_t y, PxRgbaBytes& out) const;

    int32_t left = 0, top = 0, right = -1, bottom = -1;

private:
    // Half-open range of source indices [first, end) of one box axis, from the mapped position of the pixel
    // and of the next one, limited by the source extent on that axis.
    static void BoxRange(float a, float b, int32_t size, int64_t& first, int64_t& end);

    VoRect s_, d_;
    int64_t sw_ = 0, sh_ = 0, dw1_ = 1, dh1_ = 1;
    float xs_ = 1.0f, ys_ = 1.0f;
};
