// Written by scripts/make_panels.py from its tables, not by hand [7ee97aa0]
// The parameters (core/actions/VoParameter.h) of LightCaster.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace light_caster {

// clang-format off
inline constexpr VoFloatParameter kDistance{panel_msg::kType, 50, "Distance", 150.0f};
// The render also falls back on this default, as on those of a vector's other numbers, when the
// stored value is not finite. MakeFan turns the beams from -(spread * 0.005 * pi) to about the
// same angle positive: 20 gives -18 to 18 degrees.
inline constexpr VoFloatParameter kSpread{panel_msg::kType, 51, "Spread", 20.0f};
// Where the fade starts, as a share of the distance. At 0 it starts at the beam's origin: with
// distance 150, step 75 has w = 0.5 and BeamFade::At gives 127.5 of 255.
inline constexpr VoFloatParameter kFade{panel_msg::kType, 52, "Fade", 0.0f};
// A value of 0 does not switch the blur off: it is (softness * 0.25 + 3) * scale, so at scale 1
// the default gives 10.5 and 0 still gives 3.
inline constexpr VoFloatParameter kSoftness{panel_msg::kType, 53, "Softness", 30.0f};
inline constexpr VoFloatParameter kColorOpacity{panel_msg::kType, 54, "ColorOpacity", 100.0f};
// GlowReach truncates before it multiplies by 4: at scale 1, 30 reaches 24 pixels, and a value
// from 0 to just under 5 reaches none.
inline constexpr VoFloatParameter kInnerGlow{panel_msg::kType, 56, "InnerGlow", 30.0f};
inline constexpr VoFloatParameter kMaskEdgeSoftness{panel_msg::kType, 57, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kSmokeDensity{panel_msg::kType, 70, "SmokeDensity", 50.0f};
// Exactly 0 skips the smoke mask, whatever the density, variation and style are.
inline constexpr VoFloatParameter kSmokeStrength{panel_msg::kType, 71, "SmokeStrength", 0.0f};
inline constexpr VoFloatParameter kSmokeVariation{panel_msg::kType, 72, "SmokeVariation", 5.0f};
// Has the same key as kFade; the id and the default tell them apart.
inline constexpr VoFloatParameter kSegmentFade{panel_msg::kType, 90, "Fade", 50.0f};
inline constexpr VoFloatParameter kDarkenAmount{panel_msg::kType, 1233, "DarkenAmount", 50.0f};
inline constexpr VoMessage kColourRamp{panel_msg::kType, 1002};
inline constexpr VoChoiceParameter kSmokeStyle{panel_msg::kType, 63, "SmokeStyle", 80};
inline constexpr VoMessage kSmokeStylePower{panel_msg::kType, 80};
inline constexpr VoMessage kSmokeStyleContrast{panel_msg::kType, 81};
inline constexpr VoMessage kSmokeStyleStreaks{panel_msg::kType, 82};
// The default is the id of a choice below: 253, one colour, for which CastVector needs no buffer
// of places.
inline constexpr VoChoiceParameter kColorMixType{panel_msg::kType, 250, "ColorMixType", 253};
inline constexpr VoMessage kColorMixTypeAcrossTheFan{panel_msg::kType, 251};
inline constexpr VoMessage kColorMixTypeAlongTheBeam{panel_msg::kType, 252};
inline constexpr VoMessage kColorMixTypeOneColour{panel_msg::kType, 253};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 500, "ComposeType", 501};
inline constexpr VoMessage kComposeTypeNormal{panel_msg::kType, 501};
inline constexpr VoMessage kComposeTypeHardLight{panel_msg::kType, 502};
inline constexpr VoMessage kComposeTypeSoftLight{panel_msg::kType, 503};
inline constexpr VoMessage kComposeTypeOverlay{panel_msg::kType, 504};
inline constexpr VoMessage kComposeTypeBrighten{panel_msg::kType, 505};
inline constexpr VoMessage kComposeTypeDarkenReveal{panel_msg::kType, 506};
inline constexpr VoMessage kComposeTypeRevealSource{panel_msg::kType, 507};
inline constexpr VoChoiceParameter kDarkenType{panel_msg::kType, 1300, "DarkenType", 1117};
inline constexpr VoMessage kDarkenTypeInvertMask{panel_msg::kType, 1117};
// Without a working mask this choice reads as 0 everywhere, so BeamThinning takes the light's
// alpha to 0; the inverted choice then leaves the light whole.
inline constexpr VoMessage kDarkenTypeKeepMask{panel_msg::kType, 1118};
inline constexpr VoMessage kTextureName{panel_msg::kType, 4005};
inline constexpr VoMessage kAddLight{panel_msg::kType, 304};
inline constexpr VoMessage kAddFade{panel_msg::kType, 404};
inline constexpr VoMessage kBrowseTextures{panel_msg::kType, 4002};
inline constexpr VoMessage kLoadTexture{panel_msg::kType, 5002};
inline constexpr VoMessage kRemoveTexture{panel_msg::kType, 5003};
inline constexpr VoMessage kRecentTextures{panel_msg::kType, 5004};
inline constexpr VoColourParameter kCastColor{panel_msg::kType, 55, "CastColor", {65535, 65535, 65535, 65535}};
// clang-format on

}  // namespace light_caster
