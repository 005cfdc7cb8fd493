/*
 * Turns BMP bytes into pixel rows and a raster back into BMP bytes. ReadHeader checks sizes, loads
 * the palette and keeps a view of the pixel data; Decode then uses that state, so it needs a
 * ReadHeader that returned true. Both row decoders count y down from height - 1 and store through
 * Picture::Set, which alone knows whether the file is bottom-up. VoReadBmp runs the two steps into
 * a raster, while VoWriteBmp builds its file on its own.
 */
#include "formats/bmp/VoBmpCodec.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "formats/common/VoByteReader.h"
#include "formats/common/VoByteWriter.h"
#include "formats/common/VoImageLimits.h"

namespace {

// A delta code skips up to 255 x 255 pixels in four bytes.
constexpr int64_t kMaxPixelsPerFileByte = 32768;

// The rows decoded into: blue, green, red (and alpha with four bytes a pixel).
struct Picture {
    uint8_t* base;
    int64_t pitch;
    int pixelBytes;
    int64_t width, height;
    bool bottomUp;
    // Stores at (x, y) counted as the file counts rows (y = 0 is the first stored row's image row).
    void Set(int64_t x, int64_t y, VoBgra p) {
        // Run-length deltas can move the position outside the picture, and this test is what drops
        // such pixels instead of writing beyond the rows.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // The first stored row arrives as y = height - 1. With a height of 10 that is y = 9, which
        // goes to memory row 9 in a bottom-up file and to row 0 in a top-down one.
        uint8_t* q = base + (bottomUp ? y : height - 1 - y) * pitch + x * pixelBytes;
        q[0] = p.b;
        q[1] = p.g;
        q[2] = p.r;
        if (pixelBytes == 4) q[3] = p.a;
    }
    void Fill(VoBgra p) {
        for (int64_t y = 0; y < height; ++y)
            for (int64_t x = 0; x < width; ++x)
                Set(x, y, p);
    }
};

using Palette = VoBmpDecoder::Palette;

void DecodeUncompressed(std::span<const uint8_t> data, int bits, uint64_t rowSize, const Palette& pal,
                        Picture& pic) {
    const int64_t w = pic.width, h = pic.height;
    for (int64_t r = 0; r < h; ++r) {
        // The offset is capped at the data's size because subspan must not start beyond the end.
        // The view runs on to the end of all data, not of this row.
        const auto row = data.subspan(std::min<uint64_t>(data.size(), r * rowSize));
        if (row.empty()) return;
        const int64_t y = h - 1 - r;
        for (int64_t x = 0; x < w; ++x) {
            const uint64_t bit = static_cast<uint64_t>(x) * bits;
            // Counts the bytes needed up to and including this pixel: at 4 bits, x = 2 starts at
            // bit 8 and needs (8 + 4 + 7) / 8 = 2 bytes.
            if ((bit + bits + 7) / 8 > row.size()) break;
            const uint8_t* p = row.data() + bit / 8;
            switch (bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 0 shifts by 7, x = 9 takes
                    // the second byte and shifts by 6.
                    pic.Set(x, y, pal[(p[0] >> (7 - (x & 7))) & 1]);
                    break;
                case 4:
                    pic.Set(x, y, pal[(x & 1) ? p[0] & 15 : p[0] >> 4]);
                    break;
                case 8:
                    pic.Set(x, y, pal[p[0]]);
                    break;
                case 16: {
                    // Low byte first, five bits a channel with blue lowest and the top bit
                    // ignored. Multiplying by 8 turns 31 into 248.
                    const int v = p[0] | (p[1] << 8);
                    pic.Set(x, y,
                            VoBgra{uint8_t((v & 31) * 8), uint8_t(((v >> 5) & 31) * 8),
                                   uint8_t(((v >> 10) & 31) * 8), 255});
                    break;
                }
                default:  // 24 and 32
                    pic.Set(x, y, VoBgra{p[0], p[1], p[2], 255});
                    break;
            }
        }
    }
}

// Run-length coded 8-bit (nibbles false) or 4-bit data; every byte index is tested against the data.
// False when the data ends before the picture does: neither its end mark nor its last row was reached.
bool DecodeRle(std::span<const uint8_t> data, bool nibbles, const Palette& pal, Picture& pic) {
    const int64_t w = pic.width;
    int64_t x = 0, y = pic.height - 1;
    size_t p = 0;
    // Moves on to the next stored row once a row is exactly full, and stays on the last one at y =
    // 0. The 4-bit runs and all literal pixels use it; 8-bit repeated runs do not, and drop what
    // passes the right edge.
    auto wrap = [&] {
        if (x == w) {
            x = 0;
            if (y != 0) --y;
        }
    };
    while (p + 1 < data.size() && (nibbles || y >= 0)) {
        const uint8_t b0 = data[p], b1 = data[p + 1];
        p += 2;
        // A repeated run: b0 pixels of b1. With 4 bits the two halves alternate, high half first,
        // so 5 and 0x12 give 1, 2, 1, 2, 1.
        if (b0 > 0) {
            for (int i = 0; i < b0; ++i) {
                if (nibbles) {
                    wrap();
                    pic.Set(x++, y, pal[(i & 1) ? b1 & 15 : b1 >> 4]);
                } else if (x < w) {
                    pic.Set(x++, y, pal[b1]);
                }
            }
        } else if (b1 == 0) {
            if (y != 0) --y;
            x = 0;
        } else if (b1 == 1) {
            return true;
        } else if (b1 == 2) {
            // A delta moves right and towards later stored rows; the pixels it passes keep the
            // colour Decode filled in beforehand.
            if (p + 1 >= data.size()) return false;
            x += data[p];
            y -= data[p + 1];
            p += 2;
        } else {
            // Literal pixels are padded to an even number of bytes: five pixels take (5 + 1) / 2 *
            // 2 = 6 bytes at 8 bits and (5 + 3) / 4 * 2 = 4 at 4 bits. The loop stops after b1
            // pixels, and the padding is skipped with p.
            const size_t bytes = nibbles ? (b1 + 3) / 4 * 2 : (b1 + 1) / 2 * 2;
            int done = 0;
            for (size_t k = 0; k < bytes && done < b1; ++k) {
                if (p + k >= data.size()) return false;
                const uint8_t v = data[p + k];
                for (int half = 0; half < (nibbles ? 2 : 1) && done < b1; ++half, ++done) {
                    wrap();
                    pic.Set(x++, y, pal[nibbles ? (half ? v & 15 : v >> 4) : v]);
                }
            }
            p += bytes;
        }
    }
    // 8-bit data may stop once its rows are filled; anything else ran out of bytes.
    return !nibbles && y < 0;
}

}  // namespace

