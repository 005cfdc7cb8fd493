// Written by scripts/make_panels.py from its tables, not by hand [b239d332]
// The parameters (effects/shared/VoParameter.h) of RadialLightCaster.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace radial {

// clang-format off
inline constexpr VoFloatParameter kBlurAmount{FourCC("DOUB"), 1, "BlurAmount", 30.0f};
inline constexpr VoFloatParameter kBlend{FourCC("DOUB"), 2, "Blend", 70.0f};
inline constexpr VoFloatParameter kTintOpacity{FourCC("DOUB"), 3, "TintOpacity", 25.0f};
inline constexpr VoFloatParameter kDirectionalSoftness{FourCC("DOUB"), 5, "DirectionalSoftness", 1.0f};
inline constexpr VoFloatParameter kDistance{FourCC("DOUB"), 7, "Distance", 300.0f};
inline constexpr VoFloatParameter kFade{FourCC("DOUB"), 21, "Fade", 0.0f};
inline constexpr VoFloatParameter kColorOpacity{FourCC("DOUB"), 30, "ColorOpacity", 100.0f};
inline constexpr VoFloatParameter kSmokeDensity{FourCC("DOUB"), 74, "SmokeDensity", 50.0f};
inline constexpr VoFloatParameter kSmokeStrength{FourCC("DOUB"), 75, "SmokeStrength", 0.0f};
inline constexpr VoFloatParameter kSmokeVariation{FourCC("DOUB"), 76, "SmokeVariation", 5.0f};
inline constexpr VoFloatParameter kSegmentFade{FourCC("DOUB"), 90, "Fade", 50.0f};
inline constexpr VoFloatParameter kDarkenAmount{FourCC("DOUB"), 1233, "DarkenAmount", 50.0f};
inline constexpr VoFloatParameter kSoftenMask{FourCC("DOUB"), 7001, "SoftenMask", 0.0f};
inline constexpr VoColourParameter kTintColor{FourCC("DOUB"), 4, "TintColor", {65535, 0, 0, 65535}};
inline constexpr VoColourParameter kCastColor{FourCC("DOUB"), 31, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kColorMixType{FourCC("DOUB"), 15, "ColorMixType", 18};
inline constexpr VoChoiceParameter kSmokeStyle{FourCC("DOUB"), 73, "SmokeStyle", 77};
inline constexpr VoChoiceParameter kComposeType{FourCC("DOUB"), 600, "ComposeType", 601};
inline constexpr VoChoiceParameter kDarkenType{FourCC("DOUB"), 1301, "DarkenType", 1119};
// clang-format on

}  // namespace radial
