// Hand-built PSD files for the reader tests of the codec and of the file kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/common/VoByteWriter.h"

namespace psd_test {

// One layer record and its channel data.
struct LayerSpec {
    int32_t top = 0, left = 0, bottom = 1, right = 2;
    std::vector<int16_t> ids = {-1, 0, 1, 2};
    uint8_t opacity = 255;
    uint8_t flags = 8;
    std::string name;
    // Uncompressed rows per channel (width bytes each); extra channels get their own rows too.
    std::vector<std::vector<uint8_t>> channels;
};

// A file of the header, optional resources, layer records with uncompressed channel data and an
// uncompressed merged image (rows as given, 2 bytes a sample at depth 16).
inline std::vector<uint8_t> BuildPsd(uint16_t mode, uint16_t channels, uint32_t rows, uint32_t columns,
                                     const std::vector<LayerSpec>& layers,
                                     const std::vector<std::vector<uint8_t>>& merged, int16_t count = 0,
                                     bool oddResources = false, uint16_t depth = 8) {
    VoByteWriter w(true);
    w.U32(0x38425053);
    w.U16(1);
    w.Zeros(6);
    w.U16(channels);
    w.U32(rows);
    w.U32(columns);
    w.U16(depth);
    w.U16(mode);
    w.U32(0);
    if (oddResources) {
        VoByteWriter res(true);
        for (int i = 0; i < 3; ++i) {
            res.U32(0x3842494D);
            res.U16(static_cast<uint16_t>(1000 + i));
            const int n = i;  // names of lengths 0, 1, 2
            res.U8(static_cast<uint8_t>(n));
            res.Zeros(n);
            if ((1 + n) % 2) res.U8(0);
            res.U32(static_cast<uint32_t>(3 + i));  // data of odd and even sizes
            res.Zeros(3 + i);
            if ((3 + i) % 2) res.U8(0);
        }
        w.U32(static_cast<uint32_t>(res.Position()));
        w.Bytes(res.Data());
    } else {
        w.U32(0);
    }
    if (layers.empty()) {
        w.U32(0);
    } else {
        VoByteWriter s(true);
        s.U32(0);
        s.I16(count ? count : static_cast<int16_t>(layers.size()));
        for (const auto& l : layers) {
            s.U32(l.top);
            s.U32(l.left);
            s.U32(l.bottom);
            s.U32(l.right);
            s.U16(static_cast<uint16_t>(l.ids.size()));
            for (size_t k = 0; k < l.ids.size(); ++k) {
                s.I16(l.ids[k]);
                s.U32(static_cast<uint32_t>(2 + l.channels[k].size()));
            }
            s.U32(0x3842494D);
            s.U32(0x6E6F726D);
            s.U8(l.opacity);
            s.U8(0);
            s.U8(l.flags);
            s.U8(0);
            const size_t field = (1 + l.name.size() + 3) / 4 * 4;
            s.U32(static_cast<uint32_t>(8 + field));
            s.U32(0);
            s.U32(0);
            s.U8(static_cast<uint8_t>(l.name.size()));
            s.Bytes(std::span(reinterpret_cast<const uint8_t*>(l.name.data()), l.name.size()));
            s.Zeros(field - 1 - l.name.size());
        }
        for (const auto& l : layers)
            for (const auto& c : l.channels) {
                s.U16(0);
                s.Bytes(c);
            }
        w.U32(static_cast<uint32_t>(s.Position()));
        w.Bytes(s.Data());
    }
    w.U16(0);
    for (const auto& c : merged)
        w.Bytes(c);
    return w.Take();
}

}  // namespace psd_test
