#include "document/layers/VoImageLayer.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"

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

void VoImageLayer::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    SetBackdropImage(request.image.Get());
    if (!sourceImage_ && !HasSubLayers()) return;
    UpdateCropping();
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    if (!NeedsRender() && renderedImage_ && !dirtyRectPending_)
        request.image = renderedImage_;
    else
        VoLayer::RenderImage(request);
    if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
    request.differsFromPicture = request.image.Get() != sourceImage_.Get();
    SetDirty(false, true);
    SetDirtyRect(VoRect::kEmpty, false);
}
