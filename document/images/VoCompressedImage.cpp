#include "document/images/VoCompressedImage.h"

#include <cstring>
#include <new>
#include <span>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerPng.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoImageLimits.h"
#include "os/Debug.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoCompressedImageRgbaBytes)
VO_REGISTER_CLASS(VoCompressedImageAlphaByte)

namespace {

// Whether the data begin with a PNG signature and an image header of this size.
bool HoldsPngOfSize(VoMemoryStream& data, int32_t width, int32_t height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data.Data()) return false;
    VoByteReader r(std::span<const uint8_t>(data.Data(), data.GetLength()), true);
    uint8_t signature[8];
    if (r.Read(signature, 8) != 8 || std::memcmp(signature, kSignature, 8) != 0) return false;
    const uint32_t length = r.U32();
    const uint32_t type = r.U32();
    const uint32_t w = r.U32();
    const uint32_t h = r.U32();
    // Ok() rejects data that end too early, and 13 is the fixed length of an IHDR chunk. Only the
    // header is checked here; damage further on shows when Decompress runs.
    return r.Ok() && length == 13 && type == FourCC("IHDR") && w == uint32_t(width) && h == uint32_t(height);
}

[[noreturn]] void Refuse(const char* what) {
    throw CP_RuntimeException(what, __FILE__, __LINE__);
}

}  // namespace

// The cast goes sideways from VoImage to the compression interface, and gives null for a null
// pointer or an ordinary image.
void VoEnsureImagePixels(const VoImage* image) {
    auto* compressed = dynamic_cast<const VoCompressedImageBase*>(image);
    if (compressed && compressed->IsCompressed())
        const_cast<VoCompressedImageBase*>(compressed)->EnsurePixels();
}

// data_ starts as an empty stream, not null, because GetCompressedData dereferences it
// unconditionally.
template <class Px>
VoCompressedImage<Px>::VoCompressedImage(int32_t width, int32_t height)
    : Base(width, height), data_(new VoMemoryStream()) {}

template <class Px>
void VoCompressedImage<Px>::Ready(const VoImage* a, const VoImage* b) const {
    Ready();
    VoEnsureImagePixels(a);
    VoEnsureImagePixels(b);
}

template <class Px>
void VoCompressedImage<Px>::EnsurePixels() {
    if (Decompress()) return;
    os::OutputDebugStringA("Orvelle: compressed image data cannot be decoded; the image is left transparent");
    // The stand-in buffer (zero-filled) becomes the pixels.
    DropCompressedState();
}

template <class Px>
void VoCompressedImage<Px>::DropCompressedState() {
    if (!compressed_) return;
    compressed_ = false;
    // A new stream replaces the reference; emptying the old one would take the data from views
    // that share it.
    data_ = VoSmartPtr<VoMemoryStream>(new VoMemoryStream());
}

// Called only while the image is uncompressed: Compress returns early otherwise, and Write then
// uses data_.
template <class Px>
VoSmartPtr<VoMemoryStream> VoCompressedImage<Px>::EncodePixels() const {
    VoSmartPtr<VoMemoryStream> data(new VoMemoryStream());
    data->Open();
    const bool ok = VoStreamerPng().Write(*data, const_cast<VoCompressedImage*>(this), nullptr, 0);
    data->Close();
    return ok ? data : VoSmartPtr<VoMemoryStream>();
}

