// Written by scripts/make_panels.py from its tables, not by hand [5e770e5f]
// The parameters (core/actions/VoParameter.h) of AdjustmentLayer.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace adjustment {

// clang-format off
inline constexpr VoIntegerParameter kBright{effect_panel_msg::kAdjustment, 10, "Bright", 0};
inline constexpr VoIntegerParameter kSat{effect_panel_msg::kAdjustment, 11, "Sat", 0};
inline constexpr VoIntegerParameter kHue{effect_panel_msg::kAdjustment, 12, "Hue", 0};
inline constexpr VoIntegerParameter kRed{effect_panel_msg::kAdjustment, 13, "Red", 0};
inline constexpr VoIntegerParameter kGreen{effect_panel_msg::kAdjustment, 14, "Green", 0};
inline constexpr VoIntegerParameter kBlue{effect_panel_msg::kAdjustment, 15, "Blue", 0};
inline constexpr VoIntegerParameter kContrast{effect_panel_msg::kAdjustment, 16, "Contrast", 0};
inline constexpr VoIntegerParameter kLightness{effect_panel_msg::kAdjustment, 17, "Lightness", 0};
inline constexpr VoChoiceParameter kSelectionUse{effect_panel_msg::kAdjustment, 18, "SelectionUse", 21};
inline constexpr VoMessage kSelectionUseOutsideTheSelection{effect_panel_msg::kAdjustment, 19};
inline constexpr VoMessage kSelectionUseInsideTheSelection{effect_panel_msg::kAdjustment, 20};
inline constexpr VoMessage kSelectionUseWholePicture{effect_panel_msg::kAdjustment, 21};
// clang-format on

}  // namespace adjustment
