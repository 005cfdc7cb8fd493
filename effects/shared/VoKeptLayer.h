// An effect's layer image kept from one render for the next, which is the picture below wherever the last
// render did not draw: a render over the same, unchanged picture and layer takes the picture anew only over
// where the last one drew, and needs to draw and pass over only that and what it draws now. A first
// render, another picture, a picture a layer below rendered anew (the request pending), a layer of another
// size or kind, or a render that did not finish takes the whole picture anew.
#pragma once

#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"

class VoKeptLayer {
public:
    // Readies slot as the request's output (as PrepareOutputImage with the picture copied in) and gives
    // the rectangle of the layer that is the picture anew: outside it the layer is as the last render
    // left it. A kept layer whose size or kind is not that of a fresh one is let go. Until Keep, the
    // layer is trusted no more.
    VoRect Prepare(VoRenderRequest& request, VoImagePtr& slot);
    // After a render that finished: outside drawn (the layer's coordinates) the layer is the picture.
    void Keep(const VoRect& drawn);

private:
    struct Made {
        const VoImage* layer = nullptr;
        VoImagePtr source;
        VoPoint sourceSize;
        bool operator==(const Made&) const = default;
    };
    Made kept_, pending_;
    VoRect drawn_ = VoRect::kEmpty;
    bool trusted_ = false;
};
