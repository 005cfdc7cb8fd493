// The active document rendered again at the full size of the picture behind the image proxy: a
// temporary document holds the full picture, the proxy's mask and a copy of every effect layer (those
// inside groups too, the groups kept), each rescaled to the full size. Other layers are left out.
#pragma once

#include "document/render/VoRenderRequest.h"

// Sets out to the picture to write: the full-size render, or the document as shown when the proxy holds
// no larger picture; null when neither can be had.
void RenderFullResolutionComposite(VoImagePtr& out);
