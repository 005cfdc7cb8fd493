/*
 * Draws a row's layer picture inside its thumbnail control, asking the owner row for the image at
 * each draw and keeping no copy of it.
 */
#include "app/layers/VoLayerViewItemPreview.h"

#include "app/layers/VoLayerViewItem.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoLayerViewItemPreview)
VO_REGISTER_CLASS(VoPreviewContainer)

VoView* VoLayerViewItemPreview::Clone() {
    auto* copy = new VoLayerViewItemPreview();
    copy->CopyFrom(*this);
    copy->owner_ = owner_;
    return copy;
}

void VoLayerViewItemPreview::DrawContent(const VoRect& rect) {
    VoCtrl::DrawContent(rect);
    VoImage* buffer = GetOffscreen();
    const VoImage* image = owner_ ? owner_->GetLayerImage() : nullptr;
    if (!buffer || !image || image->GetWidth() < 1 || image->GetHeight() < 1) return;
    // The far edges are inclusive: an image 64 by 48 gives 0, 0, 63, 47. The size test above keeps
    // them from going negative.
    const VoRect source(0, 0, image->GetWidth() - 1, image->GetHeight() - 1);
    VoRect target = VoRect::kEmpty;
    FitRectCentered(source, GetLocalBounds(), target);
    if (target.IsEmpty()) return;
    buffer->StretchRectFrom(image, source, target, 1, nullptr);
}

VoView* VoPreviewContainer::Clone() {
    auto* copy = new VoPreviewContainer();
    copy->CopyViewPart(*this);
    return copy;
}
