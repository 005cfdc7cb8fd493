// The texture a spot projects, as a one-byte mask that belongs to the render.
#pragma once

#include "platform/VoSmartPtr.h"

class VoImage;
class VoSpotLightVectorData;

// The grey levels of the texture the record keeps, or else of the file its path names (read for this
// render only), faded toward 255 as "TextureStrength" falls. Null without a texture or when the file
// cannot be read. The kept texture is never changed.
VoSmartPtr<VoImage> SpotTextureMask(const VoSpotLightVectorData& record);

// A one-byte mask of the picture's grey levels that is the caller's alone: a copy where the picture is a
// one-byte mask itself. Null for no picture.
VoSmartPtr<VoImage> PrivateMaskOf(const VoSmartPtr<VoImage>& picture);
