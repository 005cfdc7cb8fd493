// Where an effect's source image comes from: "U" the rendered image of a layer of the document, "L" a
// picture file. Streamed as one character ("SourceType").
#pragma once

#include <cstdint>

enum class VoImageSourceType : uint8_t { kLayer = 'U', kFile = 'L' };
