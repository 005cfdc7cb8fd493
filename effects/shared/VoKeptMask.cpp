/*
 * Keeps masks and their memory from one render to the next. With VoKeptMask the order is Find,
 * then on a miss Blank, paint and Keep: the miss sets the old mask aside as a spare, and Blank
 * hands it out again if kind and size fit. VoWorkMask remembers which area was written, to clear
 * only that, and VoImageMemory makes images over a buffer that only grows.
 */
#include "effects/shared/VoKeptMask.h"

#include <algorithm>

#include "image/core/VoTypedImage.h"

const VoImage* VoKeptMask::Find(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture) {
    // The settings must match exactly and the texture must be the same object; another image with
    // equal pixels is a miss.
    if (mask_ && settings_ == settings && texture_.Get() == texture.Get()) return mask_.Get();
    if (mask_) spare_ = mask_;
    // Forgotten at once, so a render that stops before Keep leaves no mask for the next Find to
    // return.
    settings_.clear();
    texture_ = nullptr;
    mask_ = nullptr;
    return nullptr;
}

VoSmartPtr<VoImage> VoKeptMask::TakeSpare(const std::type_info& kind, int32_t width, int32_t height) {
    VoSmartPtr<VoImage> image = spare_;
    // The spare is given up even when it does not fit; it is then released on return.
    spare_ = nullptr;
    if (image && typeid(*image) == kind && image->GetWidth() == width && image->GetHeight() == height)
        return image;
    return nullptr;
}

// A reused spare still holds the earlier mask's pixels, so the caller must write every pixel it
// relies on.
VoSmartPtr<VoImage> VoKeptMask::Blank(const VoImage& like) {
    if (VoSmartPtr<VoImage> image = TakeSpare(typeid(like), like.GetWidth(), like.GetHeight())) return image;
    return VoSmartPtr<VoImage>(like.Clone(false));
}

VoSmartPtr<VoImage> VoKeptMask::Blank(int32_t width, int32_t height) {
    if (VoSmartPtr<VoImage> image = TakeSpare(typeid(VoTypedImageAlphaByte), width, height)) return image;
    return VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(width, height));
}

void VoKeptMask::Keep(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture,
                      const VoSmartPtr<VoImage>& mask) {
    settings_ = settings;
    texture_ = texture;
    mask_ = mask;
}

VoImage& VoWorkMask::Of(int32_t width, int32_t height) {
    // The caller may write anywhere, so the whole image counts as written for a later Zeroed.
    written_ = VoRect(0, 0, width - 1, height - 1);
    return image_.Of(width, height);
}

VoImage& VoWorkMask::Zeroed(int32_t width, int32_t height) {
    // Looked at before Of is called, since that may replace the image.
    const VoImage* kept = image_.Get();
    const bool reused = kept && kept->GetWidth() == width && kept->GetHeight() == height &&
                        typeid(*kept) == typeid(VoTypedImageAlphaByte);
    VoImage& mask = image_.Of(width, height);
    // One not reused is fresh, allocated zeroed: its pages stay untouched until written.
    VoRect r = written_;
    r.IntersectWith(mask.GetBounds());
    if (reused && !r.IsEmpty()) mask.ClearRect(r);
    written_ = mask.GetBounds();
    return mask;
}

template <class Px, bool Zeroed>
VoSmartPtr<VoImage> VoImageMemory<Px, Zeroed>::Take(int32_t width, int32_t height) {
    using Image = VoTypedImage<Px>;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The default pitch: rows padded to 32 bits.
    const uint64_t rowBytes = VoImage::DefaultRowBytes(width, Image::Traits::kBitsPerPixel);
    VoImage::CheckImageSize(width, height, static_cast<int64_t>(rowBytes));
    // For one-byte pixels, 100 x 100 needs 10000 bytes and reserves 12500; 110 x 110 then needs
    // 112 * 110 = 12320 and still fits.
    const size_t size = static_cast<size_t>(rowBytes) * static_cast<size_t>(height);
    // A quarter more than asked, so the next shape a little larger takes no fresh memory: pages never
    // touched cost nothing.
    if (bytes_.size() < size) bytes_ = decltype(bytes_)(size + size / 4);
    // The image is built on this object's bytes, so a later Take uses the same memory: finish with
    // one image before taking the next. Reused bytes are not cleared here, whatever Zeroed says.
    return VoSmartPtr<VoImage>(new Image(width, height, static_cast<int32_t>(rowBytes), bytes_.data()));
}

// The body of Take is in this source file, so each pixel kind used elsewhere needs its
// instantiation here.
template class VoImageMemory<PxAlphaByte, true>;
template class VoImageMemory<PxRgbaBytes, false>;
