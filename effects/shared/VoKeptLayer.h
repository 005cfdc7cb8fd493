// An effect's output kept from one render for the next, which is the picture below wherever the last
// render did not draw: a render over the same, unchanged picture takes the picture anew only over where
// the last one drew, and needs to draw and pass over only that and what it draws now. A first render,
// another picture or output, one of another size or place, or a picture a layer below rendered anew (the
// request pending) takes the whole picture anew.
//
// The drawn part is known one of two ways. Prepare and Keep: after a render that finished (a cancelled
// one leaves the output no longer known). Restore and Drawn: each part as the render is about to write
// it, so a render cancelled half-way still counts what it wrote.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoKeptLayer {
public:
    // Readies slot as the request's output (as PrepareOutputImage with the picture copied in) and gives
    // the rectangle of the layer that is the picture anew: outside it the layer is as the last render
    // left it. A kept layer whose size or kind is not that of a fresh one is let go. Until Keep, the
    // layer is trusted no more. With untaken, the copy of the picture over that rectangle is left to the
    // caller, who makes it before anything reads or writes the layer there: untaken is the part still to
    // be copied (empty when the layer was just made as the picture's copy).
    VoRect Prepare(VoRenderRequest& request, VoImagePtr& slot, VoRect* untaken = nullptr);
    // After a render that finished: outside drawn (the layer's coordinates) the layer is the picture.
    void Keep(const VoRect& drawn);

    // Makes output the request's picture again everywhere. fresh: the output was just made as a copy of
    // the picture. The render then tells Drawn every part before it writes it. With untaken, the copy is
    // left to the caller as in Prepare; that part counts as drawn, so a render cancelled before it is
    // copied leaves it to the next.
    void Restore(VoImage& output, const VoRenderRequest& request, bool fresh, VoRect* untaken = nullptr);
    // The render is about to change these output pixels (clipped to the output).
    void Drawn(const VoRect& rect);
    // The next render takes the whole picture anew.
    void Forget() {
        picture_ = nullptr;
        trusted_ = false;
    }

private:
    // Takes the picture anew over what the last render drew (all of it when anything differs, none over
    // a fresh output) and gives the part of output that is the picture anew.
    VoRect Take(VoImage& output, const VoRenderRequest& request, bool fresh, VoRect* untaken = nullptr);

    // Held, so a picture made later never passes for a freed one at the same address.
    VoSmartPtr<VoImage> picture_;
    // Not held: the effect holds it, and only the caller puts an output in its place.
    const VoImage* output_ = nullptr;
    VoPoint pictureSize_, size_, origin_;
    VoRect drawn_ = VoRect::kEmpty;
    bool trusted_ = false;
};
