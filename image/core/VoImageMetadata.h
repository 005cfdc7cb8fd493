// What a photograph carries beside its pixels: the camera's EXIF block (a TIFF-structured block as a
// JPEG's APP1 holds it, without the "Exif" prefix), the XMP packet and the ICC colour profile. Held with
// a document from its opening and handed to the picture an export writes, so the file written keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct VoImageMetadata {
    std::vector<uint8_t> exif;
    std::vector<uint8_t> xmp;
    std::vector<uint8_t> icc;

    bool Empty() const { return exif.empty() && xmp.empty() && icc.empty(); }
    bool operator==(const VoImageMetadata&) const = default;
};

// An image's own copy of the metadata. A view or copy of the image starts without one: only the picture
// a writer is given needs it, and views are made on the render threads.
class VoImageMetadataSlot {
public:
    VoImageMetadataSlot() = default;
    VoImageMetadataSlot(const VoImageMetadataSlot&) {}
    VoImageMetadataSlot& operator=(const VoImageMetadataSlot&) { return *this; }

    const VoImageMetadata* Get() const { return data_.get(); }
    void Set(const VoImageMetadata& metadata) {
        data_ = metadata.Empty() ? nullptr : std::make_unique<VoImageMetadata>(metadata);
    }

private:
    std::unique_ptr<VoImageMetadata> data_;
};
