// Replays a selection layer's recorded edits into its selection mask, oldest first, each by its ID and
// its setting record. Mask values are 0 (not selected) to 255; a stroke colour acts through its alpha.
#pragma once

#include <cstdint>

#include "render/brush/VoStreamablePenStroke.h"

class VoImage;

// The stroke kinds, by their "ID".
enum VoSelectionStrokeID : int32_t {
    kSelectionBrush = 1,
    kSelectionRectangle = 2,
    kSelectionWand = 3,
    kSelectionRectangleNoRender = 4,
    kSelectionLasso = 5,
    kSelectionInvert = 6,
    kSelectionGrowShrink = 7,
};

// mask: an 8-bit alpha image changed in place; source: the picture the magic wand reads (may be null:
// wand strokes then mark nothing); scale: the picture's larger side / 480. A stroke whose setting is of
// the wrong class, or that lacks the points its kind needs, paints nothing. A VoAbort leaves the strokes
// applied so far in the mask.
void PaintSelectionStrokes(const VoStreamablePenStrokes& strokes, VoImage& mask, const VoImage* source,
                           float scale);
