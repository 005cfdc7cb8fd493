// Written by scripts/make_panels.py from its tables, not by hand [f5addd8c]
// The parameters (core/actions/VoParameter.h) of Shading.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "render/messages/RenderMessages.h"

namespace shading {

// clang-format off
inline constexpr VoDirectionParameter kLightDir{shading_msg::kType, 7700, "LightDir", {-0.375f, 0.5f}};
inline constexpr VoFloatParameter kLightIntensity{shading_msg::kType, 7701, "LightIntensity", 75.0f};
inline constexpr VoFloatParameter kSpecular{shading_msg::kType, 7709, "Specular", 1.0f};
inline constexpr VoColourParameter kLightColor{shading_msg::kType, 7705, "LightColor", {65535, 65535, 65535, 65535}};
inline constexpr VoAlphaParameter kAmbientAlpha{shading_msg::kType, 7707, "Ambient"};
inline constexpr VoColourParameter kAmbient{shading_msg::kType, 7717, "Ambient", {65535, 65535, 65535, 32767}};
inline constexpr VoFractionParameter kAntiglare{shading_msg::kType, 7708, "Antiglare", 0.0f};
inline constexpr VoBoolParameter kBalanceShading{shading_msg::kType, 7721, "BalanceShading", false};
inline constexpr VoBoolParameter kShadePhoto{shading_msg::kType, 7723, "ShadePhoto", false};
inline constexpr VoBoolParameter kHideShadows{shading_msg::kType, 7720, "HideShadows", false};
inline constexpr VoBoolParameter kDocumentShadows{shading_msg::kType, 7901, "DocumentShadows", false};
inline constexpr VoBoolParameter kLinkShadows{shading_msg::kType, 7722, "LinkShadows", true};
inline constexpr VoFloatParameter kShadowIntensity{shading_msg::kType, 7702, "ShadowIntensity", 50.0f};
inline constexpr VoFloatParameter kShadowHeight{shading_msg::kType, 7703, "ShadowHeight", 10.0f};
inline constexpr VoFloatParameter kShadowRadius{shading_msg::kType, 7704, "ShadowRadius", 20.0f};
inline constexpr VoColourParameter kShadowColor{shading_msg::kType, 7706, "ShadowColor", {0, 0, 0, 65535}};
// clang-format on

}  // namespace shading
