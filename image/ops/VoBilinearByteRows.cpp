#include "image/ops/VoBilinearByteRows.h"

#include "image/ops/VoTypedImageSampling.h"
#include "image/pixels/PxNumeric.h"

VoBilinearByteRows::Tap VoBilinearByteRows::TapAt(float v, int32_t size) {
    float f = 0.0f;
    Tap t;
    t.inside = v >= 0.0f && v < static_cast<float>(size);
    t.i0 = vo_sampling::ClampedIndex(v, size, f);
    t.i1 = t.i0 < size - 1 ? t.i0 + 1 : t.i0;
    t.weight = PxByteWeight(f);
    return t;
}

VoBilinearByteRows::VoBilinearByteRows(const VoTypedImageAlphaByte& source, const VoStretchMap& map)
    : source_(source), map_(map) {
    columns_.resize(static_cast<size_t>(map.right - map.left + 1));
    for (int32_t x = map.left; x <= map.right; ++x)
        columns_[static_cast<size_t>(x - map.left)] = TapAt(map.QuotientX(x), source.GetWidth());
}

void VoBilinearByteRows::Row(int32_t y, uint8_t* out) const {
    const Tap row = TapAt(map_.QuotientY(y), source_.GetHeight());
    const uint8_t* r0 = source_.Row(row.i0);
    const uint8_t* r1 = source_.Row(row.i1);
    const uint8_t outside = VoPixelTraits<PxAlphaByte>::OutsidePixel().value;
    const size_t n = columns_.size();
    for (size_t i = 0; i < n; ++i) {
        const Tap& c = columns_[i];
        if (!row.inside || !c.inside) {
            out[i] = outside;
            continue;
        }
        const uint8_t top = PxByteLerp(r0[c.i0], r0[c.i1], c.weight);
        const uint8_t bottom = PxByteLerp(r1[c.i0], r1[c.i1], c.weight);
        out[i] = PxByteLerp(top, bottom, row.weight);
    }
}
