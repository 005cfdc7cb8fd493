// The grey mask a beam or ray texture weights its light with.
#pragma once

#include "platform/VoSmartPtr.h"

class VoImage;

// A private one-byte image of the texture's grey levels, each doubled and held at 255. The texture,
// which settings records share, is never changed. Without a texture the mask is 1 x 1 of 255, which
// leaves the light unweighted.
VoSmartPtr<VoImage> MakeTextureMask(const VoSmartPtr<VoImage>& texture);
