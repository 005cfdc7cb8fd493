#include "formats/tiff/VoTiffReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "formats/common/VoByteReader.h"
#include "formats/common/VoImageLimits.h"
#include "formats/common/VoPackBits.h"
#include "formats/tiff/VoTiffFaxCodes.h"
#include "formats/tiff/VoTiffLzw.h"

namespace {

constexpr uint32_t kNone = 1, kHuffman = 2, kGroup3 = 3, kLzw = 5, kPackBits = 32773;
// Group 3 options: two-dimensional coding, uncompressed mode.
constexpr uint32_t kGroup3TwoDimensional = 1, kGroup3Uncompressed = 2;
// LZW packs at most about 2,700 bytes into one, eight 1-bit pixels each.
constexpr int64_t kMaxPixelsPerFileByte = 32768;
constexpr uint32_t kMaxSamples = 8;

struct Field {
    bool present = false;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;
    uint64_t entryPos = 0;
};

int TypeBits(uint16_t type) {
    switch (type) {
        case 1:
        case 2:
            return 8;
        case 3:
            return 16;
        case 5:
            return 64;
        default:
            return 32;
    }
}

class Directory {
public:
    Directory(VoByteReader& r, uint64_t base) : r_(r), base_(base) {}

    // One value of the given size at the current position; a rational is numerator / denominator.
    uint64_t ReadValue(int bits) {
        switch (bits) {
            case 8:
                return r_.U8();
            case 16:
                return r_.U16();
            case 32:
                return r_.U32();
            case 64: {
                const int32_t num = r_.I32(), den = r_.I32();
                return den == 0 ? 0 : static_cast<uint64_t>(static_cast<int64_t>(num) / den);
            }
            default:
                return 0;
        }
    }

    // Element i of an array field: in the entry itself when the values fit in its four bytes, else at
    // its offset.
    uint64_t Element(const Field& f, uint64_t i) {
        const int bits = TypeBits(f.type);
        if (f.count == 1 && i == 0) return f.value;
        const uint64_t bytes = static_cast<uint64_t>(bits / 8);
        if (static_cast<uint64_t>(f.count) * bits <= 32) {
            r_.Seek(f.entryPos + 8 + i * bytes);
        } else if (!r_.Seek(base_ + f.value + i * bytes)) {
            return 0;
        }
        return ReadValue(bits);
    }

    uint64_t Base() const { return base_; }

private:
    VoByteReader& r_;
    uint64_t base_;
};

struct Layout {
    int64_t width = 0, height = 0;
    uint32_t bits = 24;
    uint32_t samples = 3;
    uint32_t compression = kNone;
    uint32_t photometric = 1;
    uint32_t planar = 1;
    uint32_t predictor = 1;
    uint32_t group3Options = 0;
    uint64_t rowsPerStrip = 0;
    bool bigEndian = false;
    std::array<VoBgra, 256> palette{};
};

uint16_t Value16(const uint8_t* p, bool big) {
    return big ? static_cast<uint16_t>((p[0] << 8) | p[1]) : static_cast<uint16_t>((p[1] << 8) | p[0]);
}
void Store16(uint8_t* p, uint16_t v, bool big) {
    p[big ? 0 : 1] = static_cast<uint8_t>(v >> 8);
    p[big ? 1 : 0] = static_cast<uint8_t>(v);
}

// Whether the samples of a pixel are 16-bit values (48-bit RGB, 64-bit CMYK, 16-bit grey) rather than
// bytes.
bool WideSamples(const Layout& l) {
    return l.bits == 48 || l.bits == 64 || (l.bits == 16 && l.samples == 1);
}

// Undoes horizontal differencing: each sample is the running sum of the stored differences of its
// channel from the row start.
void UndoPredictor(uint8_t* row, const Layout& l) {
    if (WideSamples(l)) {
        const int64_t stride = l.bits / 16;
        for (int64_t i = stride; i < l.width * stride; ++i)
            Store16(row + 2 * i,
                    static_cast<uint16_t>(Value16(row + 2 * i, l.bigEndian) +
                                          Value16(row + 2 * (i - stride), l.bigEndian)),
                    l.bigEndian);
    } else if (l.bits >= 8 && l.bits % 8 == 0) {
        const int64_t stride = l.bits / 8;
        for (int64_t i = stride; i < l.width * stride; ++i)
            row[i] = static_cast<uint8_t>(row[i] + row[i - stride]);
    }
}

VoBgra Rgb(int r, int g, int b) {
    return VoBgra{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 255};
}

// A separated file without a colour profile means its inks as the programs that write such files do:
// each colour is what its ink leaves of white times what the black leaves, (255 - C)(255 - K) / 255
// rounded, whatever the compression. Taking the black off white again ((255 - C - K), as the press
// tables do for a file of this layout too) darkens every shadow twice and tints a photograph orange.
int InkLeft(int ink, int black) {
    return ((255 - ink) * (255 - black) + 127) / 255;
}
VoBgra InkLight(int c, int m, int y, int k) {
    return Rgb(InkLeft(c, k), InkLeft(m, k), InkLeft(y, k));
}
// The same in 16 bits, then rounded to eight.
int InkLeft16(int ink, int black) {
    const int64_t left = (int64_t{65535 - ink} * (65535 - black) + 32767) / 65535;
    return static_cast<int>((left + 128) / 257);
}
VoBgra InkLight16(const uint16_t v[4]) {
    return Rgb(InkLeft16(v[0], v[3]), InkLeft16(v[1], v[3]), InkLeft16(v[2], v[3]));
}

// Whether ConvertRow knows the layout.
bool KnownLayout(const Layout& l) {
    switch (l.bits) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 48:
            return true;
        case 32:
        case 40:
            return l.photometric == 0 || l.photometric == 2 || l.photometric == 5;
        case 64:
            return l.photometric == 5 && l.samples == 4;
        default:
            return false;
    }
}

