/*
 * Parses TIFF tag directories into sorted lists of little-endian values and lays such lists out as
 * bytes again. Reading starts at the header, takes the first directory and sets its pointer tags
 * aside, then follows those to the sub-directories. Writing first adds up the directory sizes, so
 * that a pointer can be written before the directory it leads to. DirectorySize and WriteDirectory
 * therefore have to agree to the byte, and the lists have to stay sorted, which VoPutTiffTag sees
 * to.
 */
#include "formats/metadata/VoTiffDirectories.h"

#include <algorithm>
#include <cstring>

#include "formats/common/VoByteWriter.h"

namespace {

constexpr uint32_t kMaxTagsPerDirectory = 1000;

// The unit whose bytes swap with the byte order: a rational is two longs.
uint32_t SwapUnit(uint16_t type) {
    // A rational is 8 bytes but two separate numbers: reversing all 8 would also exchange
    // numerator and denominator.
    if (type == 5 || type == 10) return 4;
    return VoTiffTypeSize(type);
}

struct DirectoryReader {
    // Held by reference, so the source has to outlive the reader.
    const VoTiffByteSource& source;
    uint64_t length;
    uint32_t maxValueBytes;
    // Set from the header before any number is decoded with U16 or U32.
    bool big = false;

    bool Bytes(uint64_t at, uint32_t count, uint8_t* out) const {
        // The first test keeps length - at from wrapping, so a position near the top of 64 bits
        // cannot pass.
        return at <= length && count <= length - at && source(at, count, out);
    }
    uint16_t U16(const uint8_t* p) const {
        return big ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
    }
    uint32_t U32(const uint8_t* p) const {
        return big ? uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]
                   : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

