// Written by scripts/make_panels.py from its tables, not by hand [23675ea7]
// The parameters (core/actions/VoParameter.h) of SelectionLayer.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace selection {

// clang-format off
inline constexpr VoFloatParameter kSelectionOpacity{effect_panel_msg::kSelection, 13, "SelectionOpacity", 100.0f};
inline constexpr VoFloatParameter kSelectionTolerance{effect_panel_msg::kSelection, 14, "SelectionTolerance", 8.0f};
inline constexpr VoAlphaParameter kColorAlpha{effect_panel_msg::kSelection, 15, "Color"};
inline constexpr VoFloatParameter kAntiAlias{effect_panel_msg::kSelection, 16, "AntiAlias", 8.0f};
inline constexpr VoFloatParameter kSmoothEdge{effect_panel_msg::kSelection, 21, "SmoothEdge", 0.0f};
inline constexpr VoFloatParameter kRetractAmount{effect_panel_msg::kSelection, 22, "RetractAmount", -3.0f};
inline constexpr VoBoolParameter kShowLayersAbove{effect_panel_msg::kSelection, 24, "ShowLayersAbove", false};
inline constexpr VoColourParameter kColor{effect_panel_msg::kSelection, 8, "Color", {65535, 0, 0, 32767}};
inline constexpr VoChoiceParameter kSelectionType{effect_panel_msg::kSelection, 1, "SelectionType", 2};
inline constexpr VoMessage kSelectionTypeSelectionBelow{effect_panel_msg::kSelection, 2};
inline constexpr VoMessage kSelectionTypeInverted{effect_panel_msg::kSelection, 3};
inline constexpr VoMessage kSelectionTypeNothing{effect_panel_msg::kSelection, 4};
inline constexpr VoMessage kSelectionTypeMaskLayer{effect_panel_msg::kSelection, 19};
// clang-format on

}  // namespace selection