// One row of samples in a known layout to pixels.
void ConvertRow(const uint8_t* row, int64_t y, const Layout& l, VoRgbaRaster& picture) {
    const bool inverted = l.photometric == 0;
    switch (l.bits) {
        case 1:
            for (int64_t x = 0; x < l.width; ++x) {
                const int bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
                picture.Set(x, y, (bit == 0) == inverted ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
            }
            break;
        case 2:
        case 4:
        case 8: {
            const int perByte = 8 / static_cast<int>(l.bits);
            const int max = (1 << l.bits) - 1;
            for (int64_t x = 0; x < l.width; ++x) {
                const int shift = static_cast<int>(8 - l.bits * (1 + x % perByte));
                const int v = (row[x / perByte] >> shift) & max;
                picture.Set(x, y, l.palette[inverted ? max - v : v]);
            }
            break;
        }
        case 16:
            for (int64_t x = 0; x < l.width; ++x) {
                if (l.samples == 1) {
                    const int v = Value16(row + 2 * x, l.bigEndian) >> 8;
                    picture.Set(x, y, l.palette[inverted ? 255 - v : v]);
                } else {
                    VoBgra p = l.palette[inverted ? 255 - row[2 * x] : row[2 * x]];
                    p.a = row[2 * x + 1];
                    picture.Set(x, y, p);
                }
            }
            break;
        case 24: {
            // Compressed three-ink files hold cyan, magenta and yellow without black.
            const bool inks = l.compression != kNone && l.photometric == 5;
            for (int64_t x = 0; x < l.width; ++x) {
                const uint8_t* s = row + 3 * x;
                picture.Set(x, y,
                            inks       ? InkLight(s[0], s[1], s[2], 0)
                            : inverted ? Rgb(255 - s[0], 255 - s[1], 255 - s[2])
                                       : Rgb(s[0], s[1], s[2]));
            }
            break;
        }
        case 32:
        case 40: {
            const int64_t step = l.bits / 8;
            for (int64_t x = 0; x < l.width; ++x) {
                const uint8_t* s = row + step * x;
                if (inverted) {
                    picture.Set(x, y, Rgb(255 - s[0], 255 - s[1], 255 - s[2]));
                } else if (l.photometric == 2) {
                    picture.Set(x, y, Rgb(s[0], s[1], s[2]));
                } else if (l.photometric == 5) {
                    VoBgra p = InkLight(s[0], s[1], s[2], s[3]);
                    if (step == 5) p.a = s[4];
                    picture.Set(x, y, p);
                }
            }
            break;
        }
        case 48: {
            const bool invert48 = inverted || (l.compression != kNone && l.photometric == 5);
            for (int64_t x = 0; x < l.width; ++x) {
                int v[3];
                for (int k = 0; k < 3; ++k) {
                    const int s = Value16(row + 6 * x + 2 * k, l.bigEndian);
                    v[k] = (invert48 ? 65535 - s : s) >> 8;
                }
                picture.Set(x, y, Rgb(v[0], v[1], v[2]));
            }
            break;
        }
        case 64:
            // 16-bit inks.
            if (l.photometric != 5 || l.samples != 4) break;
            for (int64_t x = 0; x < l.width; ++x) {
                uint16_t v[4];
                for (int k = 0; k < 4; ++k)
                    v[k] = Value16(row + 8 * x + 2 * k, l.bigEndian);
                picture.Set(x, y, InkLight16(v));
            }
            break;
        default:
            break;
    }
}

// False when the colour map is not all in the file: its missing entries would paint the picture black.
bool BuildPalette(Directory& dir, VoByteReader& r, const Field& colorMap, Layout& l) {
    if (colorMap.present) {
        const int bits = TypeBits(colorMap.type);
        const uint64_t entries = colorMap.count / 3;
        const uint64_t used = std::min<uint64_t>(entries, 256);
        const int shift = bits > 8 ? bits - 8 : 0;
        const uint64_t bytes = static_cast<uint64_t>(bits / 8);
        // The last entry read is that of the third channel; the map is read from its offset, never from
        // inside its entry however short it is.
        const uint64_t end = dir.Base() + colorMap.value + (2 * entries + used) * bytes;
        if (entries == 0 || end > r.Size()) return false;
        for (int channel = 0; channel < 3; ++channel) {
            if (!r.Seek(dir.Base() + colorMap.value + channel * entries * bytes)) return false;
            for (uint64_t k = 0; k < used; ++k) {
                const uint8_t v = static_cast<uint8_t>(dir.ReadValue(bits) >> shift);
                VoBgra& p = l.palette[k];
                (channel == 0 ? p.r : channel == 1 ? p.g : p.b) = v;
                p.a = 255;
            }
        }
        return true;
    }
    if (l.bits < 9 || l.bits == 16) {
        const int n = l.bits == 16 ? 256 : 1 << l.bits;
        const int den = std::max(n - 1, 1);
        for (int k = 0; k < n && k < 256; ++k) {
            const int v = k * 255 / den;
            l.palette[k] = Rgb(v, v, v);
        }
    }
    return true;
}

// Planar files of fewer than 9 bits: each row holds one slice of width bits per bit of the value. False
// when a slice is not in the file.
bool ReadBitPlanes(VoByteReader& r, uint64_t start, const Layout& l, VoRgbaRaster& picture) {
    const uint64_t sliceBytes = static_cast<uint64_t>((l.width + 7) / 8);
    std::vector<uint32_t> values(static_cast<size_t>(l.width));
    for (int64_t y = 0; y < l.height; ++y) {
        std::fill(values.begin(), values.end(), 0);
        for (uint32_t p = 0; p < l.bits; ++p) {
            const auto slice =
                r.Bytes(start + (static_cast<uint64_t>(y) * l.bits + p) * sliceBytes, sliceBytes);
            if (slice.size() < sliceBytes) return false;
            for (int64_t x = 0; x < l.width; ++x) {
                if (static_cast<uint64_t>(x >> 3) < slice.size() && ((slice[x >> 3] >> (7 - (x & 7))) & 1))
                    values[x] += 1u << p;
            }
        }
        const uint32_t max = (1u << l.bits) - 1;
        for (int64_t x = 0; x < l.width; ++x)
            picture.Set(x, y, l.palette[(l.photometric == 0 ? max - values[x] : values[x]) & 255]);
    }
    return true;
}

// Where the header starts (0, or 128 past a MacBinary header) and the byte order it gives; false when
// neither place holds one.
bool FindByteOrder(VoByteReader& r, uint64_t& base) {
    auto byteOrderAt = [&](uint64_t pos) {
        const auto b = r.Bytes(pos, 2);
        if (b.size() == 2 && b[0] == b[1] && (b[0] == 'I' || b[0] == 'M')) {
            r.SetBigEndian(b[0] == 'M');
            return true;
        }
        return false;
    };
    base = 0;
    if (byteOrderAt(0)) return true;
    base = 128;
    return byteOrderAt(128);
}

// The fields of the directory the reader reads beside the layout's own.
struct DirectoryFields {
    Field bits, strips, colorMap;
    bool haveWidth = false, haveHeight = false;
};

// The directory entry at `at`: its tag, and the field with its value (a single byte or short in place,
// else the 32-bit value or offset).
uint16_t ReadEntry(VoByteReader& r, uint64_t at, Field& f) {
    r.Seek(at);
    f.present = true;
    f.entryPos = at;
    const uint16_t tag = r.U16();
    f.type = r.U16();
    f.count = r.U32();
    if (f.count == 1 && f.type == 1) {
        f.value = r.U8();
    } else if (f.count == 1 && f.type == 3) {
        f.value = r.U16();
    } else {
        f.value = r.U32();
    }
    return tag;
}

// The entry's field into the layout or the fields it belongs to; tags the reader does not use are left.
void TakeEntry(uint16_t tag, const Field& f, Layout& l, DirectoryFields& fields) {
    switch (tag) {
        case 256:
            l.width = f.value;
            fields.haveWidth = true;
            break;
        case 257:
            l.height = f.value;
            fields.haveHeight = true;
            break;
        case 258:
            fields.bits = f;
            break;
        case 259:
            l.compression = f.value;
            break;
        case 262:
            l.photometric = f.value;
            break;
        case 273:
            fields.strips = f;
            break;
        case 277:
            l.samples = f.value;
            break;
        case 278:
            l.rowsPerStrip = f.value;
            break;
        case 284:
            l.planar = l.samples == 1 ? 1 : f.value;
            break;
        case 292:
            l.group3Options = f.value;
            break;
        case 317:
            l.predictor = f.value;
            break;
        case 320:
            fields.colorMap = f;
            break;
        default:
            break;
    }
}

// The bits of a pixel: the sum of every sample's (0 when there are too many samples to add, or too many
// bits).
void TakeBits(Directory& dir, const Field& bitsField, Layout& l) {
    if (bitsField.present && bitsField.count != 1) {
        l.bits = 0;
        if (bitsField.count <= kMaxSamples) {
            for (uint32_t i = 0; i < bitsField.count; ++i)
                l.bits += static_cast<uint32_t>(dir.Element(bitsField, i));
        }
    } else if (bitsField.present) {
        l.bits = bitsField.value;
    }
    if (l.bits > 32 * kMaxSamples) l.bits = 0;
}

// The whole rows of a strip of `rows` rows decoded from in into out. Only whole rows count: a row the
// strip holds part of is as missing as one it lacks.
uint64_t DecodeStrip(std::span<const uint8_t> in, std::span<uint8_t> out, uint64_t rows, uint64_t rowBytes,
                     const Layout& l, bool oneDimensionalFax) {
    if (l.compression == kNone) {
        const size_t n = std::min(in.size(), out.size());
        if (n) std::memcpy(out.data(), in.data(), n);
        return n / rowBytes;
    }
    if (l.compression == kLzw) {
        size_t written = 0;
        VoDecodeTiffLzw(in, out, &written);
        return written / rowBytes;
    }
    if (l.compression == kPackBits) {
        uint64_t rowsDecoded = 0;
        size_t pos = 0;
        while (rowsDecoded < rows && pos < in.size()) {
            size_t used = 0;
            const size_t filled =
                VoDecodePackBits(out.subspan(rowsDecoded * rowBytes, rowBytes), in.subspan(pos), &used);
            if (filled < rowBytes) break;
            pos += used;
            ++rowsDecoded;
        }
        return rowsDecoded;
    }
    return VoDecodeModifiedHuffman(in, out, rowBytes, l.width, l.photometric != 0, oneDimensionalFax);
}

// The strips decoded and their rows turned into the picture; false when a row is missing.
bool ReadStrips(VoByteReader& r, Directory& dir, const Field& strips, uint64_t base, const Layout& l,
                bool oneDimensionalFax, uint64_t rowBytes, VoRgbaRaster& picture) {
    std::vector<uint8_t> buffer(static_cast<size_t>(rowBytes * static_cast<uint64_t>(l.height)));
    std::vector<bool> rowDone(static_cast<size_t>(l.height));
    for (uint64_t i = 0; i < strips.count; ++i) {
        const uint64_t firstRow = i * l.rowsPerStrip;
        if (firstRow >= static_cast<uint64_t>(l.height)) break;
        const uint64_t rows = std::min<uint64_t>(l.rowsPerStrip, l.height - firstRow);
        const auto in = r.Bytes(base + dir.Element(strips, i), UINT64_MAX);
        const std::span<uint8_t> out(buffer.data() + firstRow * rowBytes, rows * rowBytes);
        const uint64_t rowsDecoded = DecodeStrip(in, out, rows, rowBytes, l, oneDimensionalFax);
        for (uint64_t k = 0; k < rowsDecoded; ++k)
            rowDone[firstRow + k] = true;
    }
    for (int64_t y = 0; y < l.height; ++y) {
        if (!rowDone[y]) return false;
        uint8_t* row = buffer.data() + y * rowBytes;
        if (l.compression != kNone && l.predictor == 2) UndoPredictor(row, l);
        ConvertRow(row, y, l, picture);
    }
    return true;
}

}  // namespace

