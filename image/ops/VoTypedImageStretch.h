// The buffer paths of the stretched copy and composite in the nearest mode, between images of one class;
// every other case goes to the interface bodies of VoImage.
#pragma once

#include "image/core/VoTypedImage.h"
#include "image/ops/VoStretchMap.h"
#include "image/pixels/PxNumeric.h"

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
    ForRows(m.top, m.bottom, Overlaps(same), [&](int32_t y) {
        const int32_t sy = m.NearestY(y);
        const bool rowInside = sy >= 0 && sy < same->height_;
        const uint8_t* srow = rowInside ? same->Row(sy) : nullptr;
        uint8_t* drow = Row(y);
        for (int32_t x = m.left; x <= m.right; ++x) {
            const int32_t sx = m.NearestX(x);
            Traits::Store(drow, x,
                          rowInside && sx >= 0 && sx < same->width_ ? Traits::Load(srow, sx) : outside);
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
    ForRows(m.top, m.bottom, Overlaps(same), [&](int32_t y) {
        const int32_t sy = m.NearestY(y);
        if (sy < 0 || sy >= same->height_) return;
        const uint8_t* srow = same->Row(sy);
        uint8_t* drow = Row(y);
        for (int32_t x = m.left; x <= m.right; ++x) {
            const int32_t sx = m.NearestX(x);
            if (sx < 0 || sx >= same->width_) continue;
            Px d = Traits::Load(drow, x);
            Traits::OverRule(d, Traits::Load(srow, sx));
            Traits::Store(drow, x, d);
        }
    });
}
