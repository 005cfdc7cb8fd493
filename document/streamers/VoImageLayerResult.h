// How the image file kinds hand a decoded picture back: as a new image layer named "ImageLayer".
#pragma once

#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

class VoImage;

// Takes over the caller's reference to image (null leaves result untouched).
void VoDeliverImageLayer(VoImage* image, VoSmartPtr<VoStreamable>& result);
