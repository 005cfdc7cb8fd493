// How a layer renders into a request and blends onto the composite. Coordinates: the request's
// composite origin is the document position of its image's top-left pixel; clips, bounds and dirty
// rectangles are document coordinates and are moved by the origin only where pixels are touched.
#include <algorithm>

#include "document/layers/VoLayer.h"
#include "document/layers/VoSubLayerPass.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/CompositeImages.h"
#include "image/utilities/MaskArithmetic.h"

namespace {
constexpr PxRgba64 kTransparentWhite(0xffff, 0xffff, 0xffff, 0);

VoRect AreaAt(const VoImage& image, const VoPoint& origin) {
    return VoRect(origin.x, origin.y, origin.x + image.GetWidth() - 1, origin.y + image.GetHeight() - 1);
}

bool IsCached(const VoLayer& layer, const VoRenderRequest& request) {
    return !request.dirtyPending && !layer.IsDirty() && layer.GetRenderedImage() && !layer.AnySubLayerDirty();
}

bool Takes(const VoLayer& layer) {
    return layer.IsVisible() && !layer.IsExcluded();
}
}  // namespace

VoImagePtr VoLayer::Render(VoRenderRequest& request) {
    AdoptSubLayers();
    if (!IsVisible()) return nullptr;
    if (IsCached(*this, request)) {
        request.image = renderedImage_;
        return request.image;
    }
    if (request.image) request.dirtyRect.IntersectWith(AreaAt(*request.image, request.compositeOrigin));
    // A layer that gave its output up renders all of itself anew.
    if (OutputReleased()) SetDirty(true, true);
    outputReleased_ = false;
    RenderImage(request);
    request.image = renderedImage_ ? renderedImage_ : sourceImage_;
    // Also when empty: from here on the request is pending, so every layer above renders too.
    request.AddDirtyRect(dirtyRect_);
    // A layer that may change pixels anywhere it renders names its whole image, so the layers above that
    // compose only what the request names take all of it anew.
    if (request.image && ChangesAnywhere())
        request.AddDirtyRect(AreaAt(*request.image, request.compositeOrigin));
    SetDirty(false, true);
    return request.image;
}

int32_t VoLayer::CountRenderSteps(VoRenderRequest& request) {
    AdoptSubLayers();
    if (!request.image) request.image = sourceImage_;
    if (IsCached(*this, request)) return 0;
    int32_t steps = 0;
    for (const VoLayerPtr& sub : SubLayers())
        if (Takes(*sub)) steps += sub->CountRenderSteps(request);
    return steps;
}

void VoLayer::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    SetBackdropImage(request.image.Get());
    VoRenderRequest sub;
    sub.CopySettingsFrom(request);
    bool reused = false;
    if (!AnySubLayerNeedsRender() && HasSubLayers()) {
        const VoLayerList& list = SubLayers();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!Takes(**it)) continue;
            // The topmost sub-layer's cached image already holds the composite of all of them.
            if ((*it)->GetRenderedImage()) {
                sub.image = (*it)->GetRenderedImage();
                reused = true;
            }
            break;
        }
    }
    if (!reused) {
        // A copy of the list: a sub-layer's render may not change it, but the walk must not depend on it.
        const VoLayerList list = SubLayers();
        VoSubLayerPass pass(list, list.size(), sub, false);
        for (size_t i = 0; i < list.size(); ++i) {
            const VoLayerPtr& layer = list[i];
            if (!Takes(*layer) || pass.Skips(i)) continue;
            GrowImageToCover(sub.maskImage.Get(), sub.image.Get());
            layer->Render(sub);
            pass.Rendered(i);
        }
    }
    if (sub.image) {
        const VoRect area = AreaAt(*sub.image, sub.compositeOrigin);
        CompositeInto(request, sub.image.Get(), sub.compositeOrigin, area, GetOpacity(), nullptr);
        if (sub.dirtyPending) AddDirtyRect(sub.dirtyRect);
    }
    if (dirtyRectPending_) request.AddDirtyRect(dirtyRect_);
    request.maskImage = sub.maskOverride ? sub.maskOverride : sub.maskImage;
    if (dirtyRectPending_ && sourceImage_) {
        const VoRect clip = dirtyRect_;
        CompositeInto(request, sourceImage_.Get(), position_, cropping_.Get() + position_, GetOpacity(),
                      &clip);
    }
    if (ClassName() == "VoLayer") SetDirty(false, true);
}

