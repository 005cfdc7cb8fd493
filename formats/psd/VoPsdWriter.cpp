/*
 * Turns a raster picture and its layers into the bytes of an RGB PSD file with four 8-bit
 * channels. One byte writer takes the sections in file order: header, fixed resources, layer
 * records followed by their channel data, then the merged image. Lengths known only after their
 * data go out first as placeholders and are patched later, so each noted position must stay paired
 * with its field. Pixel rows are split by channel and PackBits coded one at a time.
 */
#include "formats/psd/VoPsdWriter.h"

#include <algorithm>

#include "formats/common/VoByteWriter.h"
#include "formats/common/VoPackBits.h"
#include "formats/psd/VoPsdReader.h"

namespace {

struct Resource {
    uint16_t id;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> Chars(const char* text, bool wide) {
    std::vector<uint8_t> out;
    for (const char* p = text; *p; ++p) {
        if (wide) out.push_back(0);
        out.push_back(static_cast<uint8_t>(*p));
    }
    return out;
}

std::vector<Resource> FixedResources() {
    std::vector<Resource> list;
    list.push_back(
        {1005,
         {0x00, 0x48, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x48, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01}});
    // A length byte, then the text: 0x0C is the 12 letters of the word, so another text needs
    // another count.
    std::vector<uint8_t> name = {0x0C};
    for (uint8_t b : Chars("Transparency", false))
        name.push_back(b);
    list.push_back({1006, name});
    // The same text in two-byte characters behind a 32-bit count: 0x0D is 13, the 12 letters and
    // the zero character appended after them.
    std::vector<uint8_t> wide = {0x00, 0x00, 0x00, 0x0D};
    for (uint8_t b : Chars("Transparency", true))
        wide.push_back(b);
    wide.insert(wide.end(), {0x00, 0x00});
    list.push_back({1045, wide});
    list.push_back(
        {1007, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x01, 0x00}});
    list.push_back({1037, {0x00, 0x00, 0x00, 0x78}});
    list.push_back({1011, std::vector<uint8_t>(8, 0)});
    list.push_back({1034, {0x00}});
    list.push_back({10000, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}});
    std::vector<uint8_t> screens;
    const uint8_t frequencies[4][4] = {{0x00, 0x2F, 0x66, 0x66},
                                       {0x00, 0x2F, 0x66, 0x66},
                                       {0x00, 0x32, 0x00, 0x00},
                                       {0x00, 0x35, 0x00, 0x00}};
    const uint8_t angles[4][4] = {{0x00, 0x6C, 0x66, 0x66},
                                  {0x00, 0xA1, 0x99, 0x9A},
                                  {0x00, 0x5A, 0x00, 0x00},
                                  {0x00, 0x2D, 0x00, 0x00}};
    // Each pass adds 4 + 2 + 4 + 8 = 18 bytes, 72 for the four.
    for (int i = 0; i < 4; ++i) {
        screens.insert(screens.end(), frequencies[i], frequencies[i] + 4);
        screens.insert(screens.end(), {0x00, 0x01});
        screens.insert(screens.end(), angles[i], angles[i] + 4);
        screens.insert(screens.end(), {0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});
    }
    list.push_back({1013, screens});
    std::vector<uint8_t> transfer;
    // Each pass adds 2 + 22 + 4 = 28 bytes, 112 for the four.
    for (int i = 0; i < 4; ++i) {
        transfer.insert(transfer.end(), {0x00, 0x00});
        for (int k = 0; k < 11; ++k)
            transfer.insert(transfer.end(), {0xFF, 0xFF});
        transfer.insert(transfer.end(), {0x03, 0xE8, 0x00, 0x00});
    }
    list.push_back({1016, transfer});
    list.push_back({1024, {0x00, 0x00}});
    list.push_back({1026, {0x00, 0x00}});
    list.push_back(
        {1032,
         {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x40, 0x00, 0x00, 0x02, 0x40, 0x00, 0x00, 0x00, 0x00}});
    list.push_back({1044, {0x00, 0x00, 0x00, 0x03}});
    return list;
}

