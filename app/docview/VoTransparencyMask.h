// The mask a picture's transparency gives when it is opened as a document.
#pragma once

#include "document/render/VoRenderRequest.h"

class VoDocumentView;
class VoProxy;

// The picture's alpha as a one-byte mask when some pixel is fully transparent and the pixels of alpha
// above 1 do not reach all four edges; else none.
VoImagePtr MakeTransparencyMask(VoImage* source);

// The mask of the proxy's full picture given to the view's document: the mask layer it has gets it, or a
// new one goes right after the bottom layer; the layers after it are marked changed and the palette told.
void AddTransparencyMask(VoDocumentView& view, VoProxy* proxy);