bool VoBmpDecoder::ReadHeader(std::span<const uint8_t> file) {
    VoByteReader r(file, false);
    r.Skip(10);
    const uint32_t dataOffset = r.U32();
    const uint32_t headerSize = r.U32();
    int64_t width, height;
    int bits;
    uint32_t compression = 0, imageSize = 0, coloursUsed = 0;
    Palette& pal = palette_;
    // The 12-byte header has 16-bit sizes, no compression field and palette entries of three bytes
    // instead of four.
    const bool core = headerSize == 12;
    if (core) {
        width = r.U16();
        height = r.U16();
        r.U16();
        bits = r.U16();
    } else {
        width = r.I32();
        height = r.I32();
        r.U16();
        bits = r.U16();
        compression = r.U32();
        imageSize = r.U32();
        r.Skip(8);
        coloursUsed = r.U32();
        r.U32();
    }
    // Negative heights store rows top-down.
    const bool bottomUp = height > 0;
    // The value is already 64 bits wide, so even the lowest 32-bit height can be negated without
    // overflow.
    height = std::abs(height);
    // Nothing is sized from the header before these tests. The byte limit is taken at 32 bits a
    // pixel whatever the file's depth, since the output may need four bytes a pixel.
    if (!r.Ok() || width <= 0 || height == 0 || VoCheckedImageBytes(width, height, 32) < 0 ||
        !VoPlausibleImageSize(width, height, file.size(), kMaxPixelsPerFileByte))
        return false;

    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 =
    // 16 bytes.
    const uint64_t rowSize = (static_cast<uint64_t>(bits) * width + 31) / 32 * 4;
    // Run-length data may be longer than the rows they code: without a stored size they reach to the end.
    if (imageSize == 0) imageSize = UINT32_MAX;

    // The palette follows the 14-byte file header and the info header. This position matters to
    // the palette only, as the pixels are taken from dataOffset.
    r.Seek(14ull + headerSize);
    if (!core && (bits == 16 || bits == 32)) r.Skip(12);
    // Entries that the file does not store stay opaque black, so each possible index has a colour.
    pal.fill(VoBgra{0, 0, 0, 255});
    // Without a stored count the depth decides: 4 bits give 16 entries. A larger stored count is
    // cut to the 256 that the palette holds.
    const uint64_t entries = (!core && coloursUsed) ? coloursUsed : bits < 16 ? (1u << bits) : 0;
    const uint64_t kept = std::min<uint64_t>(entries, 256);
    bool paletteAlpha = false;
    for (uint64_t i = 0; i < kept; ++i) {
        VoBgra& e = pal[i];
        e.b = r.U8();
        e.g = r.U8();
        e.r = r.U8();
        e.a = core ? 255 : r.U8();
        paletteAlpha = paletteAlpha || (!core && e.a > 5);
    }
    // When no entry has an alpha above 5, the fourth byte is taken as unused and the colours
    // become opaque; otherwise they would come out nearly or fully transparent.
    if (!paletteAlpha)
        for (uint64_t i = 0; i < kept; ++i)
            pal[i].a = 255;

    rle_ = compression != 0 && (bits == 4 || bits == 8);
    // Uncompressed rows are as long as the header says, whatever the stored image size: a file that
    // holds fewer was cut short. The last row may lack its padding.
    const uint64_t needed = rowSize * (height - 1) + (static_cast<uint64_t>(bits) * width + 7) / 8;
    // Five pixels by two rows at 24 bits need 16 + 15 = 31 bytes. The test after Bytes also
    // catches a dataOffset that leaves too few bytes behind it.
    if (!rle_ && needed > file.size()) return false;
    data_ = r.Bytes(dataOffset, rle_ ? imageSize : needed);
    if (!rle_ && data_.size() < needed) return false;
    // The sizes are stored after the last refusal, but the palette and the data view may have
    // changed before one, so a false return leaves nothing fit for Decode.
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    bits_ = bits;
    rowSize_ = rowSize;
    bottomUp_ = bottomUp;
    withAlpha_ = !(bits == 16 || bits == 24 || (bits == 8 && !paletteAlpha));
    return true;
}

