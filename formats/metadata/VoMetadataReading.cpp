/*
 * Pulls the EXIF, XMP and ICC blocks out of JPEG, PNG and TIFF data without decoding any pixels.
 * Both public readers wrap their source in a FileBytes, and ReadAny picks the parser from the
 * first bytes; a JPEG behind a leading header goes straight to ReadJpeg. Each parser fills the
 * VoImageMetadata that its caller has just reset. The JPEG and PNG walks stop at the first damaged
 * piece and still succeed with what they gathered, so a true result can come with empty blocks.
 * Compressed PNG blocks pass through VoInflateBounded, which caps their unpacked size.
 */
#include "formats/metadata/VoMetadataReading.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "core/streaming/VoStream.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/metadata/VoMetadataWriting.h"
#include "formats/metadata/VoTiffDirectories.h"

namespace {

// Bounds the walk over a damaged or hostile-sized file; markers without a payload count towards it
// too.
constexpr int kMaxJpegSegments = 1000;
constexpr int kMaxPngChunks = 10000;

// Random access to the file, whichever way it is held.
struct FileBytes {
    // Must fill all the requested bytes or return false; the parsers use the buffer without
    // checking how much arrived.
    std::function<bool(uint64_t, uint32_t, uint8_t*)> read;
    uint64_t length = 0;

    // Compares count with the bytes left instead of adding it to at, so a huge offset cannot wrap
    // past the check. The check also comes before the resize, so a false length in the file never
    // causes an allocation larger than the file. A count of zero succeeds without a read.
    bool Get(uint64_t at, uint32_t count, std::vector<uint8_t>& out) const {
        if (at > length || count > length - at) return false;
        out.resize(count);
        return count == 0 || read(at, count, out.data());
    }
    // ok is sticky: once false, later calls read nothing and return 0, so a caller can chain
    // several reads and test once.
    uint32_t Big16(uint64_t at, bool& ok) const {
        uint8_t b[2];
        ok = ok && at + 2 <= length && read(at, 2, b);
        return ok ? uint32_t{b[0]} << 8 | b[1] : 0;
    }
    uint32_t Big32(uint64_t at, bool& ok) const {
        uint8_t b[4];
        ok = ok && at + 4 <= length && read(at, 4, b);
        return ok ? uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3] : 0;
    }
};

bool StartsWith(const std::vector<uint8_t>& data, const char* prefix, size_t size) {
    return data.size() >= size && std::memcmp(data.data(), prefix, size) == 0;
}

// Walks the segments from just after the two-byte start-of-image marker at start. The first EXIF
// and the first XMP segment win, while ICC chunks are collected and joined only after the walk,
// since they may come in any order.
bool ReadJpeg(const FileBytes& file, uint64_t start, VoImageMetadata& out) {
    std::map<int, std::vector<uint8_t>> iccChunks;
    int iccTotal = 0;
    uint64_t at = start + 2;
    std::vector<uint8_t> payload;
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
        bool ok = true;
        uint32_t marker = file.Big16(at, ok);
        if (!ok || (marker >> 8) != 0xFF) break;
        // Fill bytes before a marker.
        while (ok && marker == 0xFFFF)
            marker = file.Big16(++at, ok);
        if (!ok || marker == 0xFFDA || marker == 0xFFD9) break;  // the coded data: no metadata after it
        // Restart markers and 0xFF01 stand alone, with no length field; reading one would take the
        // next marker's bytes for a size.
        if ((marker >= 0xFFD0 && marker <= 0xFFD7) || marker == 0xFF01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes, hence the minimum of 2 and the payload of length -
        // 2 starting at at + 4.
        const uint32_t length = file.Big16(at + 2, ok);
        if (!ok || length < 2) break;
        if (marker == 0xFFE1 || marker == 0xFFE2) {
            if (!file.Get(at + 4, length - 2, payload)) break;
            if (marker == 0xFFE1 && out.exif.empty() && StartsWith(payload, kVoExifPrefix, 6)) {
                out.exif.assign(payload.begin() + 6, payload.end());
            } else if (marker == 0xFFE1 && out.xmp.empty() &&
                       StartsWith(payload, kVoXmpPrefix, sizeof kVoXmpPrefix)) {
                out.xmp.assign(payload.begin() + sizeof kVoXmpPrefix, payload.end());
            } else if (marker == 0xFFE2 && StartsWith(payload, kVoIccPrefix, sizeof kVoIccPrefix) &&
                       payload.size() >= sizeof kVoIccPrefix + 2) {
                // Profiles too large for one segment come in numbered chunks.
                const int sequence = payload[sizeof kVoIccPrefix], total = payload[sizeof kVoIccPrefix + 1];
                // Numbers run from 1 to total, and a chunk that disagrees with the first accepted
                // total is ignored. For a repeated number, emplace keeps the chunk that came
                // first.
                if (sequence >= 1 && sequence <= total && (iccTotal == 0 || iccTotal == total)) {
                    iccTotal = total;
                    iccChunks.emplace(
                        sequence,
                        std::vector<uint8_t>(payload.begin() + sizeof kVoIccPrefix + 2, payload.end()));
                }
            }
        }
        // With a marker at 2 and a length of 16, the payload is the 14 bytes from 6 and the next
        // marker is at 20.
        at += 2 + uint64_t{length};
    }
    // The keys are distinct and lie within 1..iccTotal, so an equal count means that none is
    // missing. With chunks 1 and 3 of 3 the size is 2 and the profile stays empty, as a partial
    // one would be useless. The map's order puts the chunks in sequence.
    if (iccTotal > 0 && static_cast<int>(iccChunks.size()) == iccTotal) {
        for (const auto& [sequence, chunk] : iccChunks)
            out.icc.insert(out.icc.end(), chunk.begin(), chunk.end());
    }
    return true;
}

