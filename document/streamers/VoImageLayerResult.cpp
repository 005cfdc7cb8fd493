/*
 * Wraps a decoded image in a new layer for the caller; a null image returns before any layer is
 * made.
 */
#include "document/streamers/VoImageLayerResult.h"

#include "document/layers/VoImageLayer.h"
#include "image/core/VoImage.h"

void VoDeliverImageLayer(VoImage* image, VoSmartPtr<VoStreamable>& result) {
    if (!image) return;
    VoSmartPtr<VoImage> picture(image);
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(picture.Get());
    result = VoSmartPtr<VoStreamable>(layer);
}
