/*
 * Fits the metadata of one picture to the size of another and packs it for storage. EXIF is parsed
 * into tag lists, filtered and serialised again, XMP is edited as plain text, and the ICC profile
 * is copied. The packers, one making JPEG segments and one growing a finished TIFF in memory,
 * store the sizes they are given, so VoMetadataForPicture has to run first when the size has
 * changed.
 */
#include "formats/metadata/VoMetadataWriting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/metadata/VoTiffDirectories.h"

namespace {

// A JPEG segment's 16-bit length counts its own two bytes, which leaves 65535 - 2 for the payload.
constexpr size_t kMaxSegmentPayload = 65533;
constexpr uint16_t kPixelXDimension = 0xA002, kPixelYDimension = 0xA003;

// Sets the number in every "name="N"" and "<name>N<" of the packet.
void SetXmpNumber(std::string& text, const std::string& name, int32_t value) {
    const std::string number = std::to_string(value);
    // An XMP property can be an attribute or an element, hence two openers; the opener's last
    // character tells which character ends the value.
    for (const std::string& open : {name + "=\"", "<" + name + ">"}) {
        const char close = open.back() == '"' ? '"' : '<';
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const size_t begin = at + open.size();
            const size_t end = text.find(close, begin);
            // An int32_t takes at most 11 characters, so a longer run is not a plain number and
            // stays as it is.
            if (end == std::string::npos || end - begin > 12) continue;
            text.replace(begin, end - begin, number);
        }
    }
}

}  // namespace

// An allow list: an unlisted tag is dropped, so the source file's strip offsets or compression
// cannot end up describing the new file.
bool VoIsCarriedPrimaryTag(uint16_t tag) {
    switch (tag) {
        case 269:    // document name
        case 270:    // description
        case 271:    // make
        case 272:    // model
        case 274:    // orientation
        case 305:    // software
        case 306:    // date and time
        case 315:    // artist
        case 316:    // host computer
        case 18246:  // rating
        case 18249:  // rating percent
        case 33432:  // copyright
            return true;
        default:
            return tag >= 40091 && tag <= 40095;  // the desktop's title, comment, author, keywords, subject
    }
}

std::vector<uint8_t> VoExifForPicture(const std::vector<uint8_t>& exif, int32_t width, int32_t height) {
    VoTiffDirectories d;
    if (exif.empty() || !VoReadTiffDirectories(exif, d)) return {};
    std::erase_if(d.primary, [](const VoTiffTag& t) { return !VoIsCarriedPrimaryTag(t.tag); });
    // The size is set only where the block already has an exif directory; none is created for it.
    // A negative size becomes 0 instead of wrapping to a huge number.
    if (!d.exif.empty()) {
        VoTiffTag w, h;
        w.tag = kPixelXDimension;
        w.SetLong(static_cast<uint32_t>(std::max(width, 0)));
        h.tag = kPixelYDimension;
        h.SetLong(static_cast<uint32_t>(std::max(height, 0)));
        VoPutTiffTag(d.exif, std::move(w));
        VoPutTiffTag(d.exif, std::move(h));
    }
    if (d.Empty()) return {};
    return VoTiffBlockBytes(d);
}

std::vector<uint8_t> VoXmpForPicture(const std::vector<uint8_t>& xmp, int32_t width, int32_t height) {
    std::string text(xmp.begin(), xmp.end());
    SetXmpNumber(text, "exif:PixelXDimension", width);
    SetXmpNumber(text, "exif:PixelYDimension", height);
    SetXmpNumber(text, "tiff:ImageWidth", width);
    SetXmpNumber(text, "tiff:ImageLength", height);
    return std::vector<uint8_t>(text.begin(), text.end());
}

VoImageMetadata VoMetadataForPicture(const VoImageMetadata& metadata, int32_t width, int32_t height) {
    VoImageMetadata result;
    result.exif = VoExifForPicture(metadata.exif, width, height);
    if (!metadata.xmp.empty()) result.xmp = VoXmpForPicture(metadata.xmp, width, height);
    result.icc = metadata.icc;
    return result;
}

