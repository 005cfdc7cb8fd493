// Written by scripts/make_panels.py from its tables, not by hand [40614a2d]
// The parameters (core/actions/VoParameter.h) of RadialLightCaster.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace radial {

// clang-format off
inline constexpr VoFloatParameter kBlurAmount{panel_msg::kType, 1, "BlurAmount", 30.0f};
// Every pair here has the same type, panel_msg::kType, so the number alone tells one from another
// and must not be used twice.
inline constexpr VoFloatParameter kBlend{panel_msg::kType, 2, "Blend", 70.0f};
inline constexpr VoFloatParameter kTintOpacity{panel_msg::kType, 3, "TintOpacity", 25.0f};
inline constexpr VoFloatParameter kDirectionalSoftness{panel_msg::kType, 5, "DirectionalSoftness", 1.0f};
inline constexpr VoFloatParameter kDistance{panel_msg::kType, 7, "Distance", 300.0f};
inline constexpr VoFloatParameter kAngle{panel_msg::kType, 20, "Angle", 0.0f};
inline constexpr VoFloatParameter kFade{panel_msg::kType, 21, "Fade", 0.0f};
// Also the fallback when a record's opacity is not finite. At 100 percent a ramp colour keeps its
// alpha, and a lower value scales that alpha before the ray's share does.
inline constexpr VoFloatParameter kColorOpacity{panel_msg::kType, 30, "ColorOpacity", 100.0f};
inline constexpr VoFloatParameter kSmokeDensity{panel_msg::kType, 74, "SmokeDensity", 50.0f};
// At exactly 0 CastEllipse paints no smoke mask and CountRenderSteps adds no bands for one, so
// density, variation and style have no effect until this is raised.
inline constexpr VoFloatParameter kSmokeStrength{panel_msg::kType, 75, "SmokeStrength", 0.0f};
inline constexpr VoFloatParameter kSmokeVariation{panel_msg::kType, 76, "SmokeVariation", 5.0f};
// The member key repeats that of kFade; only the number, 90 against 21, separates the two.
inline constexpr VoFloatParameter kSegmentFade{panel_msg::kType, 90, "Fade", 50.0f};
// Read by the render only in the reveal mode, as a percentage of 255: 50 gives 127.5 before
// LowByte.
inline constexpr VoFloatParameter kDarkenAmount{panel_msg::kType, 1233, "DarkenAmount", 50.0f};
// The mask is spread only once this reaches the resolution scale, by a radius of half the value
// times that scale: at scale 1, 4 spreads by 2 and the default 0 not at all.
inline constexpr VoFloatParameter kSoftenMask{panel_msg::kType, 7001, "SoftenMask", 0.0f};
inline constexpr VoColourParameter kTintColor{panel_msg::kType, 4, "TintColor", {65535, 0, 0, 65535}};
inline constexpr VoColourParameter kCastColor{panel_msg::kType, 31, "CastColor", {65535, 65535, 65535, 65535}};
inline constexpr VoMessage kColourRamp{panel_msg::kType, 1005};
// The last value of a choice is the number of the button chosen at first, here 18, so renumbering
// that button means changing both.
inline constexpr VoChoiceParameter kColorMixType{panel_msg::kType, 15, "ColorMixType", 18};
inline constexpr VoMessage kColorMixTypeAcrossTheFan{panel_msg::kType, 16};
inline constexpr VoMessage kColorMixTypeAlongTheBeam{panel_msg::kType, 17};
inline constexpr VoMessage kColorMixTypeOneColour{panel_msg::kType, 18};
inline constexpr VoChoiceParameter kSmokeStyle{panel_msg::kType, 73, "SmokeStyle", 77};
inline constexpr VoMessage kSmokeStylePower{panel_msg::kType, 77};
inline constexpr VoMessage kSmokeStyleContrast{panel_msg::kType, 78};
inline constexpr VoMessage kSmokeStyleStreaks{panel_msg::kType, 79};
inline constexpr VoChoiceParameter kComposeType{panel_msg::kType, 600, "ComposeType", 601};
// Stands apart from the row 601 to 606, so it cannot be reached by counting on from the first
// mode.
inline constexpr VoMessage kComposeTypeRevealSource{panel_msg::kType, 507};
inline constexpr VoMessage kComposeTypeNormal{panel_msg::kType, 601};
inline constexpr VoMessage kComposeTypeHardLight{panel_msg::kType, 602};
inline constexpr VoMessage kComposeTypeSoftLight{panel_msg::kType, 603};
inline constexpr VoMessage kComposeTypeOverlay{panel_msg::kType, 604};
inline constexpr VoMessage kComposeTypeBrighten{panel_msg::kType, 605};
inline constexpr VoMessage kComposeTypeDarkenReveal{panel_msg::kType, 606};
inline constexpr VoChoiceParameter kDarkenType{panel_msg::kType, 1301, "DarkenType", 1119};
// The default. Without a selection its inverted mask would be 255 everywhere, so the render skips
// multiplying by it.
inline constexpr VoMessage kDarkenTypeInvertMask{panel_msg::kType, 1119};
inline constexpr VoMessage kDarkenTypeKeepMask{panel_msg::kType, 1120};
// These last five are bare pairs with neither member key nor default.
inline constexpr VoMessage kTextureName{panel_msg::kType, 4005};
inline constexpr VoMessage kAddFade{panel_msg::kType, 404};
inline constexpr VoMessage kLoadTexture{panel_msg::kType, 4002};
inline constexpr VoMessage kRemoveTexture{panel_msg::kType, 4003};
inline constexpr VoMessage kBrowseTextures{panel_msg::kType, 4004};
// clang-format on

}  // namespace radial
