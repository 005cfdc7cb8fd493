#include "effects/shared/VoKeptLayer.h"

#include <algorithm>
#include <typeinfo>

VoRect VoKeptLayer::Prepare(VoRenderRequest& request, VoImagePtr& slot) {
    request.EnsureImage();
    const VoImage& picture = *request.image;
    pending_.layer = slot.Get();
    pending_.source = request.image;
    pending_.sourceSize = VoPoint(picture.GetWidth(), picture.GetHeight());
    const bool sameSize = slot && typeid(*slot) == typeid(picture) &&
                          slot->GetWidth() == picture.GetWidth() && slot->GetHeight() == picture.GetHeight();
    // A pending request means a layer below rendered, and a layer may render without naming what it
    // changed (its rectangle empty, or lost in the union with another's): only the whole picture is safe.
    const bool trusted = sameSize && trusted_ && pending_ == kept_ && !request.dirtyPending;
    // A render cancelled from here on leaves a layer no longer known.
    trusted_ = false;
    kept_ = Made();
    // One of another size or kind is made anew, as a first render makes it: the picture's clone, grown to
    // the document's bounds, with nothing of an earlier render past the picture.
    if (!sameSize) slot = nullptr;
    const bool kept = slot != nullptr;
    request.PrepareOutputImage(slot, true, false);
    VoImage& layer = *slot;
    pending_.layer = &layer;
    const VoRect whole = layer.GetBounds();
    if (!kept) return whole;
    if (!trusted) {
        layer.CopyFrom(&picture);
        return whole;
    }
    VoRect area = drawn_;
    area.IntersectWith(whole);
    if (!area.IsEmpty()) layer.CopyRectFrom(&picture, area, area.TopLeft());
    return area;
}

void VoKeptLayer::Keep(const VoRect& drawn) {
    kept_ = pending_;
    pending_ = Made();
    drawn_ = drawn;
    trusted_ = true;
}
