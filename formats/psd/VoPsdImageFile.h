// PSD files through streams: what the PSD handler reads and writes once layers wrap the images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/psd/VoPsdReader.h"

class VoImage;
class VoStream;

// Whether the stream starts with the PSD signature '8BPS'.
bool VoIsPsdStream(VoStream& stream);
// Reads the whole stream as a PSD file.
bool VoReadPsdStream(VoStream& stream, VoPsdContents& contents);

struct VoPsdLayerImage {
    std::string name;
    const VoImage* image = nullptr;  // the layer's display image, none for an empty layer
    int32_t left = 0;                // where its top left pixel sits in the picture
    int32_t top = 0;
};

// Writes the picture as the merged image and each layer as RGBA bytes over the picture's area, from
// the stream's position. bareLayer: the one layer is the picture itself. False when nothing could be
// written or the stream failed.
bool VoWritePsdStream(VoStream& stream, const VoImage& picture, const std::vector<VoPsdLayerImage>& layers,
                      bool bareLayer, bool flatten);
