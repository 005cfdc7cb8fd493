// Written by scripts/make_panels.py from its tables, not by hand [3a6ed621]
// The parameters (core/actions/VoParameter.h) of PhotoLayer.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace photo {

// clang-format off
inline constexpr VoFloatParameter kPhotoOpacity{effect_panel_msg::kPhoto, 11, "PhotoOpacity", 100.0f};
inline constexpr VoFloatParameter kPhotoContrast{effect_panel_msg::kPhoto, 12, "PhotoContrast", 0.0f};
inline constexpr VoFloatParameter kPhotoBrightness{effect_panel_msg::kPhoto, 13, "PhotoBrightness", 0.0f};
inline constexpr VoChoiceParameter kSelectionUse{effect_panel_msg::kPhoto, 18, "SelectionUse", 21};
// clang-format on

}  // namespace photo