std::vector<VoJpegSegment> VoJpegMetadataSegments(const VoImageMetadata& m) {
    std::vector<VoJpegSegment> segments;
    if (!m.exif.empty() && m.exif.size() + 6 <= kMaxSegmentPayload) {
        VoJpegSegment s{0xE1, std::vector<uint8_t>(kVoExifPrefix, kVoExifPrefix + 6)};
        s.payload.insert(s.payload.end(), m.exif.begin(), m.exif.end());
        segments.push_back(std::move(s));
    }
    if (!m.xmp.empty() && m.xmp.size() + sizeof kVoXmpPrefix <= kMaxSegmentPayload) {
        VoJpegSegment s{0xE1, std::vector<uint8_t>(kVoXmpPrefix, kVoXmpPrefix + sizeof kVoXmpPrefix)};
        s.payload.insert(s.payload.end(), m.xmp.begin(), m.xmp.end());
        segments.push_back(std::move(s));
    }
    constexpr size_t kChunk = kMaxSegmentPayload - sizeof kVoIccPrefix - 2;
    // Rounds up: at 65519 profile bytes per chunk, 70000 bytes give 2 chunks of 65519 and 4481,
    // and an empty profile gives 0.
    const size_t chunks = (m.icc.size() + kChunk - 1) / kChunk;
    // The chunk number, counted from 1, and the total take one byte each, so a profile needing
    // more than 255 chunks is left out whole.
    if (chunks >= 1 && chunks <= 255) {
        for (size_t i = 0; i < chunks; ++i) {
            VoJpegSegment s{0xE2, std::vector<uint8_t>(kVoIccPrefix, kVoIccPrefix + sizeof kVoIccPrefix)};
            s.payload.push_back(static_cast<uint8_t>(i + 1));
            s.payload.push_back(static_cast<uint8_t>(chunks));
            const auto from = m.icc.begin() + static_cast<std::ptrdiff_t>(i * kChunk);
            const auto to =
                m.icc.begin() + static_cast<std::ptrdiff_t>(std::min(m.icc.size(), (i + 1) * kChunk));
            s.payload.insert(s.payload.end(), from, to);
            segments.push_back(std::move(s));
        }
    }
    return segments;
}

bool VoAddTiffMetadata(std::vector<uint8_t>& file, const VoImageMetadata& metadata) {
    if (metadata.Empty()) return true;
    VoTiffDirectories own;
    if (file.size() < 8 || file[0] != 'I' || !VoReadTiffDirectories(file, own)) return false;
    VoTiffDirectories carried;
    // An EXIF block that does not read leaves carried empty; XMP and ICC are still added.
    if (!metadata.exif.empty()) VoReadTiffDirectories(metadata.exif, carried);
    VoTiffDirectories merged = carried;
    merged.primary = own.primary;
    // The file's own tags win: its layout and resolution are what it holds.
    for (const VoTiffTag& tag : carried.primary)
        if (VoIsCarriedPrimaryTag(tag.tag) && !VoFindTiffTag(merged.primary, tag.tag))
            VoPutTiffTag(merged.primary, tag);
    const auto bytesTag = [](uint16_t number, uint16_t type, const std::vector<uint8_t>& value) {
        VoTiffTag t;
        t.tag = number;
        t.type = type;
        t.count = static_cast<uint32_t>(value.size());
        t.value = value;
        return t;
    };
    if (!metadata.xmp.empty()) VoPutTiffTag(merged.primary, bytesTag(700, 1, metadata.xmp));
    if (!metadata.icc.empty()) VoPutTiffTag(merged.primary, bytesTag(34675, 7, metadata.icc));
    // A TIFF directory starts at an even offset: a file of 1001 bytes gets one zero byte and its
    // directory at 1002.
    const uint64_t base = (file.size() + 1) & ~uint64_t{1};
    // Tested before the cast to 32 bits, with 64 MiB kept for the directory; the exact end is
    // tested below. The file changes only after both tests.
    if (base > UINT32_MAX - (64u << 20)) return false;
    std::vector<uint8_t> directory = VoTiffDirectoryBytes(merged, static_cast<uint32_t>(base));
    if (base + directory.size() > UINT32_MAX) return false;
    file.resize(static_cast<size_t>(base), 0);
    file.insert(file.end(), directory.begin(), directory.end());
    const auto at = static_cast<uint32_t>(base);
    // The existing bytes have not moved, so offsets in the file's own tags still hold; only the
    // header's link to the first directory changes.
    file[4] = static_cast<uint8_t>(at);
    file[5] = static_cast<uint8_t>(at >> 8);
    file[6] = static_cast<uint8_t>(at >> 16);
    file[7] = static_cast<uint8_t>(at >> 24);
    return true;
}
