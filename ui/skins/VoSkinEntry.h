// One tile of a skin: where its image comes from (an image file, listed layers of a layered file, or the
// skin catalogue), how it is fitted on each axis, the colour filled under it and whether the interface
// tint recolours it. The image is loaded when first needed and kept until the registry drops it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/CP_FileSpec.h"
#include "platform/VoSmartPtr.h"

class VoStream;

class VoSkinEntry {
public:
    static constexpr int32_t kDefaultExtra = 85;

    VoSkinEntry() = default;
    explicit VoSkinEntry(VoID tileId) : tileId_(tileId) {}
    VoSkinEntry(const VoSkinEntry&) = default;
    VoSkinEntry& operator=(const VoSkinEntry&) = default;

    // The cached image, loading (and tinting) it on the first call after construction or a drop; may be
    // null.
    VoSmartPtr<VoImage> GetImage();
    const PxRgbaBytes& GetColor() const { return color_; }
    void DropImage();

    // The skin-file form and the catalogue form (with the image embedded as PNG).
    void WriteTo(VoStream& stream) const;
    // False when the input ended inside the entry.
    bool ReadFrom(VoStream& stream);
    void WriteWithImage(VoStream& stream);
    bool ReadWithImage(VoStream& stream);

    VoID GetTileID() const { return tileId_; }
    void SetTileID(VoID id) { tileId_ = id; }
    int8_t GetHorizontalFit() const { return hFit_; }
    int8_t GetVerticalFit() const { return vFit_; }
    void SetFit(int8_t horizontal, int8_t vertical) {
        hFit_ = horizontal;
        vFit_ = vertical;
    }
    void SetColor(const PxRgbaBytes& color) { color_ = color; }
    bool GetTrim() const { return trim_; }
    void SetTrim(bool trim) { trim_ = trim; }
    bool GetTint() const { return tint_; }
    void SetTint(bool tint) { tint_ = tint; }
    int32_t GetExtra() const { return extra_; }
    const std::vector<int8_t>& GetExtraList() const { return extraList_; }
    std::vector<int16_t>& Layers() { return layers_; }
    const std::vector<int16_t>& Layers() const { return layers_; }
    const VoString& GetName() const { return name_; }
    void SetName(const VoString& name) {
        name_ = name;
        pathResolved_ = false;
    }
    const CP_FileSpec& GetFileSpec() const { return fileSpec_; }
    VoImage* CachedImage() const { return image_.Get(); }
    void SetImage(VoImage* image) { image_ = image; }

private:
    bool NamesLayers() const { return !layers_.empty() && layers_[0] != 0; }
    void ResolvePath();
    void LoadFromFile();
    void LoadFromLayers();
    void ApplyTint();
    void ReportFailure(const char* what);
    // Fields 1 to 6, shared by both forms; false when the input ended.
    void WriteCommon(VoStream& stream) const;
    bool ReadCommon(VoStream& stream);

    VoSmartPtr<VoImage> image_;
    CP_FileSpec fileSpec_;
    bool pathResolved_ = false;
    // A source that failed is not tried again until the image is dropped.
    bool failed_ = false;
    VoID tileId_ = 0;
    int8_t hFit_ = 0;
    int8_t vFit_ = 0;
    bool trim_ = false;
    PxRgbaBytes color_{255, 255, 255, 0};
    bool tint_ = false;
    int32_t extra_ = kDefaultExtra;
    std::vector<int8_t> extraList_;
    std::vector<int16_t> layers_;
    VoString name_;
};
