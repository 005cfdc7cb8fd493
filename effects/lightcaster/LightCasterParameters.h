// Written by scripts/make_panels.py from its tables, not by hand [ca81f7d4]
// The parameters (effects/shared/VoParameter.h) of LightCaster.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace light_caster {

// clang-format off
inline constexpr VoFloatParameter kDistance{FourCC("DOUB"), 50, "Distance", 150.0f};
inline constexpr VoFloatParameter kSpread{FourCC("DOUB"), 51, "Spread", 20.0f};
inline constexpr VoFloatParameter kFade{FourCC("DOUB"), 52, "Fade", 0.0f};
inline constexpr VoFloatParameter kSoftness{FourCC("DOUB"), 53, "Softness", 30.0f};
inline constexpr VoFloatParameter kColorOpacity{FourCC("DOUB"), 54, "ColorOpacity", 100.0f};
inline constexpr VoFloatParameter kInnerGlow{FourCC("DOUB"), 56, "InnerGlow", 30.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{FourCC("DOUB"), 57, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kSmokeDensity{FourCC("DOUB"), 70, "SmokeDensity", 50.0f};
inline constexpr VoFloatParameter kSmokeStrength{FourCC("DOUB"), 71, "SmokeStrength", 0.0f};
inline constexpr VoFloatParameter kSmokeVariation{FourCC("DOUB"), 72, "SmokeVariation", 5.0f};
inline constexpr VoFloatParameter kSegmentFade{FourCC("DOUB"), 90, "Fade", 50.0f};
inline constexpr VoFloatParameter kDarkenAmount{FourCC("DOUB"), 1233, "DarkenAmount", 50.0f};
inline constexpr VoColourParameter kCastColor{FourCC("DOUB"), 55, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kSmokeStyle{FourCC("DOUB"), 63, "SmokeStyle", 80};
inline constexpr VoChoiceParameter kColorMixType{FourCC("DOUB"), 250, "ColorMixType", 253};
inline constexpr VoChoiceParameter kComposeType{FourCC("DOUB"), 500, "ComposeType", 501};
inline constexpr VoChoiceParameter kDarkenType{FourCC("DOUB"), 1300, "DarkenType", 1117};
// clang-format on

}  // namespace light_caster