bool ReadPng(const FileBytes& file, VoImageMetadata& out) {
    uint64_t at = 8;
    std::vector<uint8_t> data;
    for (int chunk = 0; chunk < kMaxPngChunks; ++chunk) {
        bool ok = true;
        const uint32_t length = file.Big32(at, ok);
        const uint32_t type = file.Big32(at + 4, ok);
        // A chunk takes 12 bytes besides its data: length, type and a checksum, which is not
        // verified here. One with 13 data bytes at 8 is followed by the next at 33.
        if (!ok || length > 0x7FFFFFFFu || at + 12 + length > file.length) break;
        const auto is = [type](const char* name) {
            return type == (uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
                            uint32_t(uint8_t(name[2])) << 8 | uint8_t(name[3]));
        };
        if (is("IEND")) break;
        const bool wanted = is("iCCP") || is("eXIf") || is("iTXt");
        // A wanted chunk over the limit is stepped over, and the walk goes on to the later ones.
        if (wanted && length <= kVoMaxMetadataBytes && file.Get(at + 8, length, data)) {
            if (is("iCCP") && out.icc.empty()) {
                // name, zero, compression method 0, then the deflated profile
                const auto zero =
                    std::find(data.begin(), data.begin() + std::min<size_t>(data.size(), 80), 0);
                if (zero != data.end() && zero + 2 <= data.end() && zero[1] == 0)
                    out.icc = VoInflateBounded(
                        std::span<const uint8_t>(&*(zero + 2), static_cast<size_t>(data.end() - zero - 2)),
                        kVoMaxMetadataBytes);
            } else if (is("eXIf") && out.exif.empty()) {
                out.exif = data;
                if (StartsWith(out.exif, kVoExifPrefix, 6))
                    out.exif.erase(out.exif.begin(), out.exif.begin() + 6);
            } else if (is("iTXt") && out.xmp.empty()) {
                // keyword, zero, compressed flag, method, language, zero, translated keyword, zero, text
                static constexpr char kKey[] = "XML:com.adobe.xmp";
                // sizeof kKey is 18 with the closing zero, so the comparison also proves that the
                // keyword ends there. The compressed flag is then at 18, the method at 19 and the
                // language at 20.
                if (data.size() > sizeof kKey + 2 && std::memcmp(data.data(), kKey, sizeof kKey) == 0) {
                    const bool compressed = data[sizeof kKey] != 0;
                    auto text = data.begin() + sizeof kKey + 2;
                    // Steps past the zeros ending the language and the translated keyword. If
                    // either is missing, text reaches the end and the packet is empty.
                    for (int zeros = 0; zeros < 2 && text != data.end(); ++text)
                        if (*text == 0) ++zeros;
                    std::span<const uint8_t> packet(data.data() + (text - data.begin()),
                                                    static_cast<size_t>(data.end() - text));
                    out.xmp = compressed ? VoInflateBounded(packet, kVoMaxMetadataBytes)
                                         : std::vector<uint8_t>(packet.begin(), packet.end());
                }
            }
        }
        at += 12 + uint64_t{length};
    }
    return true;
}

