// A recorded brush stroke of one hard dab, as the protect and paint brushes record it.
#pragma once

#include "core/geometry/VoPoint.h"
#include "render/brush/VoStreamableBrushStroke.h"

inline VoStreamableBrushStroke HardDab(float diameter, float level, VoPoint at) {
    VoStreamableBrushStroke stroke;
    stroke.Diameter.Set(diameter);
    stroke.Softness.Set(0.0f);
    stroke.Level.Set(level);
    stroke.SetPoints({at});
    return stroke;
}
