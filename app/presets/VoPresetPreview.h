// The preview pictures saved beside presets: one effect rendered over a reduced copy of the picture
// being edited, or the document's composite, each fitted and centred on an opaque white canvas.
#pragma once

#include "document/render/VoRenderRequest.h"

class VoEffectLayer;
class VoLayer;

// The fitted rectangle of a width x height picture in a frame (left, top, right = left + width, ...);
// empty for a picture with a zero side.
VoRect FittedPreviewRect(int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight);
// A copy of the effect rendered over the current proxy's working picture (and mask) reduced to fit 160 x
// 160, on a white canvas of the picture's pixel kind; none without a picture. Clicks cannot abort it.
VoImagePtr RenderEffectPreview(const VoEffectLayer& effect);
// The composite of the document's root group scaled into the frame, on a white RGBA canvas of the canvas
// size; a white canvas without a picture being edited or a composite.
VoImagePtr RenderDocumentPreview(VoLayer& root, int32_t frameWidth, int32_t frameHeight, int32_t canvasWidth,
                                 int32_t canvasHeight);
