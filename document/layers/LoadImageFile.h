// Opening image files: the streamer registry picks the reader, which delivers an image layer.
#pragma once

#include "core/VoTypes.h"
#include "document/layers/VoImageLayer.h"

class CP_FileSpec;
class VoStreamingInfo;

// The layer the file holds, read by the streamer that recognises its content and delivers images;
// none for a missing, unreadable, unknown or damaged file (nothing the reader throws escapes).
VoSmartPtr<VoLayer> ReadLayerFile(const CP_FileSpec& spec, const VoSmartPtr<VoStreamingInfo>& info);

// The picture of the file (the layer's rendered image, else its picture), or none. An empty path gives
// none without touching the file system; relativeToBase joins the path to the settings' base folder.
VoImagePtr LoadImageFile(const VoString& path, bool relativeToBase, bool readOption);
// The image layer the file's reader delivers, or none; the path is taken as it is.
VoSmartPtr<VoImageLayer> LoadImageLayerFile(const VoString& path);
