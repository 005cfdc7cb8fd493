// Written by scripts/make_panels.py from its tables, not by hand [f6ecb9ed]
// The parameters (core/actions/VoParameter.h) of InnerGlow.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace inner_glow {

// clang-format off
inline constexpr VoFloatParameter kInnerGlow{panel_msg::kType, 402, "InnerGlow", 25.0f};
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 404, "Softness", 6.0f};
// clang-format on

}  // namespace inner_glow
