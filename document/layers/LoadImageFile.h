// Opening image files: the streamer registry picks the reader, which delivers an image layer.
#pragma once

#include "core/VoTypes.h"
#include "document/layers/VoImageLayer.h"

// The picture of the file (the layer's rendered image, else its picture), or none. An empty path gives
// none without touching the file system; relativeToBase joins the path to the settings' base folder.
VoImagePtr LoadImageFile(const VoString& path, bool relativeToBase, bool readOption);
// The image layer the file's reader delivers, or none; the path is taken as it is.
VoSmartPtr<VoImageLayer> LoadImageLayerFile(const VoString& path);
