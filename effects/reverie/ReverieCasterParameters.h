// Written by scripts/make_panels.py from its tables, not by hand [395ffe8b]
// The parameters (effects/shared/VoParameter.h) of ReverieCaster.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace reverie {

// clang-format off
inline constexpr VoFloatParameter kBlurAmount{FourCC("DOUB"), 1, "BlurAmount", 10.0f};
inline constexpr VoFloatParameter kBlend{FourCC("DOUB"), 2, "Blend", 70.0f};
inline constexpr VoFloatParameter kTintOpacity{FourCC("DOUB"), 3, "TintOpacity", 25.0f};
inline constexpr VoFloatParameter kDirectionalSoftness{FourCC("DOUB"), 5, "DirectionalSoftness", 1.0f};
inline constexpr VoFloatParameter kGhosting{FourCC("DOUB"), 7, "Ghosting", 0.0f};
inline constexpr VoFloatParameter kAngle{FourCC("DOUB"), 20, "Angle", 0.0f};
inline constexpr VoFloatParameter kTonalRange{FourCC("DOUB"), 21, "TonalRange", 5.0f};
inline constexpr VoAlphaParameter kCastColorAlpha{FourCC("DOUB"), 30, "CastColor"};
inline constexpr VoFloatParameter kSoftenCast{FourCC("DOUB"), 7001, "SoftenCast", 0.0f};
inline constexpr VoColourParameter kTintColor{FourCC("DOUB"), 4, "TintColor", {65535, 0, 0, 65535}};
inline constexpr VoColourParameter kCastColor{FourCC("DOUB"), 31, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kCastType{FourCC("DOUB"), 15, "CastType", 16};
// clang-format on

}  // namespace reverie