void VoLayer::CompositeInto(VoRenderRequest& request, VoImage* image, const VoPoint& position,
                            const VoRect& rect, float opacity, const VoRect* clip) {
    if (!image) return;
    VoRect c;
    if (clip)
        c = *clip;
    else
        GetBounds(c);
    VoRect d = rect;
    d.IntersectWith(AreaAt(*image, position));
    const VoImagePtr old = request.image;
    const VoPoint o = request.compositeOrigin;
    const VoID tag = PickCompositeTag(image, old.Get(), nullptr, nullptr);

    VoPoint origin = o;
    if (!renderedImage_) origin = VoPoint(std::min({o.x, d.left, 0}), std::min({o.y, d.top, 0}));
    // The composite spans from the origin to the right and bottom of the picture, the old composite
    // and the document, whichever is needed, and never beyond the document.
    int64_t w = int64_t(d.right) + 1 - origin.x, h = int64_t(d.bottom) + 1 - origin.y;
    if (old) {
        w = std::max<int64_t>(w, int64_t(o.x) - origin.x + old->GetWidth());
        h = std::max<int64_t>(h, int64_t(o.y) - origin.y + old->GetHeight());
    }
    if (request.documentSize.x > 0) w = std::min<int64_t>(w, int64_t(request.documentSize.x) - origin.x);
    if (request.documentSize.y > 0) h = std::min<int64_t>(h, int64_t(request.documentSize.y) - origin.y);
    const int32_t width = static_cast<int32_t>(std::clamp<int64_t>(w, 1, INT32_MAX));
    const int32_t height = static_cast<int32_t>(std::clamp<int64_t>(h, 1, INT32_MAX));
    const VoRect whole(origin.x, origin.y, origin.x + width - 1, origin.y + height - 1);

    if (!renderedImage_) {
        renderedImage_ = VoImagePtr(NewCompositeImage(tag, width, height, true));
        c.Union(whole);
    } else if (renderedImage_->GetWidth() < width || renderedImage_->GetHeight() < height) {
        renderedImage_->Resize(std::max(renderedImage_->GetWidth(), width),
                               std::max(renderedImage_->GetHeight(), height), true, 0, nullptr);
        c.Union(whole);
    }
    request.image = renderedImage_;
    request.compositeOrigin = origin;

    VoRect source = d;
    source -= position;
    // Where the source rectangle's top-left pixel lands in the composite.
    const VoPoint target(d.left - origin.x, d.top - origin.y);
    VoRect local = c;
    local -= origin;
    if (!old) {
        VoRect fill = local;
        if (c.IsEmpty())
            fill = VoRect(target.x, target.y, target.x + source.Width() - 1, target.y + source.Height() - 1);
        renderedImage_->FillRect(fill, kTransparentWhite, true, false, nullptr);
    } else if (old.Get() != renderedImage_.Get()) {
        // Composing onto its own earlier result needs no copy of what lies below.
        if (!AreaAt(*old, o).Contains(c))
            renderedImage_->FillRect(local, kTransparentWhite, true, false, nullptr);
        renderedImage_->CopyRectFrom(old, old->GetBounds(), VoPoint(o.x - origin.x, o.y - origin.y), &local);
    }
    if (request.blendMask)
        renderedImage_->CompositeRectWithMask(image, request.blendMask, source, target, opacity, &local);
    else
        renderedImage_->CompositeRectFrom(image, source, target, opacity, &local);
}
