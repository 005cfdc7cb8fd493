// The letter by which shapes follow a change of the document size; its mapping is
// VoDPoint2d::ScaleToFit's. Other letters leave points unchanged.
#pragma once

#include <cstdint>

using VoScalingMode = uint8_t;

inline constexpr VoScalingMode kScaleStretch = 'E';     // each axis by its own factor
inline constexpr VoScalingMode kScaleFit = 'N';         // both by the smaller factor
inline constexpr VoScalingMode kScaleFill = 'M';        // both by the larger factor
inline constexpr VoScalingMode kScaleFitCentred = 'C';  // fit, then centred
