// The buffer paths of the stretched copy and composite in the nearest mode, between images of one class;
// every other case goes to the interface bodies of VoImage.
#pragma once

#include <vector>

#include "image/core/VoTypedImage.h"
#include "image/ops/VoStretchMap.h"
#include "image/pixels/PxNumeric.h"

// The destination columns of a nearest stretch as runs that take the same source column, worked out
// once for all rows: a skin's one-pixel centre stretched over a panel is one run a row, where a division
// a pixel was most of its cost.
struct NearestRun {
    int32_t sourceX;
    int32_t count;
};
inline std::vector<NearestRun> NearestRuns(const VoStretchMap& m) {
    std::vector<NearestRun> runs;
    for (int32_t x = m.left; x <= m.right; ++x) {
        const int32_t sx = m.NearestX(x);
        if (runs.empty() || runs.back().sourceX != sx)
            runs.push_back({sx, 1});
        else
            ++runs.back().count;
    }
    return runs;
}

template <class Px>
const VoTypedImage<Px>* VoTypedImage<Px>::NearestBufferSource(const VoImage* source, const VoRect& sourceRect,
                                                              const VoRect& destRect,
                                                              VoResampleMode mode) const {
    if (!source || mode != 1 || VoStretchMap::SameExtents(sourceRect, destRect)) return nullptr;
    if (source->GetStreamClassName() != GetStreamClassName()) return nullptr;
    return dynamic_cast<const VoTypedImage<Px>*>(source);
}

template <class Px>
void VoTypedImage<Px>::StretchRectFrom(const VoImage* source, const VoRect& sourceRect,
                                       const VoRect& destRect, VoResampleMode mode, const VoRect* clip) {
    const VoTypedImage* same = NearestBufferSource(source, sourceRect, destRect, mode);
    if (!same) {
        VoImage::StretchRectFrom(source, sourceRect, destRect, mode, clip);
        return;
    }
    VoStretchMap m;
    if (!m.Init(*this, sourceRect, destRect, clip)) return;
    // Outside the source the copy writes what the 16-bit path would: transparent black.
    const Px outside = Traits::OutsidePixel();
    const std::vector<NearestRun> runs = NearestRuns(m);
    ForRows(m.top, m.bottom, Overlaps(same), [&](int32_t y) {
        const int32_t sy = m.NearestY(y);
        const bool rowInside = sy >= 0 && sy < same->height_;
        const uint8_t* srow = rowInside ? same->Row(sy) : nullptr;
        uint8_t* drow = Row(y);
        int32_t x = m.left;
        for (const NearestRun& run : runs) {
            const int32_t sx = run.sourceX;
            const Px p = rowInside && sx >= 0 && sx < same->width_ ? Traits::Load(srow, sx) : outside;
            for (const int32_t end = x + run.count; x < end; ++x)
                Traits::Store(drow, x, p);
        }
    });
}

template <class Px>
void VoTypedImage<Px>::CompositeStretchedRectFrom(const VoImage* source, const VoRect& sourceRect,
                                                  const VoRect& destRect, float opacity, VoResampleMode mode,
                                                  const VoRect* clip) {
    const VoTypedImage* same = NearestBufferSource(source, sourceRect, destRect, mode);
    // From 0.99 the opacity counts as full.
    if (!same || !(PxClampUnit(opacity) >= 0.99f)) {
        VoImage::CompositeStretchedRectFrom(source, sourceRect, destRect, opacity, mode, clip);
        return;
    }
    VoStretchMap m;
    if (!m.Init(*this, sourceRect, destRect, clip)) return;
    // Outside the source the destination stays as it is, as a transparent source leaves it.
    const std::vector<NearestRun> runs = NearestRuns(m);
    // Laid over itself, a run's source pixel may change under it: it is read anew for each pixel.
    const bool overlaps = Overlaps(same);
    ForRows(m.top, m.bottom, overlaps, [&](int32_t y) {
        const int32_t sy = m.NearestY(y);
        if (sy < 0 || sy >= same->height_) return;
        const uint8_t* srow = same->Row(sy);
        uint8_t* drow = Row(y);
        int32_t x = m.left;
        for (const NearestRun& run : runs) {
            const int32_t sx = run.sourceX, end = x + run.count;
            if (sx < 0 || sx >= same->width_) {
                x = end;
                continue;
            }
            const Px s = Traits::Load(srow, sx);
            for (; x < end; ++x) {
                Px d = Traits::Load(drow, x);
                Traits::OverRule(d, overlaps ? Traits::Load(srow, sx) : s);
                Traits::Store(drow, x, d);
            }
        }
    });
}
