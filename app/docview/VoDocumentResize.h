// Changing the size of a document already open: resampled to new pixel sizes (Document Size), or its
// canvas cut or widened at the right and bottom (Canvas Size). Either may change the resolution too.
#pragma once

#include <cstdint>

class VoDocument;

// Every picture of the document (each layer's own and its mask) resampled by the ratio of the new
// sides to the old, its place moved by the same ratio; effects that rescale with their document follow
// the new size. False, with nothing changed, without pixel sizes, for a reduced working copy (its full
// picture lies behind it) or for sizes outside those of a new document.
bool ResampleDocument(VoDocument& document, int32_t width, int32_t height, float resolution);
// The canvas made width x height with its top-left corner kept: each layer's picture is cut or widened
// (the new area clear), effects keep their places. False, with nothing changed, as above.
bool ResizeCanvas(VoDocument& document, int32_t width, int32_t height, float resolution);
