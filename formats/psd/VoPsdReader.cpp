#include "formats/psd/VoPsdReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "formats/common/VoByteReader.h"
#include "formats/common/VoImageLimits.h"
#include "formats/common/VoPackBits.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/kinds/VoTypedImageCmyk64.h"
#include "image/kinds/VoTypedImageCmykaBytes.h"
#include "platform/VoSmartPtr.h"

namespace {

constexpr uint16_t kBitmap = 0, kGrey = 1, kIndexed = 2, kRgb = 3, kCmyk = 4;
constexpr uint32_t kMaxChannels = 56;
// PackBits codes at most 128 bytes in two: 64 samples per byte of data.
constexpr int64_t kMaxSamplesPerByte = 64;

struct Header {
    uint16_t channels = 0;
    int64_t rows = 0, columns = 0;
    uint16_t depth = 0;
    uint16_t mode = 0;
};

struct PsdChannel {
    int16_t id = 0;
    uint32_t length = 0;
};

struct PsdRecord {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<PsdChannel> channels;
    uint8_t opacity = 255;
    uint8_t flags = 0;
    std::string name;
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
};

// What a channel holds, by its place in the channel order.
enum class Role { Grey, Red, Green, Blue, Alpha, Ink0, Ink1, Ink2, Ink3, None };

// The image kind for a file's colour mode, depth and channel count (none when no kind holds it), and
// where each role lands in its pixels: the index of the sample, or -1 when the kind has no such sample.
struct Kind {
    VoImage* (*make)(int32_t, int32_t) = nullptr;
    std::array<int8_t, 10> index{};
    // How many channels of the merged image are read.
    uint32_t mergedChannels = 4;
};

template <uint32_t Bits, VoID Tag>
VoImage* ByDepth(int32_t w, int32_t h) {
    return CreateImageByDepth(w, h, Bits, Tag);
}

// 16-bit CMYK keeps its inks in the 16-bit CMYK kind: the 16-bit RGBA image the factory gives for 64
// bits would take black for transparency.
template <class Px>
VoImage* Own(int32_t w, int32_t h) {
    try {
        return new VoTypedImage<Px>(w, h);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Kind KindFor(const Header& h, uint32_t channels) {
    Kind k;
    k.index.fill(-1);
    auto at = [&](Role r, int i) { k.index[static_cast<int>(r)] = static_cast<int8_t>(i); };
    auto inks = [&] {
        for (int i = 0; i < 4; ++i)
            at(static_cast<Role>(static_cast<int>(Role::Ink0) + i), i);
    };
    const uint32_t c = std::min(channels, 4u);
    if (h.depth == 8) {
        if (h.mode == kBitmap) {
            k.make = ByDepth<32, FourCC("Rgba")>;  // bitmap files are not decoded: the image stays white
        } else if (h.mode == kGrey && c == 1) {
            k.make = ByDepth<8, FourCC("GraB")>;
            at(Role::Grey, 0);
        } else if (h.mode == kGrey && c == 2) {
            k.make = ByDepth<16, FourCC("GraB")>;
            at(Role::Grey, 0);
            at(Role::Alpha, 1);
        } else if (h.mode == kCmyk && channels >= 5) {
            k.make = Own<PxCmykaBytes>;
            inks();
            at(Role::Alpha, 4);
            k.mergedChannels = 5;
        } else if (h.mode == kCmyk && c == 4) {
            k.make = ByDepth<32, FourCC("Cmyk")>;
            inks();
        } else if (h.mode == kCmyk || c == 2) {
            // CMYK without all four inks, and two-channel colour files, have no kind.
        } else if (c == 1) {
            k.make = ByDepth<8, FourCC("GraB")>;  // indexed files arrive as their indexes
            at(Role::Grey, 0);
        } else {
            k.make = c == 3 ? ByDepth<24, FourCC("RG24")> : ByDepth<32, FourCC("RG24")>;
            at(Role::Blue, 0);
            at(Role::Green, 1);
            at(Role::Red, 2);
            if (c == 4) at(Role::Alpha, 3);
        }
    } else if (h.depth == 16) {
        if (h.mode == kGrey && c <= 2) {
            k.make = ByDepth<16, FourCC("GraB")>;
            at(Role::Grey, 0);
            if (c == 2) at(Role::Alpha, 1);
        } else if (h.mode == kCmyk && c == 4) {
            k.make = Own<PxCmyk64>;
            inks();
        } else if (c >= 3 && h.mode != kCmyk) {
            if (c == 3) {
                // The 48-bit image stores red, green, blue (unlike the 24-bit one's blue, green, red).
                k.make = ByDepth<48, FourCC("RG24")>;
                at(Role::Red, 0);
                at(Role::Green, 1);
                at(Role::Blue, 2);
            } else {
                k.make = ByDepth<64, FourCC("RG24")>;
                at(Role::Red, 0);
                at(Role::Green, 1);
                at(Role::Blue, 2);
                at(Role::Alpha, 3);
            }
        }
    }
    return k;
}

// The role of the k-th channel read.
Role RoleOf(const Header& h, uint32_t channels, uint32_t k, const PsdRecord* record) {
    if (h.mode == kCmyk) {
        // A CMYK layer names its channels (transparency first, as files store it); the merged image
        // has the inks first and then transparency.
        const int16_t id = record ? record->channels[k].id : static_cast<int16_t>(k == 4 ? -1 : k);
        if (id == -1) return Role::Alpha;
        return id >= 0 && id < 4 ? static_cast<Role>(static_cast<int>(Role::Ink0) + id) : Role::None;
    }
    if (k >= 4) return Role::None;
    if (channels == 1) return Role::Grey;
    if (std::min(channels, 4u) == 2) {
        if (record) return record->channels[k].id == -1 ? Role::Alpha : Role::Grey;
        return k == 0 ? Role::Grey : Role::Alpha;
    }
    static constexpr Role kDefault[4] = {Role::Red, Role::Green, Role::Blue, Role::Alpha};
    static constexpr Role kAlphaFirst[4] = {Role::Alpha, Role::Red, Role::Green, Role::Blue};
    if (record && channels >= 4) {
        const auto& ch = record->channels;
        const bool rgbThenAlpha = ch[0].id == 0 && ch[1].id == 1 && ch[2].id == 2 && ch[3].id == -1;
        if (!rgbThenAlpha) return kAlphaFirst[k];
    }
    return kDefault[k];
}

class ChannelReader {
public:
    ChannelReader(VoByteReader& r, const Header& h) : r_(r), h_(h) {}

    // A new white image of w x h from one channel image data block; rows of one channel are stored
    // into the image through its native rows. For layers each channel is positioned by its length.
    VoImage* Read(uint32_t channels, int64_t w, int64_t h, const PsdRecord* record) {
        const Kind kind = KindFor(h_, channels);
        const uint64_t start = r_.Position();
        VoImage* image = nullptr;
        if (kind.make && Plausible(w, h, record)) {
            image = kind.make(static_cast<int32_t>(w), static_cast<int32_t>(h));
            if (image) image->Fill(PxRgba64(65535, 65535, 65535, 65535));
        }
        const bool decodable = image && (h_.depth == 8 || h_.depth == 16) && h_.mode != kBitmap;
        const uint64_t rowBytes = static_cast<uint64_t>(w) * (h_.depth == 16 ? 2 : 1);
        if (!record) {
            VoSmartPtr<VoImage> merged(image);
            const uint16_t compression = r_.U16();
            std::vector<uint16_t> counts;
            // Every row's count comes first: counts that cannot all be in the file refuse the image
            // before anything is allocated for them; so do counts no row can have, and codings not known.
            if (decodable && compression > 1) return nullptr;
            if (compression == 1 && decodable && uint64_t{channels} * h * 2 > r_.Remaining()) return nullptr;
            if (compression == 1 && decodable) {
                counts.resize(static_cast<size_t>(channels) * h);
                for (auto& c : counts) {
                    c = r_.U16();
                    if (c > 4 * w) return nullptr;
                }
            }
            // A merged image cut short gives no picture rather than a white one.
            for (uint32_t k = 0; k < std::min(channels, kind.mergedChannels) && decodable; ++k)
                if (!ReadRows(image, kind, RoleOf(h_, channels, k, nullptr), compression,
                              compression == 1 ? counts.data() + static_cast<size_t>(k) * h : nullptr, w, h,
                              rowBytes))
                    return nullptr;
            return merged.Detach();
        }
        uint64_t pos = start;
        for (uint32_t k = 0; k < record->channels.size(); ++k) {
            r_.Seek(pos);
            const uint16_t compression = r_.U16();
            const Role role = RoleOf(h_, channels, k, record);
            if (decodable && kind.index[static_cast<int>(role)] >= 0 && compression <= 1) {
                std::vector<uint16_t> counts;
                bool abandoned = false;
                if (compression == 1) {
                    counts.resize(static_cast<size_t>(h));
                    for (auto& c : counts) {
                        c = r_.U16();
                        if (c > 4 * w) abandoned = true;
                    }
                }
                if (!abandoned) ReadRows(image, kind, role, compression, counts.data(), w, h, rowBytes);
            }
            pos += record->channels[k].length;
        }
        r_.Seek(pos);
        return image;
    }

private:
    bool Plausible(int64_t w, int64_t h, const PsdRecord* record) const {
        if (w <= 0 || h <= 0 || w > kVoPsdMaxSide || h > kVoPsdMaxSide) return false;
        if (VoCheckedImageBytes(w, h, 64) < 0) return false;
        if (!record) return VoPlausibleImageSize(w, h, r_.Remaining(), kMaxSamplesPerByte);
        // A layer's pixels must be reachable from the data its record announces, so that many small
        // records cannot claim large images.
        uint64_t longest = 0;
        for (const auto& c : record->channels)
            longest = std::max<uint64_t>(longest, c.length);
        longest = std::min(longest, r_.Remaining());
        return static_cast<uint64_t>(w * h) <= 4096 + longest * kMaxSamplesPerByte;
    }

    // False when the data end before every row was read whole.
    bool ReadRows(VoImage* image, const Kind& kind, Role role, uint16_t compression, const uint16_t* counts,
                  int64_t w, int64_t h, uint64_t rowBytes) {
        const int index = kind.index[static_cast<int>(role)];
        const bool wide = h_.depth == 16;
        const bool ink = role >= Role::Ink0 && role <= Role::Ink3;
        const int32_t pixelBytes = image->GetBytesPerPixel();
        const size_t nativeBytes = static_cast<size_t>(w) * pixelBytes;
        std::vector<uint8_t> native(nativeBytes);
        std::vector<uint8_t> coded(static_cast<size_t>(std::max<uint64_t>(rowBytes, 4 * w)));
        std::vector<uint8_t> samples(static_cast<size_t>(rowBytes));
        for (int64_t y = 0; y < h; ++y) {
            const size_t n = compression == 1 ? counts[y] : static_cast<size_t>(rowBytes);
            if (n > 0 && r_.AtEnd()) return false;
            const size_t got = r_.Read(coded.data(), n);
            if (got < n) return false;
            if (index < 0 || got == 0) continue;
            size_t filled = got;
            if (compression == 1) {
                filled = VoDecodePackBits(samples, std::span<const uint8_t>(coded.data(), got));
            } else {
                std::memcpy(samples.data(), coded.data(), got);
            }
            image->GetRow32(native.data(), 0, static_cast<int32_t>(y), static_cast<int32_t>(w));
            // A row that expands short keeps the rest of its pixels.
            const int64_t count = static_cast<int64_t>(wide ? filled / 2 : filled);
            for (int64_t x = 0; x < count; ++x) {
                if (wide) {
                    uint16_t v = static_cast<uint16_t>((samples[2 * x] << 8) | samples[2 * x + 1]);
                    if (ink) v = static_cast<uint16_t>(65535 - v);
                    uint8_t* p = native.data() + x * pixelBytes;
                    if (pixelBytes == 2) {
                        p[index] =
                            static_cast<uint8_t>(v >> 8);  // 16-bit grey files fill grey-with-alpha bytes
                    } else {
                        std::memcpy(p + 2 * index, &v, 2);
                    }
                } else {
                    const uint8_t v = ink ? static_cast<uint8_t>(255 - samples[x]) : samples[x];
                    native[x * pixelBytes + index] = v;
                }
            }
            image->SetRow32(native.data(), 0, static_cast<int32_t>(y), static_cast<int32_t>(w));
        }
        return true;
    }

    VoByteReader& r_;
    const Header& h_;
};

// Steps over the length-prefixed section at the position; false when it passes the end of the data.
// An image of colour indexes as the RGB picture its colour table gives; null when there is no room.
VoSmartPtr<VoImage> ColouredByTable(const VoImage& indexes, const std::vector<uint8_t>& table) {
    const auto* grey = dynamic_cast<const VoTypedImageGrayByte*>(&indexes);
    if (!grey) return nullptr;
    const int32_t w = grey->GetWidth(), h = grey->GetHeight();
    VoSmartPtr<VoTypedImageRgbBytes> rgb(static_cast<VoTypedImageRgbBytes*>(Own<PxRgbBytes>(w, h)));
    if (!rgb) return nullptr;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t i = grey->PixelAt(x, y).grey;
            const PxRgbBytes p(table[i], table[256 + i], table[512 + i]);
            rgb->SetPixel(&p, x, y);
        }
    rgb->SetResolution(indexes.GetXResolution(), indexes.GetYResolution());
    return VoSmartPtr<VoImage>(rgb.Detach());
}

bool SkipSection(VoByteReader& r) {
    return r.Skip(r.U32());
}

std::string PascalName(VoByteReader& r, uint64_t pad) {
    const uint8_t n = r.U8();
    std::string s(n, '\0');
    r.Read(reinterpret_cast<uint8_t*>(s.data()), n);
    const uint64_t used = 1 + n;
    r.Skip((pad - used % pad) % pad);
    return s;
}

bool ReadRecord(VoByteReader& r, PsdRecord& rec) {
    rec.top = r.I32();
    rec.left = r.I32();
    rec.bottom = r.I32();
    rec.right = r.I32();
    const uint16_t channels = r.U16();
    if (channels > kMaxChannels) return false;
    rec.channels.resize(channels);
    for (auto& c : rec.channels) {
        c.id = r.I16();
        c.length = r.U32();
    }
    r.Skip(8);  // blend signature and mode
    rec.opacity = r.U8();
    r.U8();  // clipping
    rec.flags = r.U8();
    r.U8();
    const uint32_t extra = r.U32();
    const uint64_t extraStart = r.Position();
    if (extra) {
        SkipSection(r);  // mask data
        SkipSection(r);  // blending ranges
        if (r.Position() < extraStart + extra) rec.name = PascalName(r, 4);
    }
    r.Seek(extraStart + extra);
    return r.Ok();
}

}  // namespace

bool VoReadPsd(std::span<const uint8_t> file, VoPsdContents& contents) {
    VoByteReader r(file, true);
    if (r.U32() != 0x38425053) return false;  // '8BPS'
    r.Skip(2 + 6);
    Header h;
    h.channels = r.U16();
    h.rows = r.U32();
    h.columns = r.U32();
    h.depth = r.U16();
    h.mode = r.U16();
    if (!r.Ok() || h.rows <= 0 || h.columns <= 0 || h.rows > kVoPsdMaxSide || h.columns > kVoPsdMaxSide ||
        h.channels == 0 || h.channels > kMaxChannels)
        return false;
    // Multichannel, duotone and Lab samples are no red, green and blue: read as such they would open as a
    // picture of other colours. Bitmap files are not decoded: they would open white.
    if (h.mode != kGrey && h.mode != kIndexed && h.mode != kRgb && h.mode != kCmyk) return false;

    // Colour mode data: an indexed file's colour table, 256 reds, 256 greens, 256 blues. Without it the
    // indexes would open as grey levels.
    const uint32_t colourDataLength = r.U32();
    std::vector<uint8_t> colourTable;
    if (h.mode == kIndexed) {
        if (colourDataLength < 768 || h.depth != 8) return false;
        colourTable.resize(768);
        if (r.Read(colourTable.data(), 768) != 768) return false;
        r.Skip(colourDataLength - 768);
    } else {
        r.Skip(colourDataLength);
    }
    const uint32_t resourcesLength = r.U32();
    const uint64_t resourcesEnd = r.Position() + resourcesLength;
    while (r.Position() < resourcesEnd && r.Ok()) {
        r.U32();  // '8BIM'
        r.U16();  // id
        PascalName(r, 2);
        const uint64_t size = r.U32();
        if (r.Position() + size + (size & 1) > resourcesEnd) break;
        r.Skip(size + (size & 1));
    }
    r.Seek(resourcesEnd);

    VoPsdContents result;
    ChannelReader channels(r, h);
    const uint32_t layersLength = r.U32();
    if (layersLength) {
        const uint64_t sectionStart = r.Position();
        const uint64_t sectionEnd = sectionStart + layersLength;
        r.U32();  // layer-info length
        const int32_t count = std::abs(static_cast<int32_t>(r.I16()));
        std::vector<PsdRecord> records;
        // A count beyond the records the section holds ends at the last whole one, whose channel data
        // follows it.
        for (int32_t i = 0; i < count && r.Ok(); ++i) {
            const uint64_t start = r.Position();
            PsdRecord rec;
            if (!ReadRecord(r, rec) || r.Position() > sectionEnd) {
                r.Seek(start);
                break;
            }
            records.push_back(std::move(rec));
        }
        for (const auto& rec : records) {
            VoPsdLayer layer;
            layer.name = rec.name;
            layer.left = rec.left;
            layer.top = rec.top;
            layer.opacity = static_cast<float>(rec.opacity) / 255.0f;
            layer.visible = (rec.flags & 2) == 0;
            if (rec.Width() > 0 && rec.Height() > 0) {
                layer.image = VoSmartPtr<VoImage>(channels.Read(static_cast<uint32_t>(rec.channels.size()),
                                                                rec.Width(), rec.Height(), &rec));
            } else {
                uint64_t pos = r.Position();
                for (const auto& c : rec.channels)
                    pos += c.length;
                r.Seek(pos);
            }
            result.layers.push_back(std::move(layer));
        }
        r.Seek(sectionEnd);
    }
    result.merged = VoSmartPtr<VoImage>(channels.Read(h.channels, h.columns, h.rows, nullptr));
    if (!result.merged) return false;
    if (!colourTable.empty()) {
        result.merged = ColouredByTable(*result.merged, colourTable);
        for (VoPsdLayer& layer : result.layers)
            if (layer.image) layer.image = ColouredByTable(*layer.image, colourTable);
        if (!result.merged) return false;
    }
    contents.layers.swap(result.layers);
    contents.merged = result.merged;
    return true;
}