void WriteResources(VoByteWriter& w) {
    const uint64_t lengthPos = w.Position();
    w.U32(0);
    for (const auto& r : FixedResources()) {
        w.U32(0x3842494D);  // '8BIM'
        w.U16(r.id);
        // Two zero bytes: a name length of 0 and the byte that pads the name field to an even
        // size.
        w.U16(0);  // empty name
        w.U32(static_cast<uint32_t>(r.data.size()));
        w.Bytes(r.data);
        // The pad byte is not counted in the size: resource 1006 states 13 bytes and takes 14. The
        // reader steps over size + (size & 1) to match.
        if (r.data.size() & 1) w.U8(0);
    }
    // The length leaves out its own four bytes.
    w.PatchU32(lengthPos, static_cast<uint32_t>(w.Position() - lengthPos - 4));
}

// Byte k of each pixel, in the byte order of the raster (blue, green, red, alpha): layers write
// transparency, red, green, blue; the merged image red, green, blue, transparency.
constexpr int kLayerOffsets[4] = {3, 2, 1, 0};
constexpr int kMergedOffsets[4] = {2, 1, 0, 3};

void ChannelRow(const VoRgbaRaster& image, int32_t y, int offset, std::vector<uint8_t>& row) {
    row.resize(static_cast<size_t>(image.Width()));
    const auto* px = reinterpret_cast<const uint8_t*>(image.Row(y));
    for (int32_t x = 0; x < image.Width(); ++x)
        row[x] = px[4 * x + offset];
}

// One layer's channel data; answers each channel's length for the record.
std::vector<uint32_t> WriteLayerChannels(VoByteWriter& w, const VoRgbaRaster& image) {
    std::vector<uint32_t> lengths;
    std::vector<uint8_t> row, coded;
    for (int k = 0; k < 4; ++k) {
        const uint64_t start = w.Position();
        w.U16(1);
        const uint64_t countsPos = w.Position();
        // Placeholders that reserve two bytes a row, since the counts stand before the rows; each
        // one is patched below.
        for (int32_t y = 0; y < image.Height(); ++y)
            w.U16(static_cast<uint16_t>(image.Width()));
        for (int32_t y = 0; y < image.Height(); ++y) {
            ChannelRow(image, y, kLayerOffsets[k], row);
            coded.clear();
            w.PatchU16(countsPos + 2 * y,
                       static_cast<uint16_t>(VoEncodePackBits(row.data(), row.size(), coded)));
            w.Bytes(coded);
        }
        // The length covers the compression code, the row counts and the coded rows, because the
        // reader adds it to the channel's start to find the next channel.
        lengths.push_back(static_cast<uint32_t>(w.Position() - start));
    }
    return lengths;
}

void WriteMerged(VoByteWriter& w, const VoRgbaRaster& image) {
    w.U16(1);
    const uint64_t countsPos = w.Position();
    const uint64_t rows = static_cast<uint64_t>(image.Height());
    // Unlike a layer, the merged image has one compression code and one table with the counts of
    // all four channels, ahead of any row data.
    for (uint64_t i = 0; i < 4 * rows; ++i)
        w.U16(static_cast<uint16_t>(image.Width()));
    std::vector<uint8_t> row, coded;
    for (int k = 0; k < 4; ++k)
        for (int32_t y = 0; y < image.Height(); ++y) {
            ChannelRow(image, y, kMergedOffsets[k], row);
            coded.clear();
            const size_t n = VoEncodePackBits(row.data(), row.size(), coded);
            // The table runs channel by channel: with 100 rows, row 5 of channel 2 has entry 205,
            // 410 bytes into the table.
            w.PatchU16(countsPos + 2 * (k * rows + y), static_cast<uint16_t>(n));
            w.Bytes(coded);
        }
}

void WriteExtraData(VoByteWriter& w, const std::string& fullName) {
    // The name's length is stored in one byte, so at most 255 bytes of it are kept.
    const std::string name = fullName.substr(0, 255);
    const uint32_t n = static_cast<uint32_t>(name.size());
    // Length byte and name, rounded up to a multiple of 4: a name of 3 bytes takes 4, one of 5
    // takes 8.
    const uint32_t nameField = (1 + n + 3) / 4 * 4;
    // The 80 is 4 for the mask, 44 for the ranges, 16 for the fixed fields of 'luni' and 16 for
    // 'lyid'. A name of 5 bytes gives 80 + 12 + 8 = 100. Any field added below must be counted
    // here, as the reader seeks to the record's end by this length.
    w.U32(80 + 2 * (n + 1) + nameField);
    w.U32(0);  // no mask data
    w.U32(40);
    for (int i = 0; i < 5; ++i)
        w.Bytes(std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF});
    w.U8(static_cast<uint8_t>(n));
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), n));
    w.Zeros(nameField - 1 - n);
    w.U32(0x3842494D);
    w.U32(0x6C756E69);  // 'luni'
    // Four bytes of count, two per character and two for the closing zero, which the count itself
    // leaves out.
    w.U32(2 * n + 6);
    w.U32(n);
    for (char c : name) {
        w.U8(0);
        w.U8(static_cast<uint8_t>(c));
    }
    w.U16(0);
    w.U32(0x3842494D);
    w.U32(0x6C796964);  // 'lyid'
    w.U32(4);
    w.U32(2);
}

