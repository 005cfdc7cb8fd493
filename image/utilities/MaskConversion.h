// Turning images into one-byte masks and cutting images to a mask.
#pragma once

#include "platform/VoSmartPtr.h"

struct VoRect;
class VoImage;

// Writes the grey level (R + G + B) / 3 of every source pixel into the mask at the same place.
void ConvertToMask(VoImage& mask, const VoImage& source);
// A mask for the source: the source itself when it is one already, else a new alpha-byte image of its
// grey levels (no alpha, or RGBA bytes) or of its own alpha conversion (other kinds with alpha).
void MakeMaskImage(const VoSmartPtr<VoImage>& source, VoSmartPtr<VoImage>& mask);
// A new image of the image's class holding the part inside the rectangle (or, without one, the part
// where the mask and the image have bytes above 10); with applyMask its alpha is scaled by the mask.
// An empty part gives a 1 x 1 transparent image.
VoSmartPtr<VoImage>& CropImageToMask(VoSmartPtr<VoImage>& out, const VoImage& image, const VoImage* mask,
                                     const VoRect* rect, bool applyMask);
