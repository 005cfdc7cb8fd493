// Written by scripts/make_panels.py from its tables, not by hand [c95914dd]
// The parameters (effects/shared/VoParameter.h) of Mist.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace mist {

// clang-format off
inline constexpr VoFloatParameter kMottleOpacity{FourCC("DOUB"), 401, "MottleOpacity", 100.0f};
inline constexpr VoFloatParameter kAreaZoom{FourCC("DOUB"), 402, "AreaZoom", 5.4f};
inline constexpr VoAlphaParameter kColor1Alpha{FourCC("DOUB"), 404, "Color1"};
inline constexpr VoFloatParameter kSoftness{FourCC("DOUB"), 405, "Softness", 10.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{FourCC("DOUB"), 409, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kCoverage{FourCC("DOUB"), 414, "Coverage", 80.0f};
inline constexpr VoFloatParameter kVariation{FourCC("DOUB"), 438, "Variation", 0.0f};
inline constexpr VoAlphaParameter kEllipseColorAlpha{FourCC("DOUB"), 454, "EllipseColor"};
inline constexpr VoColourParameter kBackgroundColor{FourCC("DOUB"), 400, "BackgroundColor", {2621, 0, 0, 65535}};
inline constexpr VoColourParameter kColor1{FourCC("DOUB"), 410, "Color1", {65535, 65535, 65535, 26214}};
inline constexpr VoColourParameter kEllipseColor{FourCC("DOUB"), 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// clang-format on

}  // namespace mist
