// Written by scripts/make_panels.py from its tables, not by hand [79c21452]
// The parameters (core/actions/VoParameter.h) of Rainbow.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace rainbow {

// clang-format off
inline constexpr VoFloatParameter kRainbowSize{effect_panel_msg::kRainbow, 1, "RainbowSize", 30.0f};
inline constexpr VoFloatParameter kFade1{effect_panel_msg::kRainbow, 3, "Fade1", 10.0f};
inline constexpr VoFloatParameter kStartFade1{effect_panel_msg::kRainbow, 4, "StartFade1", 10.0f};
inline constexpr VoFloatParameter kOpacity{effect_panel_msg::kRainbow, 8, "Opacity", 60.0f};
inline constexpr VoFloatParameter kSoftness1{effect_panel_msg::kRainbow, 10, "Softness1", 40.0f};
inline constexpr VoFloatParameter kFadeTop{effect_panel_msg::kRainbow, 11, "FadeTop", 0.0f};
inline constexpr VoFloatParameter kFadeBottom{effect_panel_msg::kRainbow, 12, "FadeBottom", 0.0f};
inline constexpr VoFloatParameter kSeed{effect_panel_msg::kRainbow, 20, "Seed", 6.0f};
inline constexpr VoChoiceParameter kMaskArea{effect_panel_msg::kRainbow, 1300, "MaskArea", 1117};
inline constexpr VoMessage kMaskAreaOutsideTheMask{effect_panel_msg::kRainbow, 1117};
inline constexpr VoMessage kMaskAreaInsideTheMask{effect_panel_msg::kRainbow, 1118};
inline constexpr VoMessage kTextureName{effect_panel_msg::kRainbow, 4005};
inline constexpr VoMessage kAddSegment{effect_panel_msg::kRainbow, 404};
inline constexpr VoMessage kRenderAgain{effect_panel_msg::kRainbow, 408};
inline constexpr VoMessage kLoadTexture{effect_panel_msg::kRainbow, 4002};
inline constexpr VoMessage kRemoveTexture{effect_panel_msg::kRainbow, 4003};
inline constexpr VoMessage kBrowseTextures{effect_panel_msg::kRainbow, 4004};
// clang-format on

}  // namespace rainbow
