// Written by scripts/make_panels.py from its tables, not by hand [47efab70]
// The parameters (core/actions/VoParameter.h) of Hilite.iqu and ShadeBrush.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace stroke_blend {

// clang-format off
inline constexpr VoFloatParameter kGhosting{panel_msg::kType, 402, "Ghosting", 0.0f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 405, "Softness", 30.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{panel_msg::kType, 409, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kVariation{panel_msg::kType, 438, "Variation", 0.0f};
inline constexpr VoAlphaParameter kEllipseColorAlpha{panel_msg::kType, 454, "EllipseColor"};
inline constexpr VoColourParameter kEllipseColor{panel_msg::kType, 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// clang-format on

}  // namespace stroke_blend

namespace hilite {

// clang-format off
inline constexpr VoFloatParameter kDreamySoftness{panel_msg::kType, 404, "DreamySoftness", 15.0f};
inline constexpr VoColourParameter kBackgroundColor{panel_msg::kType, 400, "BackgroundColor", {2621, 0, 0, 65535}};
inline constexpr VoFloatParameter kTonal{panel_msg::kType, 414, "Tonal", 20.0f};
// clang-format on

}  // namespace hilite

namespace shade_brush {

// clang-format off
inline constexpr VoFloatParameter kDreamySoftness{panel_msg::kType, 404, "DreamySoftness", 0.0f};
inline constexpr VoFloatParameter kTonal{panel_msg::kType, 414, "Tonal", 50.0f};
// clang-format on

}  // namespace shade_brush
