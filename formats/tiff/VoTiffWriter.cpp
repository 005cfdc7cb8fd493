/*
 * Builds a whole TIFF in memory. The positions of all values kept outside the directory are
 * computed first from the entry count, and the header, entries, resolutions, bit depths and strip
 * arrays must then be written in exactly that order and size. Pixels follow strip by strip,
 * converted to RGBA or CMYK and LZW-coded, and each strip's offset and size are patched into the
 * directory part once known.
 */
#include "formats/tiff/VoTiffWriter.h"

#include <algorithm>
#include <cmath>

#include "core/progress/RenderProgress.h"
#include "formats/common/VoByteWriter.h"
#include "formats/tiff/VoTiffLzw.h"

namespace {

uint32_t ResolutionNumerator(float ppi) {
    const float v = ppi * 10000.0f;
    // Written so that NaN fails the test too and gives 0, as zero and negative values do; 72 ppi
    // gives 720000, over a denominator of 10000.
    if (!(v > 0.0f)) return 0;
    return v >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(v);
}

}  // namespace

void VoRgbToCmykBytes(const VoBgra& p, uint8_t cmyk[4]) {
    const int c = 255 - p.r, m = 255 - p.g, y = 255 - p.b;
    const int k = std::min({c, m, y});
    cmyk[3] = static_cast<uint8_t>(k);
    // Pure black would divide by 255 - k = 0 below. Otherwise fractions are cut off: RGB 200, 100,
    // 50 has complements 55, 155, 205, so K is 55 and the inks are 0, 127 and 191.
    if (k == 255) {
        cmyk[0] = cmyk[1] = cmyk[2] = 255;
        return;
    }
    const int ink[3] = {c, m, y};
    for (int i = 0; i < 3; ++i)
        cmyk[i] = static_cast<uint8_t>(static_cast<float>(ink[i] - k) / static_cast<float>(255 - k) * 255.0f);
}

std::vector<uint8_t> VoWriteTiff(const VoRgbaRaster& picture, bool cmyk, float xResolution,
                                 float yResolution) {
    if (picture.IsEmpty()) return {};
    const uint64_t width = static_cast<uint64_t>(picture.Width());
    const uint64_t height = static_cast<uint64_t>(picture.Height());
    const uint64_t rowBytes = 4 * width;
    // At least one row however wide the picture: width 100 gives 8000 / 400 + 1 = 21 rows, and 50
    // such rows make 3 strips of 21, 21 and 8.
    const uint64_t rowsPerStrip = 8000 / rowBytes + 1;
    const uint64_t strips = (rowsPerStrip - 1 + height) / rowsPerStrip;
    // Must equal the number of entry() calls below, since every position after it depends on it;
    // RGB has one more, tag 338 for the fourth sample.
    const uint32_t n = cmyk ? 15 : 16;
    // 14 is the 8-byte header, the 2-byte entry count and the 4-byte link after the entries; each
    // resolution then takes 8 bytes, as do the four bit depths.
    const uint32_t xResPos = 14 + 12 * n, yResPos = 22 + 12 * n, bitsPos = 30 + 12 * n;
    const uint32_t offsetsPos = 38 + 12 * n;
    const uint32_t countsPos = static_cast<uint32_t>(offsetsPos + 4 * strips);

    VoByteWriter w(false);
    w.U8('I');
    w.U8('I');
    w.U16(42);
    w.U32(8);
    w.U16(static_cast<uint16_t>(n));
    uint64_t offsetsValuePos = 0, countsValuePos = 0;
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        w.U16(tag);
        w.U16(type);
        w.U32(count);
        const uint64_t at = w.Position();
        w.U32(value);
        return at;
    };
    const uint32_t stripCount = static_cast<uint32_t>(strips);
    // Entries in ascending tag order, as readers expect.
    entry(254, 4, 1, 0);
    entry(255, 4, 1, 1);
    entry(256, 4, 1, static_cast<uint32_t>(width));
    entry(257, 4, 1, static_cast<uint32_t>(height));
    entry(258, 3, 4, bitsPos);
    entry(259, 4, 1, 5);
    entry(262, 4, 1, cmyk ? 5 : 2);
    offsetsValuePos = entry(273, 4, stripCount, offsetsPos);
    entry(277, 4, 1, 4);
    entry(278, 4, 1, static_cast<uint32_t>(rowsPerStrip));
    countsValuePos = entry(279, 4, stripCount, countsPos);
    entry(282, 5, 1, xResPos);
    entry(283, 5, 1, yResPos);
    entry(284, 4, 1, 1);
    entry(296, 4, 1, 2);
    if (!cmyk) entry(338, 4, 1, 0);
    w.U32(0);
    w.U32(ResolutionNumerator(xResolution));
    w.U32(10000);
    w.U32(ResolutionNumerator(yResolution));
    w.U32(10000);
    for (int i = 0; i < 4; ++i)
        w.U16(8);
    // A single offset or count sits in its entry, so no arrays are written then. Otherwise these
    // values only reserve the space that the strip loop patches.
    if (strips > 1) {
        for (uint64_t s = 0; s < strips; ++s)
            w.U32(offsetsPos);
        for (uint64_t s = 0; s < strips; ++s)
            w.U32(countsPos);
    }

    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(rowsPerStrip * rowBytes));
    std::vector<uint8_t> coded;
    VoTiffLzwEncoder encoder;
    uint64_t y = 0;
    for (uint64_t s = 0; s < strips; ++s) {
        const uint64_t rows = std::min<uint64_t>(rowsPerStrip, height - y);
        raw.resize(static_cast<size_t>(rows * rowBytes));
        uint8_t* out = raw.data();
        for (uint64_t r = 0; r < rows; ++r, ++y) {
            ProgressRowDone(static_cast<int32_t>(y), static_cast<int32_t>(height));
            const VoBgra* row = picture.Row(static_cast<int32_t>(y));
            for (uint64_t x = 0; x < width; ++x, out += 4) {
                if (cmyk) {
                    VoRgbToCmykBytes(row[x], out);
                } else {
                    out[0] = row[x].r, out[1] = row[x].g, out[2] = row[x].b, out[3] = row[x].a;
                }
            }
        }
        coded.clear();
        const size_t size = encoder.Encode(raw.data(), raw.size(), coded);
        const uint32_t dataPos = static_cast<uint32_t>(w.Position());
        if (strips > 1) {
            w.PatchU32(offsetsPos + 4 * s, dataPos);
            w.PatchU32(countsPos + 4 * s, static_cast<uint32_t>(size));
        } else {
            w.PatchU32(offsetsValuePos, dataPos);
            w.PatchU32(countsValuePos, static_cast<uint32_t>(size));
        }
        w.Bytes(coded);
    }
    return w.Take();
}
