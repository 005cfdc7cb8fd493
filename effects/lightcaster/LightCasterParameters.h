// Written by scripts/make_panels.py from its tables, not by hand [71f6f2bc]
// The parameters (core/actions/VoParameter.h) of LightCaster.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace light_caster {

// clang-format off
inline constexpr VoFloatParameter kDistance{panel_msg::kType, 50, "Distance", 150.0f};
inline constexpr VoFloatParameter kSpread{panel_msg::kType, 51, "Spread", 20.0f};
inline constexpr VoFloatParameter kFade{panel_msg::kType, 52, "Fade", 0.0f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 53, "Softness", 30.0f};
inline constexpr VoFloatParameter kColorOpacity{panel_msg::kType, 54, "ColorOpacity", 100.0f};
inline constexpr VoFloatParameter kInnerGlow{panel_msg::kType, 56, "InnerGlow", 30.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{panel_msg::kType, 57, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kSmokeDensity{panel_msg::kType, 70, "SmokeDensity", 50.0f};
inline constexpr VoFloatParameter kSmokeStrength{panel_msg::kType, 71, "SmokeStrength", 0.0f};
inline constexpr VoFloatParameter kSmokeVariation{panel_msg::kType, 72, "SmokeVariation", 5.0f};
inline constexpr VoFloatParameter kSegmentFade{panel_msg::kType, 90, "Fade", 50.0f};
inline constexpr VoFloatParameter kDarkenAmount{panel_msg::kType, 1233, "DarkenAmount", 50.0f};
inline constexpr VoColourParameter kCastColor{panel_msg::kType, 55, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kSmokeStyle{panel_msg::kType, 63, "SmokeStyle", 80};
inline constexpr VoChoiceParameter kColorMixType{panel_msg::kType, 250, "ColorMixType", 253};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 501};
inline constexpr VoChoiceParameter kDarkenType{panel_msg::kType, 1300, "DarkenType", 1117};
// clang-format on

}  // namespace light_caster
