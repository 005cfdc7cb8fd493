#include "app/shell/VoHostExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"
#include "os/TemporaryLeftovers.h"

namespace {

constexpr const char* kMakerFolder = "Tessaly Software";
constexpr const char* kProductFolder = "Orvelle_Zorururo";
constexpr const char* kStartFlag = "Flg.h";
constexpr const char* kExchangeFile = "Img.h";
constexpr const char* kDoneFlag = "Flg2.h";
constexpr int32_t kDoneValue = 12;

using ImageFactory = VoImage* (*)(int32_t w, int32_t h);
template <class Px>
VoImage* Make(int32_t w, int32_t h) {
    return new VoTypedImage<Px>(w, h);
}
struct ImageClass {
    const char* name;
    ImageFactory make;
};
// The kinds a plug-in may hand over: plain colour, grey and alpha images of 8 and 16 bits.
const ImageClass kImageClasses[] = {
    {"VoImageRgbaBytes", &Make<PxRgbaBytes>},   {"VoImageRgbBytes", &Make<PxRgbBytes>},
    {"VoImageAlphaByte", &Make<PxAlphaByte>},   {"VoImageGrayByte", &Make<PxGrayByte>},
    {"VoImageGrayABytes", &Make<PxGrayABytes>}, {"VoImageRgba64", &Make<PxRgba64>},
    {"VoImageRgb48", &Make<PxRgb48>},
};

ImageFactory FactoryOf(const VoString& name) {
    for (const ImageClass& c : kImageClasses)
        if (name == c.name) return c.make;
    return nullptr;
}

int32_t SampleBytes(int32_t bitsPerChannel) {
    return bitsPerChannel <= 8 ? 1 : bitsPerChannel <= 16 ? 2 : 4;
}

// Reads big-endian fields and raw bytes; every read past the end fails and leaves the reader failed.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return ok_ ? size_ - pos_ : 0; }
    bool Ok() const { return ok_; }
    bool Int32(int32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = static_cast<int32_t>(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
        return true;
    }
    bool Int16(uint16_t& v) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        v = static_cast<uint16_t>(b[0] << 8 | b[1]);
        return true;
    }
    bool Byte(uint8_t& v) { return Bytes(&v, 1); }
    bool FloatLE(float& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool String(VoString& s) {
        uint16_t n = 0;
        if (!Int16(n) || n > Left()) return ok_ = false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }
    bool Bytes(void* out, size_t n) {
        if (!ok_ || n > size_ - pos_) return ok_ = false;
        if (n) std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // The next n bytes in place, or null.
    const uint8_t* Take(size_t n) {
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    void Int32(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        const uint8_t b[4] = {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
        Bytes(b, 4);
    }
    void Int16(uint16_t v) {
        const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
        Bytes(b, 2);
    }
    void Byte(uint8_t v) { out.push_back(v); }
    void FloatLE(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        Bytes(b, 4);
    }
    void String(const VoString& s) {
        const size_t n = s.size() > 65535 ? 65535 : s.size();
        Int16(static_cast<uint16_t>(n));
        Bytes(s.data(), n);
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    // Room for n more bytes at the end, returned for filling.
    uint8_t* Grow(size_t n) {
        const size_t at = out.size();
        out.resize(at + n);
        return out.data() + at;
    }
    std::vector<uint8_t> out;
};

// The planes of an image: channel by channel, row by row, samples least significant byte first.
void WritePlanes(const VoImage& image, uint8_t* dest) {
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    const int32_t channels = image.GetChannelCount();
    const int32_t step = SampleBytes(image.GetBitsPerChannel());
    const size_t plane = size_t(w) * size_t(h) * size_t(step);
    const auto* rgba = dynamic_cast<const VoTypedImageRgbaBytes*>(&image);
    const auto* alpha = dynamic_cast<const VoTypedImageAlphaByte*>(&image);
    ParallelEachRow(0, h, w, false, [&](int32_t y) {
        if (rgba) {
            const auto* in = reinterpret_cast<const PxRgbaBytes*>(rgba->Row(y));
            uint8_t* r = dest + size_t(y) * w;
            uint8_t* g = r + plane;
            uint8_t* b = g + plane;
            uint8_t* a = b + plane;
            for (int32_t x = 0; x < w; ++x) {
                r[x] = in[x].r;
                g[x] = in[x].g;
                b[x] = in[x].b;
                a[x] = in[x].a;
            }
            return;
        }
        if (alpha) {
            std::memcpy(dest + size_t(y) * w, alpha->Row(y), size_t(w));
            return;
        }
        for (int32_t c = 0; c < channels; ++c) {
            uint8_t* row = dest + size_t(c) * plane + size_t(y) * w * step;
            for (int32_t x = 0; x < w; ++x)
                image.GetChannel(row + size_t(x) * step, x, y, static_cast<int16_t>(c));
        }
    });
}

void ReadPlanes(VoImage& image, const uint8_t* src) {
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    const int32_t channels = image.GetChannelCount();
    const int32_t step = SampleBytes(image.GetBitsPerChannel());
    const size_t plane = size_t(w) * size_t(h) * size_t(step);
    auto* rgba = dynamic_cast<VoTypedImageRgbaBytes*>(&image);
    auto* alpha = dynamic_cast<VoTypedImageAlphaByte*>(&image);
    ParallelEachRow(0, h, w, false, [&](int32_t y) {
        if (rgba) {
            auto* out = reinterpret_cast<PxRgbaBytes*>(rgba->Row(y));
            const uint8_t* r = src + size_t(y) * w;
            const uint8_t* g = r + plane;
            const uint8_t* b = g + plane;
            const uint8_t* a = b + plane;
            for (int32_t x = 0; x < w; ++x)
                out[x] = PxRgbaBytes(r[x], g[x], b[x], a[x]);
            return;
        }
        if (alpha) {
            std::memcpy(alpha->Row(y), src + size_t(y) * w, size_t(w));
            return;
        }
        for (int32_t c = 0; c < channels; ++c) {
            const uint8_t* row = src + size_t(c) * plane + size_t(y) * w * step;
            for (int32_t x = 0; x < w; ++x)
                image.SetChannel(row + size_t(x) * step, x, y, static_cast<int16_t>(c));
        }
    });
}

void WriteImageObject(ByteWriter& out, const VoImage* image) {
    if (!image) {
        out.String("");
        return;
    }
    out.String(image->GetStreamClassName());
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    VoRect region;
    image->GetRegion(&region);
    out.Int32(w);
    out.Int32(h);
    out.Int32(region.left);
    out.Int32(region.top);
    out.Int32(region.right);
    out.Int32(region.bottom);
    out.FloatLE(image->GetXResolution());
    out.FloatLE(image->GetYResolution());
    out.Byte(0);
    const size_t bytes = size_t(w) * size_t(h) * size_t(image->GetChannelCount()) *
                         size_t(SampleBytes(image->GetBitsPerChannel()));
    if (w > 0 && h > 0) WritePlanes(*image, out.Grow(bytes));
}

// One image object; none for an empty name, a class outside the list, or sizes the bytes do not hold.
VoImagePtr ReadImageObject(ByteReader& in) {
    VoString className;
    if (!in.String(className) || className.empty()) return nullptr;
    const ImageFactory make = FactoryOf(className);
    int32_t w = 0, h = 0;
    VoRect region;
    float xRes = 0, yRes = 0;
    uint8_t compress = 0;
    if (!make || !in.Int32(w) || !in.Int32(h) || !in.Int32(region.left) || !in.Int32(region.top) ||
        !in.Int32(region.right) || !in.Int32(region.bottom) || !in.FloatLE(xRes) || !in.FloatLE(yRes) ||
        !in.Byte(compress))
        return nullptr;
    if (w <= 0 || h <= 0) return nullptr;
    // The kind's sample layout, known from a small instance before the real size is trusted.
    VoImagePtr probe(make(1, 1));
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * uint64_t(probe->GetChannelCount()) *
                           uint64_t(SampleBytes(probe->GetBitsPerChannel()));
    const uint64_t pitch = VoImage::DefaultRowBytes(w, probe->GetBitsPerPixel());
    if (bytes > kHostPictureByteCap || bytes > in.Left() || pitch * uint64_t(h) > kVoMaxImageBytes)
        return nullptr;
    VoImagePtr image;
    try {
        image = VoImagePtr(make(w, h));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const uint8_t* planes = in.Take(size_t(bytes));
    if (!planes) return nullptr;
    ReadPlanes(*image, planes);
    image->SetResolution(xRes, yRes);
    const bool inside = region.left >= 0 && region.top >= 0 && region.left <= region.right &&
                        region.top <= region.bottom && region.right < w && region.bottom < h;
    image->SetRegion(inside ? region : VoRect(0, 0, w - 1, h - 1));
    return image;
}

// The result as a picture of the incoming one's class and resolution, when the sizes agree; else the
// result as it is.
VoImagePtr LikeIncoming(const VoImagePtr& result, const VoHostImageFields& incoming) {
    const VoImage* sent = incoming.picture.Get();
    if (!result || !sent || sent->GetWidth() != result->GetWidth() ||
        sent->GetHeight() != result->GetHeight())
        return result;
    VoImagePtr out = result;
    const ImageFactory make = FactoryOf(incoming.pictureClass);
    if (make && incoming.pictureClass != result->GetStreamClassName()) {
        try {
            out = VoImagePtr(make(result->GetWidth(), result->GetHeight()));
        } catch (const std::bad_alloc&) {
            return result;
        }
        out->CopyFrom(result.Get());
    } else {
        out = VoImagePtr(result->Clone(true));
    }
    out->SetResolution(sent->GetXResolution(), sent->GetYResolution());
    return out;
}

// An RGB picture leaves the reader with an alpha channel, at its own resolution and region (the copy
// came back at resolution 0 and went out so to the plug-in).
VoImagePtr WithAlpha(const VoImagePtr& picture) {
    if (!picture || picture->GetPixelTag() != FourCC("RG24")) return picture;
    VoImagePtr rgba(new VoTypedImageRgbaBytes(picture->GetWidth(), picture->GetHeight()));
    rgba->CopyFrom(picture.Get());
    rgba->SetResolution(picture->GetXResolution(), picture->GetYResolution());
    VoRect region;
    picture->GetRegion(&region);
    rgba->SetRegion(region);
    return rgba;
}

// Whether a mask of the class can be used: the effects read a mask as bytes of coverage, which an alpha
// image holds and a grey one holds alike. Any other image would be read from the wrong bytes.
bool IsUsableMaskClass(const VoString& className) {
    return className == "VoImageAlphaByte" || className == "VoImageGrayByte";
}

// A grey mask as the alpha image of the same bytes.
VoImagePtr AsAlphaMask(const VoImagePtr& mask) {
    auto* grey = dynamic_cast<VoTypedImageGrayByte*>(mask.Get());
    if (!grey) return mask;
    const int32_t w = grey->GetWidth(), h = grey->GetHeight();
    auto* alpha = new VoTypedImageAlphaByte(w, h);
    VoImagePtr out(alpha);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(alpha->Row(y), grey->Row(y), size_t(w));
    alpha->SetResolution(grey->GetXResolution(), grey->GetYResolution());
    VoRect region;
    grey->GetRegion(&region);
    alpha->SetRegion(region);
    return out;
}

std::string FolderPath() {
    std::string native;
    if (!os::ToNativePath(os::GetApplicationDataFolder(), native)) return std::string();
    if (native.empty() || native.back() != '/') native += '/';
    return native + kMakerFolder + "/" + kProductFolder + "/";
}

// Creates the maker's and the product's folders when missing, for the user alone.
bool EnsureFolder(const std::string& folder) {
    std::string path;
    size_t from = 1;
    while (from <= folder.size()) {
        const size_t slash = folder.find('/', from);
        if (slash == std::string::npos) break;
        path = folder.substr(0, slash);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
        from = slash + 1;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a whole regular file (no links followed at the last step), at most cap bytes. Opened without
// blocking, so a FIFO or a device in its place is refused instead of waited on.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, uint64_t cap) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= cap;
    if (ok) {
        try {
            out.resize(size_t(st.st_size));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    size_t done = 0;
    while (ok && done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    out.resize(done);
    ::close(fd);
    return ok;
}

// Writes the bytes to a new file beside the target (never through a planted link) and renames it over
// the target once every byte is written.
bool ReplaceFile(const std::string& folder, const char* name, const uint8_t* data, size_t size) {
    if (!EnsureFolder(folder)) return false;
    const std::string target = folder + name;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        size_t done = 0;
        bool ok = true;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            done += size_t(n);
        }
        ok = ::close(fd) == 0 && ok;
        if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
        ::unlink(temp.c_str());
        return false;
    }
    return false;
}

// The exchange file's size limit: both pictures at their cap, the list and the fields.
constexpr uint64_t kFileCap = 2 * kHostPictureByteCap + kHostListByteCap + 65536 * 2;

}  // namespace

VoHostExchangeState& HostExchange() {
    static VoHostExchangeState state;
    return state;
}

std::string HostExchangeFolder() {
    return FolderPath();
}

bool IsHostImageClass(const VoString& className) {
    return FactoryOf(className) != nullptr;
}

void DecodeHostImageFile(const uint8_t* data, size_t size, bool withPictures, VoHostImageFields& out) {
    out = VoHostImageFields();
    ByteReader in(data, size);
    int32_t nameLength = 0;
    if (!in.Int32(nameLength)) return;
    if (nameLength != 0) {
        // The name is a string of its own (a 16-bit length and the bytes) after its length field.
        if (!in.String(out.name)) return;
        out.hasName = true;
    }
    int32_t listLength = 0;
    if (!in.Int32(listLength)) return;
    if (listLength != 0) {
        if (listLength < 0 || uint64_t(listLength) > kHostListByteCap || uint64_t(listLength) > in.Left())
            return;
        const uint8_t* list = in.Take(size_t(listLength));
        out.list.assign(list, list + listLength);
        out.hasList = true;
    }
    int32_t mode = 0;
    if (!in.Int32(mode)) return;
    out.mode = static_cast<uint8_t>(mode & 0xFF);
    uint8_t maskPresent = 0;
    if (!in.Byte(maskPresent)) return;
    if (maskPresent) {
        // The class is known before any pixel is read, so a run without pictures learns it too.
        ByteReader peek = in;
        VoString maskClass;
        if (peek.String(maskClass) && IsHostImageClass(maskClass) && !IsUsableMaskClass(maskClass))
            out.refusedMaskClass = maskClass;
    }
    if (!withPictures) return;
    if (maskPresent) {
        out.mask = ReadImageObject(in);
        if (!in.Ok()) return;
        if (!out.refusedMaskClass.empty()) out.mask = nullptr;
        out.mask = AsAlphaMask(out.mask);
    }
    out.picture = ReadImageObject(in);
    if (out.picture) out.pictureClass = out.picture->GetStreamClassName();
    out.picture = WithAlpha(out.picture);
}

std::vector<uint8_t> EncodeHostImageFile(const VoString& name, const VoMemoryStream* list, uint8_t mode,
                                         const VoImage* mask, const VoImage* picture) {
    ByteWriter out;
    const VoString kept = name.size() > 65535 ? name.substr(0, 65535) : name;
    out.Int32(static_cast<int32_t>(kept.size()));
    if (!kept.empty()) out.String(kept);
    // The whole list, whatever its position.
    auto* whole = const_cast<VoMemoryStream*>(list);
    if (whole && whole->GetLength() > 0) {
        out.Int32(static_cast<int32_t>(whole->GetLength()));
        out.Bytes(whole->Data(), whole->GetLength());
    } else {
        out.Int32(0);
    }
    out.Int32(mode);
    out.Byte(mask ? 1 : 0);
    if (mask) WriteImageObject(out, mask);
    WriteImageObject(out, picture);
    return std::move(out.out);
}

bool CheckHostFlagFile() {
    const std::string folder = FolderPath();
    if (folder.empty()) return false;
    const std::string path = folder + kStartFlag;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // A file or a link, whatever it points at: the name goes, never what a link names.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool ReadHostImageFile(bool withPictures, VoImagePtr& picture, VoImagePtr& mask) {
    picture = nullptr;
    mask = nullptr;
    VoHostExchangeState& state = HostExchange();
    std::vector<uint8_t> bytes;
    const std::string folder = FolderPath();
    const bool read = !folder.empty() && ReadWholeFile(folder + kExchangeFile, bytes, kFileCap);
    VoHostImageFields fields;
    DecodeHostImageFile(bytes.data(), bytes.size(), withPictures, fields);
    if (fields.hasName) state.effectName = fields.name;
    state.storedList = nullptr;
    if (fields.hasList) {
        auto* block = new uint8_t[fields.list.size()];
        std::memcpy(block, fields.list.data(), fields.list.size());
        state.storedList = VoSmartPtr<VoMemoryStream>(
            new VoMemoryStream(block, static_cast<uint32_t>(fields.list.size()), true));
        state.storedList->Open();
        state.storedList->SetPosition(0);
    }
    state.mode = fields.mode;
    state.refusedMaskClass = fields.refusedMaskClass;
    picture = fields.picture;
    mask = fields.mask;
    if (!read)
        std::fprintf(stderr, "The exchange file %s%s could not be read\n", folder.c_str(), kExchangeFile);
    return read;
}

bool WriteHostImageFile(VoImagePtr& picture, VoImagePtr& mask) {
    if (picture) {
        // A result goes back in the kind and resolution of the picture the plug-in sent.
        std::vector<uint8_t> bytes;
        const std::string folder = FolderPath();
        if (!folder.empty()) ReadWholeFile(folder + kExchangeFile, bytes, kFileCap);
        VoHostImageFields fields;
        DecodeHostImageFile(bytes.data(), bytes.size(), true, fields);
        picture = LikeIncoming(picture, fields);
    } else {
        // The incoming pictures only; the name, the list and the mode in memory stay.
        std::vector<uint8_t> bytes;
        const std::string folder = FolderPath();
        if (!folder.empty()) ReadWholeFile(folder + kExchangeFile, bytes, kFileCap);
        VoHostImageFields fields;
        DecodeHostImageFile(bytes.data(), bytes.size(), true, fields);
        picture = fields.picture;
        mask = fields.mask;
    }
    // Nothing to hand back: the plug-in keeps its own file.
    if (!picture) return false;
    const VoHostExchangeState& state = HostExchange();
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodeHostImageFile(state.effectName, state.storedList.Get(), state.mode, mask.Get(),
                                    picture.Get());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const bool ok = ReplaceFile(FolderPath(), kExchangeFile, bytes.data(), bytes.size());
    if (!ok) std::fprintf(stderr, "The exchange file could not be written: %s\n", std::strerror(errno));
    return ok;
}

int RemoveStaleExchangeFiles() {
    return os::RemoveTemporaryLeftovers(FolderPath(), "", [](std::string_view lead) {
        return lead == std::string(kExchangeFile) + ".tmp" || lead == std::string(kDoneFlag) + ".tmp";
    });
}

bool WriteHostResultFlags() {
    const uint8_t bytes[4] = {0, 0, 0, uint8_t(kDoneValue)};
    return ReplaceFile(FolderPath(), kDoneFlag, bytes, sizeof(bytes));
}
