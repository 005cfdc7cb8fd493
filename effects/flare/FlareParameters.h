// Written by scripts/make_panels.py from its tables, not by hand [3b877590]
// The parameters (effects/shared/VoParameter.h) of Flare.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace flare {

// clang-format off
inline constexpr VoFloatParameter kRadius{FourCC("FLAR"), 102, "Radius", 50.0f};
inline constexpr VoFloatParameter kFrequency{FourCC("FLAR"), 103, "Frequency", 50.0f};
inline constexpr VoFloatParameter kOpacity{FourCC("FLAR"), 104, "Opacity", 100.0f};
inline constexpr VoFloatParameter kRandomize{FourCC("FLAR"), 105, "Randomize", 100.0f};
inline constexpr VoFloatParameter kRotate{FourCC("FLAR"), 106, "Rotate", 0.0f};
inline constexpr VoFloatParameter kTwirl{FourCC("FLAR"), 107, "Twirl", 0.0f};
inline constexpr VoFloatParameter kRipple{FourCC("FLAR"), 108, "Ripple", 0.0f};
inline constexpr VoFloatParameter kBranching{FourCC("FLAR"), 109, "Branching", 0.0f};
inline constexpr VoFloatParameter kJagged{FourCC("FLAR"), 110, "Jagged", 50.0f};
inline constexpr VoIntegerParameter kSeed{FourCC("FLAR"), 111, "Seed", 5};
inline constexpr VoFloatParameter kFlareSoftness{FourCC("FLAR"), 115, "FlareSoftness", 0.0f};
inline constexpr VoFloatParameter kNumStreaks{FourCC("FLAR"), 401, "NumStreaks", 2.0f};
inline constexpr VoFloatParameter kStreakWidth{FourCC("FLAR"), 402, "StreakWidth", 15.0f};
inline constexpr VoFloatParameter kStreakDistance{FourCC("FLAR"), 403, "StreakDistance", 50.0f};
inline constexpr VoFloatParameter kStreakStartAngle{FourCC("FLAR"), 404, "StreakStartAngle", 0.0f};
inline constexpr VoFloatParameter kStreakSoftness{FourCC("FLAR"), 405, "StreakSoftness", 0.0f};
inline constexpr VoFloatParameter kNumRays{FourCC("FLAR"), 411, "NumRays", 0.0f};
inline constexpr VoFloatParameter kRayWidth{FourCC("FLAR"), 412, "RayWidth", 5.0f};
inline constexpr VoFloatParameter kRayDistance{FourCC("FLAR"), 413, "RayDistance", 20.0f};
inline constexpr VoFloatParameter kRaySizeChange{FourCC("FLAR"), 414, "RaySizeChange", 25.0f};
inline constexpr VoFloatParameter kRayDistanceChange{FourCC("FLAR"), 415, "RayDistanceChange", 25.0f};
inline constexpr VoFloatParameter kRayOffsetChange{FourCC("FLAR"), 416, "RayOffsetChange", 40.0f};
inline constexpr VoFloatParameter kRaySoftness{FourCC("FLAR"), 417, "RaySoftness", 0.0f};
inline constexpr VoFloatParameter kGlowSize{FourCC("FLAR"), 431, "GlowSize", 50.0f};
inline constexpr VoFloatParameter kGlowFeather{FourCC("FLAR"), 432, "GlowFeather", 75.0f};
inline constexpr VoFloatParameter kRingRadius{FourCC("FLAR"), 441, "RingRadius", 50.0f};
inline constexpr VoFloatParameter kRingSize{FourCC("FLAR"), 442, "RingSize", 5.0f};
inline constexpr VoFloatParameter kRingSoftness{FourCC("FLAR"), 443, "RingSoftness", 0.0f};
inline constexpr VoFloatParameter kRingOpacity{FourCC("FLAR"), 444, "RingOpacity", 15.0f};
inline constexpr VoBoolParameter kAtMask{FourCC("FLAR"), 112, "AtMask", true};
inline constexpr VoBoolParameter kFollow{FourCC("FLAR"), 113, "Follow", true};
inline constexpr VoBoolParameter kCrop{FourCC("FLAR"), 114, "Crop", true};
inline constexpr VoChoiceParameter kUIType{FourCC("FLAR"), 136, "UIType", 138};
inline constexpr VoChoiceParameter kSubMenu{FourCC("FLAR"), 140, "SubMenu", 145};
// clang-format on

}  // namespace flare
