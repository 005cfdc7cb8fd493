// Written by scripts/make_panels.py from its tables, not by hand [4f6ac7fd]
// The parameters (core/actions/VoParameter.h) of InnerGlow.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace inner_glow {

// clang-format off
inline constexpr VoFloatParameter kInnerGlow{panel_msg::kType, 402, "InnerGlow", 25.0f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 404, "Softness", 6.0f};
// clang-format on

}  // namespace inner_glow