bool VoReadTiff(std::span<const uint8_t> file, VoRgbaRaster& picture) {
    VoByteReader r(file);
    uint64_t base = 0;
    if (!FindByteOrder(r, base)) return false;
    Layout l;
    l.bigEndian = r.IsBigEndian();
    r.Seek(base + 2);
    r.U16();  // version, not tested
    const uint64_t dirPos = base + r.U32();
    if (!r.Seek(dirPos)) return false;
    const uint16_t entries = r.U16();

    Directory dir(r, base);
    DirectoryFields fields;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint64_t at = dirPos + 2 + 12ull * i;
        // A directory cut short would leave its later fields, the coding among them, at their defaults.
        if (!r.Seek(at + 12)) return false;
        Field f;
        const uint16_t tag = ReadEntry(r, at, f);
        TakeEntry(tag, f, l, fields);
    }
    // Group 3 fax is read when its rows are coded one-dimensionally, as Modified Huffman is.
    const bool oneDimensionalFax =
        l.compression == kGroup3 && (l.group3Options & (kGroup3TwoDimensional | kGroup3Uncompressed)) == 0;
    if (l.compression != kNone && l.compression != kHuffman && l.compression != kLzw &&
        l.compression != kPackBits && !oneDimensionalFax)
        return false;
    if (!fields.haveWidth || !fields.haveHeight || VoCheckedImageBytes(l.width, l.height, 32) < 0 ||
        !VoPlausibleImageSize(l.width, l.height, file.size(), kMaxPixelsPerFileByte))
        return false;

    TakeBits(dir, fields.bits, l);
    const uint64_t rowBytes = (static_cast<uint64_t>(l.bits) * l.width + 7) / 8;
    const uint64_t total = rowBytes * static_cast<uint64_t>(l.height);
    if (total > kVoMaxImageBytes) return false;
    if (l.rowsPerStrip == 0 || l.rowsPerStrip > static_cast<uint64_t>(l.height)) l.rowsPerStrip = l.height;

    VoRgbaRaster result(static_cast<int32_t>(l.width), static_cast<int32_t>(l.height), Rgb(255, 255, 255));
    if (!BuildPalette(dir, r, fields.colorMap, l)) return false;

    // A picture whose pixels are not all there is refused, not shown white where they are missing.
    const Field& strips = fields.strips;
    if (!strips.present || l.bits == 0) return false;
    if (l.compression == kNone && l.planar == 2) {
        if (l.bits >= 9 || !ReadBitPlanes(r, base + dir.Element(strips, 0), l, result)) return false;
    } else if (!KnownLayout(l) || !ReadStrips(r, dir, strips, base, l, oneDimensionalFax, rowBytes, result)) {
        return false;
    }
    picture = std::move(result);
    return true;
}
