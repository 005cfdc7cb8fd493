// The bilinear stretch of a one-byte mask's plain bytes, a row at a time: each column's source pixels and
// weights worked out once, then per pixel the bilinear sample's lerps (across, then down) on the bytes in
// place, as the mask's own sampler forms them. The stretched copy between plain masks writes these rows;
// a caller that only reads the stretch takes them without an image of it.
#pragma once

#include <cstdint>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "image/ops/VoStretchMap.h"

class VoBilinearByteRows {
public:
    // Both are held: they outlive the rows.
    VoBilinearByteRows(const VoTypedImageAlphaByte& source, const VoStretchMap& map);

    // Row y of the map's span (top .. bottom): its pixels left .. right into out[0] onwards.
    void Row(int32_t y, uint8_t* out) const;

    // The across lerps of the two source rows a caller's last row read, held for its next rows: a
    // stretch that enlarges reads the same pair for several rows.
    struct Across {
        int32_t top = -1, bottom = -1;
        std::vector<uint8_t> topLerps, bottomLerps;
    };
    // The same row, the same bytes, from the pair held where the row reads it (held is the caller's own,
    // one a thread).
    void Row(int32_t y, uint8_t* out, Across& held) const;

private:
    struct Tap {
        bool inside;
        int32_t i0, i1;
        uint32_t weight;
    };
    static Tap TapAt(float v, int32_t size);
    // Source row r's across lerps at each column (0 where the column falls outside).
    void AcrossRow(int32_t r, uint8_t* out) const;

    const VoTypedImageAlphaByte& source_;
    const VoStretchMap& map_;
    std::vector<Tap> columns_;
    std::vector<uint8_t> insideColumns_;  // 1 where the column's tap is inside, for the row loops
};
