// The mask a picture's transparency gives when it is opened as a document.
#pragma once

#include "document/render/VoRenderRequest.h"

// The picture's alpha as a one-byte mask when some pixel is fully transparent and the pixels of alpha
// above 1 do not reach all four edges; else none.
VoImagePtr MakeTransparencyMask(VoImage* source);
