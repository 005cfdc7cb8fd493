// Written by scripts/make_panels.py from its tables, not by hand [50089a15]
// The parameters of the InnerGlow panel (effects/shared/VoParameter.h), from its table in the script
// named above, where their labels and ranges stand: the effect's members and link rows take the
// pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace inner_glow {

// clang-format off
inline constexpr VoFloatParameter kInnerGlow{FourCC("DOUB"), 402, "InnerGlow", 25.0f};
inline constexpr VoFloatParameter kSoftness{FourCC("DOUB"), 404, "Softness", 6.0f};
// clang-format on

}  // namespace inner_glow
