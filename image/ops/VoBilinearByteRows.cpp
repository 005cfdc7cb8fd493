/*
 * Stretches a byte mask bilinearly, one destination row at a time. The constructor turns each
 * destination column into a tap, a pair of source indices with a weight, and each Row call makes
 * one more tap for its y. The plain Row blends across and then down per pixel. The other keeps the
 * across results of two source rows in the caller's Across and runs only the down step when they
 * still fit.
 */
#include "image/ops/VoBilinearByteRows.h"

#include <algorithm>
#include <utility>

#include "image/ops/VoTypedImageSampling.h"
#include "image/pixels/PxNumeric.h"

VoBilinearByteRows::Tap VoBilinearByteRows::TapAt(float v, int32_t size) {
    float f = 0.0f;
    Tap t;
    // Half-open range; a NaN fails both comparisons and counts as outside.
    t.inside = v >= 0.0f && v < static_cast<float>(size);
    t.i0 = vo_sampling::ClampedIndex(v, size, f);
    // At the last pixel both indices are the same, so no read passes the edge.
    t.i1 = t.i0 < size - 1 ? t.i0 + 1 : t.i0;
    t.weight = PxByteWeight(f);
    return t;
}

namespace {

// out[i] = PxByteLerp(top[i], bottom[i], weight) where the column is inside, else outside: the lerp's sum
// stays under 2^16 (bytes times weights of 256 at most), so it is worked in 16-bit lanes.
__attribute__((optimize("vect-cost-model=dynamic"))) void DownLerps(
    const uint8_t* __restrict top, const uint8_t* __restrict bottom, const uint8_t* __restrict inside,
    size_t n, uint32_t weight, uint8_t outside, uint8_t* __restrict out) {
    const auto w = static_cast<uint16_t>(weight), rest = static_cast<uint16_t>(256 - weight);
    for (size_t i = 0; i < n; ++i) {
        // At most 255 * 256 = 65280. With top 100, bottom 200 and weight 64 it is 12800 + 19200 =
        // 32000, giving 125.
        const auto sum = static_cast<uint16_t>(static_cast<uint16_t>(bottom[i] * w) +
                                               static_cast<uint16_t>(top[i] * rest));
        out[i] = inside[i] ? static_cast<uint8_t>(sum >> 8) : outside;
    }
}

}  // namespace

VoBilinearByteRows::VoBilinearByteRows(const VoTypedImageAlphaByte& source, const VoStretchMap& map)
    : source_(source), map_(map) {
    // Both ends are inclusive, hence the + 1; the map's span must not be reversed, or the size
    // would wrap.
    columns_.resize(static_cast<size_t>(map.right - map.left + 1));
    insideColumns_.resize(columns_.size());
    for (int32_t x = map.left; x <= map.right; ++x) {
        const size_t i = static_cast<size_t>(x - map.left);
        columns_[i] = TapAt(map.QuotientX(x), source.GetWidth());
        insideColumns_[i] = columns_[i].inside ? 1 : 0;
    }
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

void VoBilinearByteRows::AcrossRow(int32_t r, uint8_t* out) const {
    const uint8_t* src = source_.Row(r);
    const size_t n = columns_.size();
    for (size_t i = 0; i < n; ++i) {
        const Tap& c = columns_[i];
        // The 0 only fills the place: DownLerps puts the outside value there.
        out[i] = c.inside ? PxByteLerp(src[c.i0], src[c.i1], c.weight) : uint8_t{0};
    }
}

void VoBilinearByteRows::Row(int32_t y, uint8_t* out, Across& held) const {
    const Tap row = TapAt(map_.QuotientY(y), source_.GetHeight());
    const uint8_t outside = VoPixelTraits<PxAlphaByte>::OutsidePixel().value;
    const size_t n = columns_.size();
    // Returns before held is touched, so the pair stays usable for later rows.
    if (!row.inside) {
        std::fill_n(out, n, outside);
        return;
    }
    // Only the length is checked, so held must stay with one source and map whose pixels do not
    // change meanwhile. The -1 matches no source row and forces both to be worked out.
    if (held.topLerps.size() != n) {
        held.topLerps.assign(n, 0);
        held.bottomLerps.assign(n, 0);
        held.top = held.bottom = -1;
    }
    // Going down, the last row's lower source row is this one's upper.
    if (row.i0 != held.top && row.i0 == held.bottom) {
        // From the pair (4, 5) to (5, 6), row 5 moves up and only row 6 is computed.
        std::swap(held.topLerps, held.bottomLerps);
        std::swap(held.top, held.bottom);
    }
    if (row.i0 != held.top) {
        AcrossRow(row.i0, held.topLerps.data());
        held.top = row.i0;
    }
    if (row.i1 != held.bottom) {
        AcrossRow(row.i1, held.bottomLerps.data());
        held.bottom = row.i1;
    }
    DownLerps(held.topLerps.data(), held.bottomLerps.data(), insideColumns_.data(), n, row.weight, outside,
              out);
}
