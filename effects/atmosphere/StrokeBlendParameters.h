// Written by scripts/make_panels.py from its tables, not by hand [98c10817]
// The parameters (effects/shared/VoParameter.h) of Hilite.iqu and ShadeBrush.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace stroke_blend {

// clang-format off
inline constexpr VoFloatParameter kGhosting{FourCC("DOUB"), 402, "Ghosting", 0.0f};
inline constexpr VoFloatParameter kSoftness{FourCC("DOUB"), 405, "Softness", 30.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{FourCC("DOUB"), 409, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kVariation{FourCC("DOUB"), 438, "Variation", 0.0f};
inline constexpr VoAlphaParameter kEllipseColorAlpha{FourCC("DOUB"), 454, "EllipseColor"};
inline constexpr VoColourParameter kEllipseColor{FourCC("DOUB"), 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// clang-format on

}  // namespace stroke_blend

namespace hilite {

// clang-format off
inline constexpr VoFloatParameter kDreamySoftness{FourCC("DOUB"), 404, "DreamySoftness", 15.0f};
inline constexpr VoFloatParameter kTonal{FourCC("DOUB"), 414, "Tonal", 20.0f};
inline constexpr VoColourParameter kBackgroundColor{FourCC("DOUB"), 400, "BackgroundColor", {2621, 0, 0, 65535}};
// clang-format on

}  // namespace hilite

namespace shade_brush {

// clang-format off
inline constexpr VoFloatParameter kDreamySoftness{FourCC("DOUB"), 404, "DreamySoftness", 0.0f};
inline constexpr VoFloatParameter kTonal{FourCC("DOUB"), 414, "Tonal", 50.0f};
// clang-format on

}  // namespace shade_brush
