// What an effect's kept output holds of the picture under it: the picture it was copied from and the
// part the effect drew over since. A re-render over the same, unchanged picture restores only that part
// instead of copying the whole picture again, a pass that does not spread over cores.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoKeptBackdrop {
public:
    // Makes output the request's picture again everywhere. fresh: the output was just made as a copy
    // of the picture. The part drawn over is restored alone when the output and the picture are the
    // ones of the last call, of the same size and place, and nothing under the effect changed (no dirty
    // rectangle pending: a layer below that rendered, even one that names no rectangle); else the whole
    // picture is copied.
    void Restore(VoImage& output, const VoRenderRequest& request, bool fresh);
    // The render is about to change these output pixels (clipped to the output); call before writing,
    // so a render cancelled half-way still counts them.
    void Drawn(const VoRect& rect);
    // The next Restore copies the whole picture.
    void Forget() { picture_ = nullptr; }

private:
    // Held, so a picture made later never passes for a freed one at the same address.
    VoSmartPtr<VoImage> picture_;
    // Not held: the effect holds it, and only Restore's caller puts an output in its place.
    const VoImage* output_ = nullptr;
    VoPoint size_, origin_;
    VoRect drawn_ = VoRect::kEmpty;
};

inline void VoKeptBackdrop::Restore(VoImage& output, const VoRenderRequest& request, bool fresh) {
    const VoPoint size(output.GetWidth(), output.GetHeight());
    const VoRect whole(0, 0, size.x - 1, size.y - 1);
    const bool same = picture_ && picture_.Get() == request.image.Get() && output_ == &output &&
                      size_ == size && origin_ == request.compositeOrigin && !request.dirtyPending;
    if (!fresh) {
        VoRect restore = same ? drawn_ : whole;
        restore.IntersectWith(whole);
        if (!restore.IsEmpty()) output.CopyRectFrom(request.image.Get(), restore, restore.TopLeft());
    }
    picture_ = request.image;
    output_ = &output;
    size_ = size;
    origin_ = request.compositeOrigin;
    drawn_ = VoRect::kEmpty;
}

inline void VoKeptBackdrop::Drawn(const VoRect& rect) {
    VoRect clipped = rect;
    clipped.IntersectWith(VoRect(0, 0, size_.x - 1, size_.y - 1));
    if (clipped.IsEmpty()) return;
    if (drawn_.IsEmpty())
        drawn_ = clipped;
    else
        drawn_.Union(clipped);
}
