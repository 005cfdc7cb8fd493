// Written by scripts/make_panels.py from its tables, not by hand [c3eb97f1]
// The parameters (core/actions/VoParameter.h) of PhotoLayer.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace photo {

// clang-format off
inline constexpr VoFloatParameter kPhotoOpacity{effect_panel_msg::kPhoto, 11, "PhotoOpacity", 100.0f};
inline constexpr VoFloatParameter kPhotoContrast{effect_panel_msg::kPhoto, 12, "PhotoContrast", 0.0f};
inline constexpr VoFloatParameter kPhotoBrightness{effect_panel_msg::kPhoto, 13, "PhotoBrightness", 0.0f};
inline constexpr VoChoiceParameter kSelectionUse{effect_panel_msg::kPhoto, 18, "SelectionUse", 21};
inline constexpr VoMessage kSelectionUseOutsideTheSelection{effect_panel_msg::kPhoto, 19};
inline constexpr VoMessage kSelectionUseInsideTheSelection{effect_panel_msg::kPhoto, 20};
inline constexpr VoMessage kSelectionUseWholePicture{effect_panel_msg::kPhoto, 21};
inline constexpr VoMessage kChoosePicture{effect_panel_msg::kPhoto, 10};
// clang-format on

}  // namespace photo
