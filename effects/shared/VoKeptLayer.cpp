#include "effects/shared/VoKeptLayer.h"

#include <typeinfo>

VoRect VoKeptLayer::Take(VoImage& output, const VoRenderRequest& request, bool fresh, VoRect* untaken) {
    const VoImage& picture = *request.image;
    const VoPoint size(output.GetWidth(), output.GetHeight());
    const VoPoint pictureSize(picture.GetWidth(), picture.GetHeight());
    const VoRect whole(0, 0, size.x - 1, size.y - 1);
    // A pending request means a layer below rendered, and a layer may render without naming what it
    // changed (its rectangle empty, or lost in the union with another's): only the whole picture is safe.
    const bool same = trusted_ && picture_.Get() == &picture && output_ == &output && size_ == size &&
                      pictureSize_ == pictureSize && origin_ == request.compositeOrigin &&
                      !request.dirtyPending;
    VoRect area = whole;
    if (untaken) *untaken = VoRect::kEmpty;
    if (!fresh) {
        if (same) area.IntersectWith(drawn_);
        if (untaken)
            *untaken = area;
        else if (!area.IsEmpty())
            output.CopyRectFrom(&picture, area, area.TopLeft());
    }
    picture_ = request.image;
    output_ = &output;
    size_ = size;
    pictureSize_ = pictureSize;
    origin_ = request.compositeOrigin;
    drawn_ = VoRect::kEmpty;
    return area;
}

VoRect VoKeptLayer::Prepare(VoRenderRequest& request, VoImagePtr& slot, VoRect* untaken) {
    request.EnsureImage();
    const VoImage& picture = *request.image;
    // One of another size or kind is made anew, as a first render makes it: the picture's clone, grown to
    // the document's bounds, with nothing of an earlier render past the picture.
    if (slot && (typeid(*slot) != typeid(picture) || slot->GetWidth() != picture.GetWidth() ||
                 slot->GetHeight() != picture.GetHeight()))
        slot = nullptr;
    const bool fresh = slot == nullptr;
    // A pending dirty rectangle makes the take below cover the whole layer: no copy of it first.
    request.PrepareRetakenOutputImage(slot, false);
    const VoRect area = Take(*slot, request, fresh, untaken);
    // A render cancelled from here on leaves a layer no longer known.
    trusted_ = false;
    return area;
}

void VoKeptLayer::Keep(const VoRect& drawn) {
    Drawn(drawn);
    trusted_ = true;
}

void VoKeptLayer::Restore(VoImage& output, const VoRenderRequest& request, bool fresh, VoRect* untaken) {
    Take(output, request, fresh, untaken);
    trusted_ = true;
    if (untaken) Drawn(*untaken);
}

void VoKeptLayer::Drawn(const VoRect& rect) {
    VoRect clipped = rect;
    clipped.IntersectWith(VoRect(0, 0, size_.x - 1, size_.y - 1));
    if (clipped.IsEmpty()) return;
    if (drawn_.IsEmpty())
        drawn_ = clipped;
    else
        drawn_.Union(clipped);
}
