// Written by scripts/make_panels.py from its tables, not by hand [8d268b64]
// The parameters (effects/shared/VoParameter.h) of PhotoLayer.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoParameter.h"

namespace photo {

// clang-format off
inline constexpr VoFloatParameter kPhotoOpacity{effect_panel_msg::kPhoto, 11, "PhotoOpacity", 100.0f};
inline constexpr VoFloatParameter kPhotoContrast{effect_panel_msg::kPhoto, 12, "PhotoContrast", 0.0f};
inline constexpr VoFloatParameter kPhotoBrightness{effect_panel_msg::kPhoto, 13, "PhotoBrightness", 0.0f};
inline constexpr VoChoiceParameter kSelectionUse{effect_panel_msg::kPhoto, 18, "SelectionUse", 21};
// clang-format on

}  // namespace photo