// The layer's pixels over the picture's area.
VoRgbaRaster OverPicture(const VoRgbaRaster& layer, int32_t width, int32_t height) {
    // Every record states the picture's whole area as its rectangle, so the channel rows must have
    // exactly that size. A larger layer is cropped at the right and bottom.
    if (layer.Width() == width && layer.Height() == height) return layer;
    VoRgbaRaster out(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.Set(x, y, layer.Get(x, y));
    return out;
}

}  // namespace

std::vector<uint8_t> VoWritePsd(const VoPsdWriteJob& job) {
    const VoRgbaRaster& picture = job.picture;
    // An empty result tells the caller that the picture was refused.
    if (picture.IsEmpty() || picture.Width() > kVoPsdMaxSide || picture.Height() > kVoPsdMaxSide) return {};
    const uint32_t rows = static_cast<uint32_t>(picture.Height());
    const uint32_t columns = static_cast<uint32_t>(picture.Width());
    VoByteWriter w(true);
    w.U32(0x38425053);  // '8BPS'
    w.U16(1);
    w.Zeros(6);
    w.U16(4);
    w.U32(rows);
    w.U32(columns);
    w.U16(8);
    w.U16(3);
    w.U32(0);  // no colour mode data
    WriteResources(w);

    // The layer section is then just a zero length, and the merged image follows directly.
    if (job.flatten || job.layers.empty()) {
        w.U32(0);
    } else {
        const uint64_t p0 = w.Position();
        w.U32(0);
        w.U32(0);
        // The sign is only a mark: the reader takes the absolute value. 32767 is the largest count
        // the signed field holds, and layers past it are not written.
        w.I16(job.bareLayer ? int16_t{-1} : static_cast<int16_t>(std::min<size_t>(job.layers.size(), 32767)));
        const size_t count = job.bareLayer ? 1 : std::min<size_t>(job.layers.size(), 32767);
        // Where each record's four channel lengths lie; they are patched after the channel data,
        // which follow the last record.
        std::vector<std::vector<uint64_t>> lengthFields(count);
        for (size_t i = 0; i < count; ++i) {
            w.U32(0);
            w.U32(0);
            w.U32(rows);
            w.U32(columns);
            w.U16(4);
            // This order must match kLayerOffsets, as lengths and data are paired by index: -1 is
            // transparency, then red, green and blue.
            for (int16_t id : {int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{2}}) {
                w.I16(id);
                lengthFields[i].push_back(w.Position());
                w.U32(0);
            }
            w.U32(0x3842494D);
            w.U32(0x6E6F726D);  // 'norm'
            w.U8(255);
            w.U8(0);
            // The reader hides a layer when the flag of value 2 is set; 8 leaves it clear.
            w.U8(8);
            w.U8(0);
            WriteExtraData(w, job.layers[i].name);
        }
        for (size_t i = 0; i < count; ++i) {
            const auto lengths =
                WriteLayerChannels(w, OverPicture(job.layers[i].image, picture.Width(), picture.Height()));
            for (int k = 0; k < 4; ++k)
                w.PatchU32(lengthFields[i][k], lengths[k]);
        }
        // Here l counts both length fields but not yet the mask field. The outer length drops its
        // own 4 bytes and gains the mask's 4, so it is l + pad; the inner one drops both fields.
        // With l = 1001, pad is 3 and the lengths are 1004 and 996.
        const uint64_t l = w.Position() - p0;
        const uint64_t pad = (4 - l % 4) % 4;
        w.PatchU32(p0, static_cast<uint32_t>(l + pad));
        w.PatchU32(p0 + 4, static_cast<uint32_t>(l + pad - 8));
        w.U32(0);  // no global mask information
        w.Zeros(pad);
    }
    // Written with or without layers, since the reader fails a file that has no merged image.
    WriteMerged(w, picture);
    return w.Take();
}
