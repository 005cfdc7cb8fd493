#include "document/layers/VoImageLayer.h"

#include <atomic>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoTypedImageTransfers.h"
#include "image/pixels/PxNumeric.h"

VO_REGISTER_CLASS(VoImageLayer)

VoImageLayer::VoImageLayer() {
    SetName("ImageLayer");
}

VoImageLayer::~VoImageLayer() = default;

VoLayer* VoImageLayer::Clone() const {
    VoImageLayer* layer = new VoImageLayer();
    layer->CopyFrom(*this);
    return layer;
}

void VoImageLayer::WriteTo(VoStream& stream) {
    VoLayer::WriteTo(stream);
    WriteSourceImage(stream);
}

void VoImageLayer::ReadFrom(VoStream& stream) {
    VoLayer::ReadFrom(stream);
    ReadSourceImage(stream);
}

void VoImageLayer::ClearImages() {
    ClearSourceImage();
}

void VoImageLayer::PromoteImagesToRgba() {
    if (sourceImage_) {
        VoImagePtr promoted;
        if (sourceImage_->GetPixelTag() == FourCC("RG24"))
            promoted =
                VoImagePtr(new VoTypedImageRgbaBytes(sourceImage_->GetWidth(), sourceImage_->GetHeight()));
        else if (sourceImage_->GetPixelTag() == FourCC("RG48"))
            promoted =
                VoImagePtr(new VoTypedImageRgba64(sourceImage_->GetWidth(), sourceImage_->GetHeight()));
        if (promoted) {
            promoted->CopyFrom(sourceImage_.Get());
            sourceImage_ = promoted;
        }
    }
    VoLayer::PromoteImagesToRgba();
}

void VoImageLayer::UpdateCropping() {
    if (IsCropChanged() || !sourceImage_) return;
    const VoPoint o = GetOffset();
    cropping_.Set(VoRect(o.x, o.y, o.x + sourceImage_->GetWidth() - 1, o.y + sourceImage_->GetHeight() - 1));
}

namespace {
// Whether every pixel of a plain RGBA picture has alpha 255, on all cores.
bool AllOpaque(const VoImage& picture) {
    const auto& plain = static_cast<const VoTypedImageRgbaBytes&>(picture);
    std::atomic<bool> opaque{true};
    ParallelRows(0, plain.GetHeight(), plain.GetWidth(), [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1 && opaque.load(std::memory_order_relaxed); ++y)
            if (!AllOpaqueRgbaBytes(plain.Row(y), plain.GetWidth())) opaque.store(false);
    });
    return opaque.load();
}
}  // namespace

bool VoImageLayer::ComposesToItsPicture(const VoRenderRequest& request) const {
    // Laid whole at full opacity over nothing, an opaque plain picture is its composite byte for byte:
    // the composite starts transparent white and each pixel of alpha 255 replaces its pixel.
    if (!sourceImage_ || HasSubLayers() || request.image || request.blendMask) return false;
    if (typeid(*sourceImage_) != typeid(VoTypedImageRgbaBytes) || sourceImage_->NeedsClearing()) return false;
    if (!(PxClampUnit(GetOpacity()) >= 0.99f)) return false;
    if (request.compositeOrigin != VoPoint(0, 0) || position_ != VoPoint(0, 0)) return false;
    const int32_t w = sourceImage_->GetWidth(), h = sourceImage_->GetHeight();
    if (!(cropping_.Get() + position_).Contains(VoRect(0, 0, w - 1, h - 1))) return false;
    // A smaller document cuts the composite.
    if ((request.documentSize.x > 0 && request.documentSize.x < w) ||
        (request.documentSize.y > 0 && request.documentSize.y < h))
        return false;
    return AllOpaque(*sourceImage_);
}

void VoImageLayer::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    SetBackdropImage(request.image.Get());
    if (!sourceImage_ && !HasSubLayers()) return;
    UpdateCropping();
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    if (!NeedsRender() && renderedImage_ && !dirtyRectPending_) {
        request.image = renderedImage_;
    } else if (ComposesToItsPicture(request)) {
        // The composite is the picture itself, shared rather than copied; no render writes into it.
        if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
        request.maskImage = nullptr;
        renderedImage_ = sourceImage_;
        request.image = renderedImage_;
    } else {
        // The normal path composes into its own image, which must not be the picture.
        if (renderedImage_.Get() == sourceImage_.Get()) renderedImage_ = nullptr;
        VoLayer::RenderImage(request);
    }
    if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
    request.differsFromPicture = request.image.Get() != sourceImage_.Get();
    SetDirty(false, true);
    SetDirtyRect(VoRect::kEmpty, false);
}
