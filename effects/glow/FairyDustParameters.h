// Written by scripts/make_panels.py from its tables, not by hand [a6a3d2ef]
// The parameters (core/actions/VoParameter.h) of PixieDust.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace fairy_dust {

// clang-format off
inline constexpr VoFloatParameter kBrush1Size1{effect_panel_msg::kFairyDust, 1, "Brush1Size1", 8.0f};
// Shares the member key "Color1" with kColor1, under its own number, 2 against 11. No default
// stands here: the starting alpha is the fourth value of kColor1, 65535. Renaming the key in one
// of the two rows alone would part the alpha from its colour.
inline constexpr VoAlphaParameter kColor1Alpha{effect_panel_msg::kFairyDust, 2, "Color1"};
inline constexpr VoFloatParameter kFade1{effect_panel_msg::kFairyDust, 3, "Fade1", 75.0f};
inline constexpr VoFloatParameter kStartFade1{effect_panel_msg::kFairyDust, 4, "StartFade1", 10.0f};
inline constexpr VoFloatParameter kMaxItems1{effect_panel_msg::kFairyDust, 5, "MaxItems1", 600.0f};
inline constexpr VoFloatParameter kSizeVariation1{effect_panel_msg::kFairyDust, 6, "SizeVariation1", 50.0f};
// The key is text, so the compiler would not notice it parting from OpacityVarition1, the member
// VoDustData copies. Both keep this exact spelling.
inline constexpr VoFloatParameter kOpacityVarition1{effect_panel_msg::kFairyDust, 7, "OpacityVarition1", 20.0f};
inline constexpr VoFloatParameter kColorVariation1{effect_panel_msg::kFairyDust, 8, "ColorVariation1", 100.0f};
inline constexpr VoFloatParameter kStartDensity1{effect_panel_msg::kFairyDust, 9, "StartDensity1", 40.0f};
inline constexpr VoFloatParameter kSoftness1{effect_panel_msg::kFairyDust, 10, "Softness1", 40.0f};
// The gaps in this run of numbers are not free: 11 to 17, 25, 26, 28 and 29 are taken by rows
// further down. A number may be used once per panel message, as the pair is what tells one control
// from another.
inline constexpr VoFloatParameter kSeed{effect_panel_msg::kFairyDust, 20, "Seed", 6.0f};
inline constexpr VoFloatParameter kBrush2Size{effect_panel_msg::kFairyDust, 30, "Brush2Size", 50.0f};
inline constexpr VoAlphaParameter kColor2Alpha{effect_panel_msg::kFairyDust, 31, "Color2"};
inline constexpr VoFloatParameter kFade2{effect_panel_msg::kFairyDust, 32, "Fade2", 100.0f};
inline constexpr VoFloatParameter kStartFade2{effect_panel_msg::kFairyDust, 33, "StartFade2", 25.0f};
inline constexpr VoFloatParameter kMaxItems2{effect_panel_msg::kFairyDust, 34, "MaxItems2", 12.0f};
inline constexpr VoFloatParameter kSize2{effect_panel_msg::kFairyDust, 35, "Size2", 0.0f};
inline constexpr VoFloatParameter kOpacity2{effect_panel_msg::kFairyDust, 36, "Opacity2", 20.0f};
inline constexpr VoFloatParameter kColorVariation2{effect_panel_msg::kFairyDust, 37, "ColorVariation2", 100.0f};
inline constexpr VoFloatParameter kStartDensity2{effect_panel_msg::kFairyDust, 38, "StartDensity2", 50.0f};
// Keyed without a digit, beside "Softness1" of kSoftness1. InnerGlow's parameters also have a
// kSoftness with this key, with default 6 there and 0 here; the namespaces keep the two apart.
inline constexpr VoFloatParameter kSoftness{effect_panel_msg::kFairyDust, 39, "Softness", 0.0f};
inline constexpr VoAlphaParameter kGlowColorAlpha{effect_panel_msg::kFairyDust, 61, "GlowColor"};
inline constexpr VoFloatParameter kGlowSize{effect_panel_msg::kFairyDust, 63, "GlowSize", 15.0f};
inline constexpr VoFloatParameter kGlowSoftness{effect_panel_msg::kFairyDust, 64, "GlowSoftness", 20.0f};
// The only row here paired with kCurve instead of kFairyDust, so its 102 is counted among that
// message's numbers. Channels run to 65535: the default is about 95%, 87% and 75% of full, and
// opaque.
inline constexpr VoColourParameter kColor{effect_panel_msg::kCurve, 102, "Color", {62258, 57015, 49151, 65535}};
inline constexpr VoColourParameter kColor1{effect_panel_msg::kFairyDust, 11, "Color1", {65535, 65535, 65535, 65535}};
inline constexpr VoColourParameter kColor2{effect_panel_msg::kFairyDust, 40, "Color2", {65535, 65535, 65535, 65535}};
// The default is white at about half alpha: 32639 is 127 * 257, the 16-bit form of the byte 127.
// kGlowColorAlpha has the same key and takes its start from this fourth value.
inline constexpr VoColourParameter kGlowColor{effect_panel_msg::kFairyDust, 60, "GlowColor", {65535, 65535, 65535, 32639}};
// A VoMessage row is the bare pair, with neither key nor default, so nothing is stored under it by
// name.
inline constexpr VoMessage kDustRamp{effect_panel_msg::kFairyDust, 1002};
inline constexpr VoMessage kSpriteRamp{effect_panel_msg::kFairyDust, 2002};
// The default 1 is not the number of a button below, which run from 13 to 17, whereas kColorStyle1
// starts at a button's own number. The two kinds of choice value must not be mixed.
inline constexpr VoChoiceParameter kShape{effect_panel_msg::kFairyDust, 12, "Shape", 1};
inline constexpr VoMessage kShapeDot{effect_panel_msg::kFairyDust, 13};
inline constexpr VoMessage kShapeStar{effect_panel_msg::kFairyDust, 14};
inline constexpr VoMessage kShapeRing{effect_panel_msg::kFairyDust, 15};
inline constexpr VoMessage kShapeHeart{effect_panel_msg::kFairyDust, 16};
inline constexpr VoMessage kShapeFlake{effect_panel_msg::kFairyDust, 17};
// The value is a button's number: 28 starts the choice on kColorStyle1OneColour. Renumbering that
// button means changing this default with it.
inline constexpr VoChoiceParameter kColorStyle1{effect_panel_msg::kFairyDust, 25, "ColorStyle1", 28};
inline constexpr VoMessage kColorStyle1OneColour{effect_panel_msg::kFairyDust, 28};
inline constexpr VoMessage kColorStyle1Ramp{effect_panel_msg::kFairyDust, 29};
// Starts on kColorStyle2OneColour, 80. Its buttons do not follow its own number 26, so they cannot
// be reached by counting on from it.
inline constexpr VoChoiceParameter kColorStyle2{effect_panel_msg::kFairyDust, 26, "ColorStyle2", 80};
inline constexpr VoMessage kColorStyle2OneColour{effect_panel_msg::kFairyDust, 80};
inline constexpr VoMessage kColorStyle2Ramp{effect_panel_msg::kFairyDust, 81};
// As with kShape, the default is a small number, 2, and not one of the button numbers 42 to 46.
inline constexpr VoChoiceParameter kShape2{effect_panel_msg::kFairyDust, 41, "Shape2", 2};
inline constexpr VoMessage kShape2Dot{effect_panel_msg::kFairyDust, 42};
inline constexpr VoMessage kShape2Star{effect_panel_msg::kFairyDust, 43};
inline constexpr VoMessage kShape2Ring{effect_panel_msg::kFairyDust, 44};
inline constexpr VoMessage kShape2Heart{effect_panel_msg::kFairyDust, 45};
inline constexpr VoMessage kShape2Flake{effect_panel_msg::kFairyDust, 46};
// Starts on kMaskAreaOutsideTheMask, 1117; the group's own number, 1300, lies above both of its
// buttons.
inline constexpr VoChoiceParameter kMaskArea{effect_panel_msg::kFairyDust, 1300, "MaskArea", 1117};
inline constexpr VoMessage kMaskAreaOutsideTheMask{effect_panel_msg::kFairyDust, 1117};
inline constexpr VoMessage kMaskAreaInsideTheMask{effect_panel_msg::kFairyDust, 1118};
// Starts on kShapeMenuDust, 5050. The group's number comes after its entries and 5052 is unused
// here, so the numbers are no unbroken run.
inline constexpr VoChoiceParameter kShapeMenu{effect_panel_msg::kFairyDust, 5053, "ShapeMenu", 5050};
inline constexpr VoMessage kShapeMenuDust{effect_panel_msg::kFairyDust, 5050};
inline constexpr VoMessage kShapeMenuSprites{effect_panel_msg::kFairyDust, 5051};
// clang-format on

}  // namespace fairy_dust
