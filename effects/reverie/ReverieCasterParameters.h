// Written by scripts/make_panels.py from its tables, not by hand [38bc639c]
// The parameters (core/actions/VoParameter.h) of ReverieCaster.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace reverie {

// clang-format off
inline constexpr VoFloatParameter kBlurAmount{panel_msg::kType, 1, "BlurAmount", 10.0f};
inline constexpr VoFloatParameter kBlend{panel_msg::kType, 2, "Blend", 70.0f};
inline constexpr VoFloatParameter kTintOpacity{panel_msg::kType, 3, "TintOpacity", 25.0f};
inline constexpr VoFloatParameter kDirectionalSoftness{panel_msg::kType, 5, "DirectionalSoftness", 1.0f};
inline constexpr VoFloatParameter kGhosting{panel_msg::kType, 7, "Ghosting", 0.0f};
inline constexpr VoFloatParameter kAngle{panel_msg::kType, 20, "Angle", 0.0f};
inline constexpr VoFloatParameter kTonalRange{panel_msg::kType, 21, "TonalRange", 5.0f};
inline constexpr VoAlphaParameter kCastColorAlpha{panel_msg::kType, 30, "CastColor"};
inline constexpr VoFloatParameter kSoftenCast{panel_msg::kType, 7001, "SoftenCast", 0.0f};
inline constexpr VoColourParameter kTintColor{panel_msg::kType, 4, "TintColor", {65535, 0, 0, 65535}};
inline constexpr VoColourParameter kCastColor{panel_msg::kType, 31, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kCastType{panel_msg::kType, 15, "CastType", 16};
inline constexpr VoMessage kCastTypeSoftSpread{panel_msg::kType, 16};
inline constexpr VoMessage kCastTypeSmear{panel_msg::kType, 17};
inline constexpr VoMessage kCastTypeCutOut{panel_msg::kType, 18};
inline constexpr VoMessage kCastTypeDirectional{panel_msg::kType, 19};
// clang-format on

}  // namespace reverie
