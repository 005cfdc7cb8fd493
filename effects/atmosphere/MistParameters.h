// Written by scripts/make_panels.py from its tables, not by hand [3169eeb1]
// The parameters (core/actions/VoParameter.h) of Mist.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace mist {

// clang-format off
inline constexpr VoAlphaParameter kColor1Alpha{panel_msg::kType, 404, "Color1"};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 405, "Softness", 10.0f};
inline constexpr VoFloatParameter kCoverage{panel_msg::kType, 414, "Coverage", 80.0f};
inline constexpr VoFloatParameter kVariation{panel_msg::kType, 438, "Variation", 0.0f};
inline constexpr VoColourParameter kColor1{panel_msg::kType, 410, "Color1", {65535, 65535, 65535, 26214}};
inline constexpr VoFloatParameter kMottleOpacity{panel_msg::kType, 401, "MottleOpacity", 100.0f};
inline constexpr VoFloatParameter kAreaZoom{panel_msg::kType, 402, "AreaZoom", 5.4f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{panel_msg::kType, 409, "MaskEdgeSoftness", 0.0f};
inline constexpr VoAlphaParameter kEllipseColorAlpha{panel_msg::kType, 454, "EllipseColor"};
inline constexpr VoColourParameter kBackgroundColor{panel_msg::kType, 400, "BackgroundColor", {2621, 0, 0, 65535}};
inline constexpr VoColourParameter kEllipseColor{panel_msg::kType, 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// clang-format on

}  // namespace mist