    // The tags of the directory at offset; pointers named in subTags are handed back instead of kept.
    bool Read(uint64_t offset, VoTiffTagList& out, std::vector<std::pair<uint16_t, uint32_t>>& pointers,
              std::initializer_list<uint16_t> subTags) const {
        // A directory that cannot be read whole fails the call, while a bad tag inside it is
        // merely skipped.
        uint8_t countBytes[2];
        if (!Bytes(offset, 2, countBytes)) return false;
        const uint32_t count = U16(countBytes);
        if (count > kMaxTagsPerDirectory) return false;
        std::vector<uint8_t> entries(size_t{count} * 12);
        if (count && !Bytes(offset + 2, count * 12, entries.data())) return false;
        for (uint32_t i = 0; i < count; ++i) {
            // An entry is 12 bytes: tag, type, count, then the value itself or its offset.
            const uint8_t* e = entries.data() + size_t{i} * 12;
            VoTiffTag tag;
            tag.tag = U16(e);
            tag.type = U16(e + 2);
            tag.count = U32(e + 4);
            // Pointer tags stay out of the list even when malformed, because their old offsets
            // would be wrong in a rewritten block; WriteDirectory adds new ones.
            if (std::find(subTags.begin(), subTags.end(), tag.tag) != subTags.end()) {
                if (tag.count == 1 && (tag.type == 4 || tag.type == 13))
                    pointers.emplace_back(tag.tag, U32(e + 8));
                continue;
            }
            const uint32_t unit = VoTiffTypeSize(tag.type);
            // Computed in 64 bits: a damaged count of 0xFFFFFFFF times 8 would wrap in 32 and slip
            // under the limit.
            const uint64_t size = uint64_t{unit} * tag.count;
            if (unit == 0 || size == 0 || size > maxValueBytes) continue;
            tag.value.resize(static_cast<size_t>(size));
            if (size <= 4)
                std::memcpy(tag.value.data(), e + 8, static_cast<size_t>(size));
            else if (!Bytes(U32(e + 8), static_cast<uint32_t>(size), tag.value.data()))
                continue;
            // Values are brought to little-endian here, element by element, so the rest of the
            // code need not know the source's byte order. Two big-endian shorts 00 01 00 02 become
            // 01 00 02 00.
            if (big) {
                const uint32_t swap = SwapUnit(tag.type);
                for (size_t at = 0; swap > 1 && at + swap <= tag.value.size(); at += swap)
                    std::reverse(tag.value.begin() + static_cast<std::ptrdiff_t>(at),
                                 tag.value.begin() + static_cast<std::ptrdiff_t>(at + swap));
            }
            // Of two tags with the same number the first one is kept.
            if (!VoFindTiffTag(out, tag.tag)) VoPutTiffTag(out, std::move(tag));
        }
        return true;
    }
};

uint32_t Even(uint64_t n) {
    return static_cast<uint32_t>((n + 1) & ~uint64_t{1});
}

// Bytes of a directory with its pointer tags and the values that do not fit in their tags.
uint32_t DirectorySize(const VoTiffTagList& tags, uint32_t pointers) {
    // Entry count, 12 bytes per entry, next-directory offset, then the padded long values. Two
    // tags, one of them with a 5-byte value, and one pointer give 2 + 36 + 4 + 6 = 48.
    uint64_t size = 2 + 12 * (uint64_t{tags.size()} + pointers) + 4;
    for (const VoTiffTag& t : tags)
        if (t.value.size() > 4) size += Even(t.value.size());
    return static_cast<uint32_t>(size);
}

// Takes tags by value since the pointers are merged into the copy in ascending order. The list
// must not hold a tag with a pointer's number already: it would be replaced, and the directory
// would be shorter than DirectorySize said.
void WriteDirectory(VoByteWriter& w, uint32_t at, VoTiffTagList tags,
                    const std::vector<std::pair<uint16_t, uint32_t>>& pointers) {
    for (const auto& [number, offset] : pointers) {
        VoTiffTag p;
        p.tag = number;
        p.SetLong(offset);
        VoPutTiffTag(tags, std::move(p));
    }
    // File offset of the first long value, just behind the entries: a directory at 8 with 3 tags
    // puts it at 8 + 2 + 36 + 4 = 50.
    uint32_t data = at + 2 + 12 * static_cast<uint32_t>(tags.size()) + 4;
    w.U16(static_cast<uint16_t>(tags.size()));
    for (const VoTiffTag& t : tags) {
        w.U16(t.tag);
        w.U16(t.type);
        w.U32(t.count);
        if (t.value.size() <= 4) {
            // A short value sits at the start of its 4-byte field, the rest zero.
            uint8_t inline_[4] = {0, 0, 0, 0};
            std::memcpy(inline_, t.value.data(), t.value.size());
            w.Bytes(inline_);
        } else {
            w.U32(data);
            data += Even(t.value.size());
        }
    }
    w.U32(0);
    // Has to run in the same order and with the same size test as the loop above, which has
    // already handed out the offsets.
    for (const VoTiffTag& t : tags) {
        if (t.value.size() <= 4) continue;
        w.Bytes(t.value);
        if (t.value.size() & 1) w.U8(0);
    }
}

}  // namespace

uint32_t VoTiffTypeSize(uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;
        case 5:
        case 10:
        case 12:
            return 8;
        default:
            return 0;
    }
}

uint32_t VoTiffTag::Number() const {
    if (value.empty()) return 0;
    if (type == 1 || type == 7) return value[0];
    if (type == 3 && value.size() >= 2) return uint32_t{value[0]} | uint32_t{value[1]} << 8;
    if ((type == 4 || type == 13) && value.size() >= 4)
        return uint32_t{value[0]} | uint32_t{value[1]} << 8 | uint32_t{value[2]} << 16 |
               uint32_t{value[3]} << 24;
    return 0;
}

void VoTiffTag::SetLong(uint32_t v) {
    type = 4;
    count = 1;
    value = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
             static_cast<uint8_t>(v >> 24)};
}

void VoTiffTag::SetShort(uint16_t v) {
    type = 3;
    count = 1;
    value = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
}

VoTiffTag* VoFindTiffTag(VoTiffTagList& list, uint16_t tag) {
    for (VoTiffTag& t : list)
        if (t.tag == tag) return &t;
    return nullptr;
}

const VoTiffTag* VoFindTiffTag(const VoTiffTagList& list, uint16_t tag) {
    for (const VoTiffTag& t : list)
        if (t.tag == tag) return &t;
    return nullptr;
}

void VoPutTiffTag(VoTiffTagList& list, VoTiffTag tag) {
    // The search relies on the list being sorted, and TIFF wants its entries in ascending order.
    auto at = std::lower_bound(list.begin(), list.end(), tag.tag,
                               [](const VoTiffTag& t, uint16_t n) { return t.tag < n; });
    if (at != list.end() && at->tag == tag.tag)
        *at = std::move(tag);
    else
        list.insert(at, std::move(tag));
}

