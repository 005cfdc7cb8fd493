// Written by scripts/make_panels.py from its tables, not by hand [39564625]
// The parameters (core/actions/VoParameter.h) of Flare.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace flare {

// clang-format off
inline constexpr VoFloatParameter kRadius{effect_panel_msg::kFlare, 102, "Radius", 50.0f};
inline constexpr VoFloatParameter kFrequency{effect_panel_msg::kFlare, 103, "Frequency", 50.0f};
inline constexpr VoFloatParameter kOpacity{effect_panel_msg::kFlare, 104, "Opacity", 100.0f};
inline constexpr VoFloatParameter kRandomize{effect_panel_msg::kFlare, 105, "Randomize", 100.0f};
inline constexpr VoFloatParameter kRotate{effect_panel_msg::kFlare, 106, "Rotate", 0.0f};
inline constexpr VoFloatParameter kTwirl{effect_panel_msg::kFlare, 107, "Twirl", 0.0f};
inline constexpr VoFloatParameter kRipple{effect_panel_msg::kFlare, 108, "Ripple", 0.0f};
inline constexpr VoFloatParameter kBranching{effect_panel_msg::kFlare, 109, "Branching", 0.0f};
inline constexpr VoFloatParameter kJagged{effect_panel_msg::kFlare, 110, "Jagged", 50.0f};
inline constexpr VoIntegerParameter kSeed{effect_panel_msg::kFlare, 111, "Seed", 5};
inline constexpr VoFloatParameter kFlareSoftness{effect_panel_msg::kFlare, 115, "FlareSoftness", 0.0f};
inline constexpr VoFloatParameter kNumStreaks{effect_panel_msg::kFlare, 401, "NumStreaks", 2.0f};
inline constexpr VoFloatParameter kStreakWidth{effect_panel_msg::kFlare, 402, "StreakWidth", 15.0f};
inline constexpr VoFloatParameter kStreakDistance{effect_panel_msg::kFlare, 403, "StreakDistance", 50.0f};
inline constexpr VoFloatParameter kStreakStartAngle{effect_panel_msg::kFlare, 404, "StreakStartAngle", 0.0f};
inline constexpr VoFloatParameter kStreakSoftness{effect_panel_msg::kFlare, 405, "StreakSoftness", 0.0f};
inline constexpr VoFloatParameter kNumRays{effect_panel_msg::kFlare, 411, "NumRays", 0.0f};
inline constexpr VoFloatParameter kRayWidth{effect_panel_msg::kFlare, 412, "RayWidth", 5.0f};
inline constexpr VoFloatParameter kRayDistance{effect_panel_msg::kFlare, 413, "RayDistance", 20.0f};
inline constexpr VoFloatParameter kRaySizeChange{effect_panel_msg::kFlare, 414, "RaySizeChange", 25.0f};
inline constexpr VoFloatParameter kRayDistanceChange{effect_panel_msg::kFlare, 415, "RayDistanceChange", 25.0f};
inline constexpr VoFloatParameter kRayOffsetChange{effect_panel_msg::kFlare, 416, "RayOffsetChange", 40.0f};
inline constexpr VoFloatParameter kRaySoftness{effect_panel_msg::kFlare, 417, "RaySoftness", 0.0f};
inline constexpr VoFloatParameter kGlowSize{effect_panel_msg::kFlare, 431, "GlowSize", 50.0f};
inline constexpr VoFloatParameter kGlowFeather{effect_panel_msg::kFlare, 432, "GlowFeather", 75.0f};
inline constexpr VoFloatParameter kRingRadius{effect_panel_msg::kFlare, 441, "RingRadius", 50.0f};
inline constexpr VoFloatParameter kRingSize{effect_panel_msg::kFlare, 442, "RingSize", 5.0f};
inline constexpr VoFloatParameter kRingSoftness{effect_panel_msg::kFlare, 443, "RingSoftness", 0.0f};
inline constexpr VoFloatParameter kRingOpacity{effect_panel_msg::kFlare, 444, "RingOpacity", 15.0f};
inline constexpr VoBoolParameter kAtMask{effect_panel_msg::kFlare, 112, "AtMask", true};
inline constexpr VoBoolParameter kFollow{effect_panel_msg::kFlare, 113, "Follow", true};
inline constexpr VoBoolParameter kCrop{effect_panel_msg::kFlare, 114, "Crop", true};
inline constexpr VoChoiceParameter kUIType{effect_panel_msg::kFlare, 136, "UIType", 138};
inline constexpr VoChoiceParameter kSubMenu{effect_panel_msg::kFlare, 140, "SubMenu", 145};
// clang-format on

}  // namespace flare
