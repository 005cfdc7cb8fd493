/*
 * Supplies a mask to the render request while the picture below passes through a full render
 * unchanged. The mask is the layer's own source image, or, when sub-layers produce a picture, a
 * composite kept in maskImage_. Render decides whether the cached result will do and otherwise
 * calls RenderImage, which gathers the dirty area, builds the mask and hands both to the request.
 */
#include "document/layers/VoMaskLayer.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskArithmetic.h"

VO_REGISTER_CLASS(VoMaskLayer)

VoMaskLayer::VoMaskLayer() : VoLayer(kLayerKindMask) {
    const VoGlobals* globals = VoGlobals::Get();
    SetName(globals ? globals->GetString(FourCC("9267")) : VoString("Mask"));
}

VoMaskLayer::~VoMaskLayer() = default;

void VoMaskLayer::WriteTo(VoStream& stream) {
    VoLayer::WriteTo(stream);
    WriteSourceImage(stream);
}

void VoMaskLayer::ReadFrom(VoStream& stream) {
    VoLayer::ReadFrom(stream);
    // Has to follow the base fields, in the order WriteTo puts them, or the stream is read out of
    // step.
    ReadSourceImage(stream);
}

VoLayer* VoMaskLayer::Clone() const {
    VoMaskLayer* layer = new VoMaskLayer();
    layer->CopyFrom(*this);
    return layer;
}

void VoMaskLayer::SetPosition(const VoPoint& position) {
    VoLayer::SetPosition(position);
    // Read after the move, so the dirty area covers the new place.
    VoRect bounds;
    AddDirtyRect(GetBounds(bounds));
}

// The composite made from sub-layers wins over the layer's own source; null when neither exists.
VoImage* VoMaskLayer::GetMaskImage() const {
    return maskImage_ ? maskImage_.Get() : sourceImage_.Get();
}

// Grows the source image but never shrinks it: 800 by 600 asked for 1000 by 500 becomes 1000 by
// 600. A new image is at least one pixel each way.
VoImage* VoMaskLayer::EnsureMaskImage(const VoPoint& size) {
    if (!sourceImage_) {
        sourceImage_ = VoImagePtr(new VoTypedImageAlphaByte(std::max(size.x, 1), std::max(size.y, 1)));
        sourceImage_->Clear();
    } else if (sourceImage_->GetWidth() < size.x || sourceImage_->GetHeight() < size.y) {
        sourceImage_->Resize(std::max(sourceImage_->GetWidth(), size.x),
                             std::max(sourceImage_->GetHeight(), size.y), true, 0, nullptr);
    }
    return sourceImage_.Get();
}

VoImagePtr VoMaskLayer::Render(VoRenderRequest& request) {
    if (!IsVisible()) return nullptr;
    if (!request.dirtyPending && !IsDirty() && renderedImage_ && !AnySubLayerDirty()) {
        request.maskImage = renderedImage_;
        return renderedImage_;
    }
    if (request.image)
        request.dirtyRect.IntersectWith(
            VoRect(0, 0, request.image->GetWidth() - 1, request.image->GetHeight() - 1));
    RenderImage(request);
    // RenderImage has emptied the rectangle by now, but adding it still leaves the request
    // pending, so the layers above render too.
    request.AddDirtyRect(dirtyRect_);
    SetDirty(false, true);
    return request.image;
}

void VoMaskLayer::RenderImage(VoRenderRequest& request) {
    SetBackdropImage(request.image.Get());
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    if (!HasSubLayers()) {
        maskImage_ = nullptr;
        request.maskImage = sourceImage_;
    } else {
        VoRenderRequest sub;
        sub.CopySettingsFrom(request);
        const VoLayerList list = SubLayers();
        for (const VoLayerPtr& layer : list) {
            if (!layer->IsVisible() || layer->IsExcluded()) continue;
            GrowImageToCover(sub.maskImage.Get(), sub.image.Get());
            layer->Render(sub);
        }
        if (!sub.image) {
            maskImage_ = nullptr;
            request.maskImage = sourceImage_;
        } else {
            if (!maskImage_) {
                // A clone, because sub.image can be a sub-layer's own cached output, and later
                // renders write into maskImage_.
                maskImage_ = VoImagePtr(sub.image->Clone(true));
                VoRect bounds;
                GetBounds(bounds);
                const int32_t w = request.image ? request.image->GetWidth() : bounds.right + 1;
                const int32_t h = request.image ? request.image->GetHeight() : bounds.bottom + 1;
                AddDirtyRect(VoRect(0, 0, w - 1, h - 1));
            } else {
                maskImage_->CopyFrom(sub.image);
                if (sourceImage_) maskImage_->CompositeFrom(sourceImage_);
            }
            request.maskImage = maskImage_;
        }
    }
    // Also serves as the mark of a finished render: without a source image it stays null, and
    // Render never takes its cached path.
    renderedImage_ = sourceImage_;
    // Has to come before the rectangle is emptied below, or the request would not learn what
    // changed.
    if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
    SetDirty(false, true);
    SetDirtyRect(VoRect::kEmpty, false);
}
