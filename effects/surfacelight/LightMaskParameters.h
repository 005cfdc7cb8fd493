// Written by scripts/make_panels.py from its tables, not by hand [b4536e34]
// The parameters (core/actions/VoParameter.h) of SpotLight.iqu and Shader.iqu and SurfaceLight.iqu and ShadowPlay.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace light_mask {

// clang-format off
inline constexpr VoFloatParameter kDarkenAmount{panel_msg::kType, 1233, "DarkenAmount", 50.0f};
inline constexpr VoFloatParameter kMaskSoftness{panel_msg::kType, 7001, "MaskSoftness", 0.0f};
inline constexpr VoMessage kComposeTypeNormal{panel_msg::kType, 501};
inline constexpr VoMessage kComposeTypeHardLight{panel_msg::kType, 502};
inline constexpr VoMessage kComposeTypeSoftLight{panel_msg::kType, 503};
inline constexpr VoMessage kComposeTypeOverlay{panel_msg::kType, 504};
inline constexpr VoMessage kComposeTypeBrighten{panel_msg::kType, 505};
inline constexpr VoMessage kComposeTypeDarkenReveal{panel_msg::kType, 506};
inline constexpr VoMessage kComposeTypeRevealSource{panel_msg::kType, 507};
inline constexpr VoChoiceParameter kDarkenType{panel_msg::kType, 1301, "DarkenType", 1119};
inline constexpr VoMessage kDarkenTypeInvertMask{panel_msg::kType, 1119};
inline constexpr VoMessage kDarkenTypeKeepMask{panel_msg::kType, 1120};
inline constexpr VoMessage kTextureName{panel_msg::kType, 4005};
inline constexpr VoMessage kLoadTexture{panel_msg::kType, 4002};
inline constexpr VoMessage kRemoveTexture{panel_msg::kType, 4003};
inline constexpr VoMessage kBrowseTextures{panel_msg::kType, 4004};
// clang-format on

}  // namespace light_mask

namespace surface_light {

// clang-format off
inline constexpr VoFloatParameter kTextureStrength{panel_msg::kType, 201, "TextureStrength", 50.0f};
inline constexpr VoFractionParameter kOpacity{panel_msg::kType, 311, "Opacity", 0.6f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 1037, "Softness", 3.0f};
inline constexpr VoFloatParameter kRadius{panel_msg::kType, 1232, "Radius", 10.0f};
inline constexpr VoColourParameter kColor{panel_msg::kType, 310, "Color", {65535, 65535, 65535, 65535}};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 506};
inline constexpr VoChoiceParameter kLightStyle{panel_msg::kType, 700, "LightStyle", 702};
inline constexpr VoMessage kLightStyleSpot{panel_msg::kType, 701};
inline constexpr VoMessage kLightStyleSoft{panel_msg::kType, 702};
inline constexpr VoMessage kAddLight{panel_msg::kType, 304};
// clang-format on

}  // namespace surface_light

namespace shader {

// clang-format off
inline constexpr VoFloatParameter kTextureStrength{panel_msg::kType, 201, "TextureStrength", 50.0f};
inline constexpr VoFractionParameter kOpacity{panel_msg::kType, 311, "Opacity", 0.6f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 1037, "Softness", 3.0f};
inline constexpr VoFloatParameter kRadius{panel_msg::kType, 1232, "Radius", 10.0f};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 502};
inline constexpr VoChoiceParameter kLightStyle{panel_msg::kType, 700, "LightStyle", 702};
inline constexpr VoMessage kLightStyleSpot{panel_msg::kType, 701};
inline constexpr VoMessage kLightStyleSoft{panel_msg::kType, 702};
inline constexpr VoMessage kAddLight{panel_msg::kType, 304};
inline constexpr VoColourParameter kColor{panel_msg::kType, 310, "Color", {65535, 65535, 65535, 65535}};
// clang-format on

}  // namespace shader

namespace pers_light {

// clang-format off
inline constexpr VoFractionParameter kOpacity{panel_msg::kType, 311, "Opacity", 0.4f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 1037, "Softness", 12.0f};
inline constexpr VoBoolParameter kInvert{panel_msg::kType, 312, "Invert", false};
inline constexpr VoColourParameter kColor{panel_msg::kType, 310, "Color", {65535, 65535, 65535, 26214}};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 504};
// clang-format on

}  // namespace pers_light

namespace shadow_play {

// clang-format off
inline constexpr VoFloatParameter kFadeAngle{panel_msg::kType, 20, "FadeAngle", 0.75f};
inline constexpr VoFractionParameter kOpacity{panel_msg::kType, 311, "Opacity", 0.4f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 1037, "Softness", 3.0f};
inline constexpr VoFloatParameter kEndSoftness{panel_msg::kType, 1038, "EndSoftness", 10.0f};
inline constexpr VoBoolParameter kInvert{panel_msg::kType, 312, "Invert", false};
inline constexpr VoColourParameter kColor{panel_msg::kType, 310, "Color", {65535, 65535, 65535, 26214}};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 502};
// clang-format on

}  // namespace shadow_play