bool VoReadTiffDirectories(const VoTiffByteSource& source, uint64_t length, VoTiffDirectories& out,
                           uint32_t maxValueBytes) {
    // Earlier contents are dropped first, so a failed read leaves empty lists.
    out = VoTiffDirectories();
    DirectoryReader reader{source, length, maxValueBytes};
    uint8_t head[8];
    if (!reader.Bytes(0, 8, head)) return false;
    if (head[0] != head[1] || (head[0] != 'I' && head[0] != 'M')) return false;
    reader.big = head[0] == 'M';
    if (reader.U16(head + 2) != 42) return false;
    std::vector<std::pair<uint16_t, uint32_t>> pointers, inner;
    if (!reader.Read(reader.U32(head + 4), out.primary, pointers, {kTiffExifPointer, kTiffGpsPointer}))
        return false;
    // Each sub-directory is read once, whatever the pointers say: no loop can form.
    for (const auto& [number, offset] : pointers) {
        // A sub-directory that does not read leaves its list empty without failing the whole call.
        if (number == kTiffExifPointer && out.exif.empty())
            reader.Read(offset, out.exif, inner, {kTiffInteropPointer});
        else if (number == kTiffGpsPointer && out.gps.empty())
            reader.Read(offset, out.gps, inner, {});
    }
    std::vector<std::pair<uint16_t, uint32_t>> none;
    for (const auto& [number, offset] : inner)
        if (number == kTiffInteropPointer && out.interop.empty()) reader.Read(offset, out.interop, none, {});
    return true;
}

bool VoReadTiffDirectories(std::span<const uint8_t> block, VoTiffDirectories& out) {
    const VoTiffByteSource source = [block](uint64_t at, uint32_t count, uint8_t* to) {
        if (at > block.size() || count > block.size() - at) return false;
        std::memcpy(to, block.data() + at, count);
        return true;
    };
    return VoReadTiffDirectories(source, block.size(), out,
                                 static_cast<uint32_t>(std::min<size_t>(block.size(), 16u << 20)));
}

std::vector<uint8_t> VoTiffDirectoryBytes(const VoTiffDirectories& d, uint32_t base) {
    // The interop pointer lives in the exif directory, so interop tags alone are enough to have
    // one written.
    const bool exif = !d.exif.empty() || !d.interop.empty(), gps = !d.gps.empty(),
               interop = !d.interop.empty();
    // Positions follow the writing order primary, exif, interop, gps, an absent directory adding
    // 0. With base 8, one short primary tag and one exif pointer, exifAt is 8 + 2 + 24 + 4 = 38.
    const uint32_t primaryAt = base;
    const uint32_t exifAt = primaryAt + DirectorySize(d.primary, (exif ? 1 : 0) + (gps ? 1 : 0));
    const uint32_t interopAt = exifAt + (exif ? DirectorySize(d.exif, interop ? 1 : 0) : 0);
    const uint32_t gpsAt = interopAt + (interop ? DirectorySize(d.interop, 0) : 0);
    VoByteWriter w(false);
    std::vector<std::pair<uint16_t, uint32_t>> pointers;
    if (exif) pointers.emplace_back(kTiffExifPointer, exifAt);
    if (gps) pointers.emplace_back(kTiffGpsPointer, gpsAt);
    WriteDirectory(w, primaryAt, d.primary, pointers);
    if (exif) {
        pointers.clear();
        if (interop) pointers.emplace_back(kTiffInteropPointer, interopAt);
        WriteDirectory(w, exifAt, d.exif, pointers);
    }
    if (interop) WriteDirectory(w, interopAt, d.interop, {});
    if (gps) WriteDirectory(w, gpsAt, d.gps, {});
    return w.Take();
}

std::vector<uint8_t> VoTiffBlockBytes(const VoTiffDirectories& directories) {
    VoByteWriter w(false);
    w.U8('I');
    w.U8('I');
    w.U16(42);
    // The header is 8 bytes long, so the directories start right behind it; the same 8 goes in as
    // base below.
    w.U32(8);
    w.Bytes(VoTiffDirectoryBytes(directories, 8));
    return w.Take();
}