template <class Px>
bool VoCompressedImage<Px>::Compress() {
    if (compressed_) return true;
    VoSmartPtr<VoMemoryStream> data = EncodePixels();
    if (!data) return false;
    uint8_t* standIn = nullptr;
    try {
        standIn = Base::AllocateZeroed(this->bufferSize_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    this->ReplaceBuffer(standIn, true, this->bufferSize_, this->rowBytes_);
    data_ = data;
    compressed_ = true;
    return true;
}

template <class Px>
bool VoCompressedImage<Px>::Decompress() {
    if (!compressed_) return true;
    // This local reference keeps the PNG data alive for the whole decode, whatever happens to
    // data_.
    VoSmartPtr<VoMemoryStream> data = data_;
    VoSmartPtr<VoStreamable> result;
    data->Open();
    try {
        VoStreamerPng().Read(*data, result, nullptr, 0);
    } catch (const CP_BaseException&) {
        // Drops whatever a failed read had already produced, so the checks below see no image.
        result = nullptr;
    }
    data->Close();
    // The PNG streamer delivers a layer, and the picture is taken from it. result stays in scope
    // until the fill is finished.
    auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
    const VoImage* decoded = layer ? layer->GetSourceImage() : nullptr;
    // FillFromDecoded walks the decoded image with this image's width and height, so both must
    // match.
    if (!decoded || decoded->GetWidth() != this->width_ || decoded->GetHeight() != this->height_)
        return false;
    const uint64_t size = uint64_t(this->rowBytes_) * uint64_t(this->height_);
    uint8_t* buffer = nullptr;
    try {
        buffer = Base::AllocateZeroed(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    this->ReplaceBuffer(buffer, true, size, this->rowBytes_);
    // Cleared before the fill, so that a pixel method reached from there finds Ready with nothing
    // to do and does not start Decompress again.
    compressed_ = false;
    FillFromDecoded(*decoded);
    // The data are spent; views still compressed keep their own reference.
    data_ = VoSmartPtr<VoMemoryStream>(new VoMemoryStream());
    return true;
}

template <class Px>
void VoCompressedImage<Px>::FillFromDecoded(const VoImage& decoded) {
    const int32_t w = this->width_, h = this->height_;
    // A PNG of this image's own layout (what Compress writes) is taken row by row as it is.
    const VoID direct = std::is_same_v<Px, PxAlphaByte> ? FourCC("GraB") : FourCC("Rgba");
    // The tag comparison avoids a conversion per pixel when the PNG decodes to the layout this
    // class stores.
    if (decoded.GetPixelTag() == direct) {
        for (int32_t y = 0; y < h; ++y)
            decoded.GetRow32(this->Row(y), 0, y, w);
        return;
    }
    if constexpr (std::is_same_v<Px, PxAlphaByte>) {
        // Any other PNG: the mean of the three colour bytes.
        PxRgbaBytes p;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                decoded.GetPixelRgbaBytes(&p, x, y);
                // Bytes 10, 20 and 40 give 70 / 3 = 23; the fraction is dropped and the decoded
                // alpha plays no part.
                this->StorePixel(x, y, PxAlphaByte(static_cast<uint8_t>((p.r + p.g + p.b) / 3)));
            }
    } else {
        // The qualified call goes past this class's own CopyFrom and its Ready step.
        Base::CopyFrom(&decoded);
    }
}

template <class Px>
void VoCompressedImage<Px>::Write(VoStream& stream) {
    VoSmartPtr<VoMemoryStream> data = compressed_ ? data_ : EncodePixels();
    // Refused before the first byte is written, so a failed encoding leaves no partial object in
    // the stream.
    if (!data) Refuse("an image could not be compressed");
    VoStreamable::WriteTo(stream);
    stream.WriteOpen(nullptr, '{');
    this->WriteStreamHeader(stream);
    stream.WriteObject(*data);
    stream.WriteClose('}');
}

template <class Px>
void VoCompressedImage<Px>::Read(VoStream& stream) {
    VoStreamable::ReadFrom(stream);
    if (!stream.ReadOpen(nullptr)) Refuse("a compressed image ends before its members");
    const typename Base::StreamHeader header = VoImage::ReadStreamHeader(stream);
    const int32_t w = header.width, h = header.height;
    const int64_t bytes = VoCheckedImageBytes(w, h, Base::Traits::kBitsPerPixel);
    if (bytes < 0) Refuse("a compressed image has an impossible size");

    // The class name is read here and must match exactly, so no object of another class is created
    // from the stream.
    if (stream.ReadString() != "VoMemoryStream") Refuse("a compressed image lacks its data");
    VoSmartPtr<VoMemoryStream> data(new VoMemoryStream());
    data->ReadFrom(stream);
    if (!HoldsPngOfSize(*data, w, h)) Refuse("a compressed image holds no picture of its size");
    if (!VoImage::ReadStreamClose(stream)) Refuse("a compressed image is not closed where its data end");

    uint8_t* standIn = Base::AllocateZeroed(static_cast<uint64_t>(bytes));
    this->width_ = w;
    this->height_ = h;
    this->ReplaceBuffer(standIn, true, static_cast<uint64_t>(bytes),
                        static_cast<int32_t>(VoImage::DefaultRowBytes(w, Base::Traits::kBitsPerPixel)));
    this->region_ = header.region;
    // A crafted region must not let later drawing reach outside the buffer.
    this->region_.IntersectWith(this->GetBounds());
    this->SetResolution(header.xRes, header.yRes);
    data_ = data;
    compressed_ = true;
}

// The view copies the compressed flag and the data reference. A view made while compressed decodes
// separately, so later drawing in it does not show in the source, nor the reverse.
template <class Px>
VoImage* VoCompressedImage<Px>::CreateView() const {
    auto* view = new VoCompressedImage(*this, typename Base::ViewOf{});
    if (compressed_) {
        // Nothing to share yet: the view decodes into a buffer of its own.
        view->ReplaceBuffer(Base::AllocateZeroed(this->bufferSize_), true, this->bufferSize_,
                            this->rowBytes_);
    }
    return view;
}

// A zero width or height means this image's own: Clone(true, 50, 0) of a 100 x 80 image gives 50 x
// 80. Copying pixels decompresses this image too, through CopyFrom; without copying it stays
// compressed.
template <class Px>
VoImage* VoCompressedImage<Px>::Clone(bool copyPixels, int32_t width, int32_t height) const {
    auto* copy = new VoCompressedImage(width ? width : this->width_, height ? height : this->height_);
    if (copyPixels) copy->CopyFrom(this);
    return copy;
}

// The template bodies live in this file, so another pixel type needs an instantiation here, the
// matching extern line, a stream class name and a registration.
template class VoCompressedImage<PxRgbaBytes>;
template class VoCompressedImage<PxAlphaByte>;