bool ReadTiff(const FileBytes& file, VoImageMetadata& out) {
    VoTiffDirectories directories;
    if (!VoReadTiffDirectories(file.read, file.length, directories, kVoMaxMetadataBytes)) return false;
    if (const VoTiffTag* icc = VoFindTiffTag(directories.primary, 34675)) out.icc = icc->value;
    if (const VoTiffTag* xmp = VoFindTiffTag(directories.primary, 700)) out.xmp = xmp->value;
    // The camera's data is the descriptive part of the first directory and the sub-directories.
    VoTiffDirectories exif = directories;
    // The copy keeps the sub-directories; only the primary tags are filtered, which leaves out
    // those that VoIsCarriedPrimaryTag does not accept.
    exif.primary.clear();
    for (const VoTiffTag& tag : directories.primary)
        if (VoIsCarriedPrimaryTag(tag.tag)) exif.primary.push_back(tag);
    if (!exif.Empty()) out.exif = VoTiffBlockBytes(exif);
    return true;
}

bool ReadAny(const FileBytes& file, VoImageMetadata& out) {
    out = VoImageMetadata();
    std::vector<uint8_t> head;
    if (!file.Get(0, static_cast<uint32_t>(std::min<uint64_t>(file.length, 16)), head) || head.size() < 8)
        return false;
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head.data(), kPng, 8) == 0) return ReadPng(file, out);
    if (head[0] == head[1] && (head[0] == 'I' || head[0] == 'M')) return ReadTiff(file, out);
    if (head[0] == 0xFF && head[1] == 0xD8) return ReadJpeg(file, 0, out);
    return false;
}

}  // namespace

// Unpacks a zlib stream in 16 KB pieces, testing the limit before each is appended, so a small
// input cannot grow without bound in memory. The result is all or nothing: data that is damaged,
// cut short or larger than limit gives an empty vector.
std::vector<uint8_t> VoInflateBounded(std::span<const uint8_t> data, size_t limit) {
    std::vector<uint8_t> result;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT32_MAX));
    uint8_t buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        const size_t got = sizeof buffer - z.avail_out;
        if (result.size() + got > limit) {
            // Any status but Z_STREAM_END makes the return below discard what was unpacked;
            // breaking out here still reaches inflateEnd, which frees zlib's state.
            status = Z_MEM_ERROR;
            break;
        }
        result.insert(result.end(), buffer, buffer + got);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? result : std::vector<uint8_t>();
}

bool VoReadImageMetadata(VoStream& stream, VoImageMetadata& out) {
    try {
        FileBytes file;
        file.length = stream.GetLength();
        file.read = [&stream](uint64_t at, uint32_t count, uint8_t* to) {
            // A throwing stream becomes a failed read, so a parser can stop and keep the blocks
            // already found; the outer catch would clear them.
            try {
                return at <= UINT32_MAX && stream.SetPosition(static_cast<uint32_t>(at)) &&
                       stream.ReadBytes(to, count) == count;
            } catch (...) {
                return false;
            }
        };
        // A JPEG behind a header (MacBinary's) is found where the image reader finds it.
        uint32_t jpegStart = 0;
        // A start at 0 needs no special path, as ReadAny recognises it from the first two bytes.
        if (VoFindJpegStart(stream, jpegStart) && jpegStart > 0) {
            out = VoImageMetadata();
            return ReadJpeg(file, jpegStart, out);
        }
        return ReadAny(file, out);
    } catch (...) {
        out = VoImageMetadata();
        return false;
    }
}

bool VoReadImageMetadataBytes(std::span<const uint8_t> bytes, VoImageMetadata& out) {
    FileBytes file;
    file.length = bytes.size();
    // The lambda holds a view, not a copy, so the caller's bytes must stay in place until ReadAny
    // returns.
    file.read = [bytes](uint64_t at, uint32_t count, uint8_t* to) {
        if (at > bytes.size() || count > bytes.size() - at) return false;
        std::memcpy(to, bytes.data() + at, count);
        return true;
    };
    return ReadAny(file, out);
}