bool VoBmpDecoder::Decode(uint8_t* rows, int64_t rowBytes, int pixelBytes) const {
    Picture pic{rows, rowBytes, pixelBytes, width_, height_, bottomUp_};
    if (rle_) {
        // Colour for pixels that deltas and short lines leave out, with alpha forced to 255 even
        // if the palette entry has another.
        pic.Fill(VoBgra{palette_[0].b, palette_[0].g, palette_[0].r, 255});
        return DecodeRle(data_, bits_ == 4, palette_, pic);
    }
    // For other depths nothing is written and the rows keep what the caller put there.
    if (bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32)
        DecodeUncompressed(data_, bits_, rowSize_, palette_, pic);
    return true;
}

bool VoReadBmp(std::span<const uint8_t> file, VoRgbaRaster& picture, bool* withAlpha) {
    VoBmpDecoder decoder;
    if (!decoder.ReadHeader(file)) return false;
    // Decoding into a raster of its own and moving it at the end keeps picture untouched on
    // failure.
    VoRgbaRaster result(decoder.Width(), decoder.Height());
    if (!decoder.Decode(reinterpret_cast<uint8_t*>(result.Row(0)), int64_t{4} * decoder.Width(), 4))
        return false;
    if (withAlpha) *withAlpha = decoder.WithAlpha();
    picture = std::move(result);
    return true;
}

std::vector<uint8_t> VoWriteBmp(const VoRgbaRaster& picture, float xResolution, float yResolution) {
    if (picture.IsEmpty()) return {};
    const uint64_t width = static_cast<uint64_t>(picture.Width());
    const uint64_t rowSize = (24 * width + 31) / 32 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(rowSize * picture.Height());
    auto perMetre = [](float ppi) {
        // Inches to metres: 72 pixels per inch give 2834.64, stored as 2834. Zero, negative, NaN
        // and too large values are stored as 0, and the test comes before a cast that could not
        // hold them.
        const float v = ppi * 39.37f;
        return v > 0.0f && v < 2147483647.0f ? static_cast<uint32_t>(v) : 0u;
    };
    VoByteWriter w(false);
    w.U8('B');
    w.U8('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and therefore also the offset of
    // the pixels written below.
    w.U32(54 + imageSize);
    w.U16(0);
    w.U16(0);
    w.U32(54);
    w.U32(40);
    w.U32(static_cast<uint32_t>(picture.Width()));
    w.U32(static_cast<uint32_t>(picture.Height()));
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(imageSize);
    w.U32(perMetre(xResolution));
    w.U32(perMetre(yResolution));
    w.U32(0);
    w.U32(0);
    // The positive height written above means bottom-up, so the last row goes first.
    for (int32_t y = picture.Height() - 1; y >= 0; --y) {
        const VoBgra* row = picture.Row(y);
        for (uint64_t x = 0; x < width; ++x) {
            w.U8(row[x].b);
            w.U8(row[x].g);
            w.U8(row[x].r);
        }
        // Padding repeats the first bytes of the row's last pixel.
        const uint8_t last[3] = {row[width - 1].b, row[width - 1].g, row[width - 1].r};
        // At most three bytes are missing, so k stays inside last: a width of 3 has 9 bytes and
        // needs 3 more.
        for (uint64_t k = 0; k < rowSize - 3 * width; ++k)
            w.U8(last[k]);
    }
    return w.Take();
}
