// Written by scripts/make_panels.py from its tables, not by hand [1fd6eb85]
// The parameters (core/actions/VoParameter.h) of Haze.iqu and MottledBackground.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace mottle {

// clang-format off
inline constexpr VoFloatParameter kMottleOpacity{panel_msg::kType, 401, "MottleOpacity", 100.0f};
inline constexpr VoFloatParameter kAreaZoom{panel_msg::kType, 402, "AreaZoom", 5.4f};
// The key is that of the colour itself: the opacity row finds the Color1 member and writes only
// its alpha, so pair 404 has no member of its own.
inline constexpr VoAlphaParameter kColor1Alpha{panel_msg::kType, 404, "Color1"};
inline constexpr VoAlphaParameter kColor2Alpha{panel_msg::kType, 406, "Color2"};
inline constexpr VoAlphaParameter kColor3Alpha{panel_msg::kType, 408, "Color3"};
inline constexpr VoFloatParameter kMaskEdgeSoftness{panel_msg::kType, 409, "MaskEdgeSoftness", 0.0f};
// Shared by both effects because the default is 0 in both; those of Soften1 and Soften2 differ, so
// they stand in the namespaces haze and mottled.
inline constexpr VoFloatParameter kSoften3{panel_msg::kType, 415, "Soften3", 0.0f};
// A size is signed: the default is -36 here and +36 for the third paper.
inline constexpr VoFloatParameter kPaperSize1{panel_msg::kType, 419, "PaperSize1", -36.0f};
inline constexpr VoFloatParameter kPaperSize2{panel_msg::kType, 420, "PaperSize2", 17.0f};
inline constexpr VoFloatParameter kPaperSize3{panel_msg::kType, 421, "PaperSize3", 36.0f};
inline constexpr VoFloatParameter kPaperStrength1{panel_msg::kType, 422, "PaperStrength1", 36.0f};
inline constexpr VoFloatParameter kPaperStrength2{panel_msg::kType, 423, "PaperStrength2", 50.0f};
inline constexpr VoFloatParameter kPaperStrength3{panel_msg::kType, 424, "PaperStrength3", 34.0f};
inline constexpr VoFloatParameter kVariation{panel_msg::kType, 438, "Variation", 0.0f};
// Its row is of the kind kLinkOpacityCent, while the three colour layers use kLinkOpacityDivided;
// the two work out the alpha by different products.
inline constexpr VoAlphaParameter kBackgroundColorAlpha{panel_msg::kType, 439, "BackgroundColor"};
inline constexpr VoFloatParameter kPaperSizeBack{panel_msg::kType, 443, "PaperSizeBack", 0.0f};
inline constexpr VoFloatParameter kPaperStrengthBack{panel_msg::kType, 444, "PaperStrengthBack", 0.0f};
// Writes the alpha of kEllipseColor, whose default 49151 is 75 percent truncated: 0.75 x 65535 =
// 49151.25.
inline constexpr VoAlphaParameter kEllipseColorAlpha{panel_msg::kType, 454, "EllipseColor"};
inline constexpr VoBoolParameter kInvert{panel_msg::kType, 456, "Invert", false};
inline constexpr VoBoolParameter kProtectInvert{panel_msg::kType, 457, "ProtectInvert", false};
inline constexpr VoColourParameter kBackgroundColor{panel_msg::kType, 400, "BackgroundColor", {2621, 0, 0, 65535}};
inline constexpr VoColourParameter kEllipseColor{panel_msg::kType, 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// The name pairs have no row in the link tables of MottleRows.h; they reach the effects through
// the slot table kSlots.
inline constexpr VoMessage kPaper1Name{panel_msg::kType, 440};
// In MottleRows.h the browse and remove rows are marked kNotHandled and the load row
// kHandledRender, so the pairs of one slot cannot be swapped.
inline constexpr VoMessage kBrowse1{panel_msg::kType, 425};
inline constexpr VoMessage kLoad1{panel_msg::kType, 435};
inline constexpr VoMessage kRemove1{panel_msg::kType, 431};
inline constexpr VoMessage kPaper2Name{panel_msg::kType, 441};
inline constexpr VoMessage kBrowse2{panel_msg::kType, 426};
inline constexpr VoMessage kLoad2{panel_msg::kType, 436};
inline constexpr VoMessage kRemove2{panel_msg::kType, 432};
inline constexpr VoMessage kPaper3Name{panel_msg::kType, 442};
inline constexpr VoMessage kBrowse3{panel_msg::kType, 427};
inline constexpr VoMessage kLoad3{panel_msg::kType, 437};
// 434, not 433: the third id breaks the run 431, 432, so a remove id cannot be worked out from the
// slot number.
inline constexpr VoMessage kRemove3{panel_msg::kType, 434};
inline constexpr VoMessage kPaperBackName{panel_msg::kType, 448};
// The backdrop's ids keep an order of their own, browse 445, load 447, name 448, remove 449, and
// follow no offset from the numbered slots.
inline constexpr VoMessage kBrowseBack{panel_msg::kType, 445};
inline constexpr VoMessage kLoadBack{panel_msg::kType, 447};
inline constexpr VoMessage kRemoveBack{panel_msg::kType, 449};
// clang-format on

}  // namespace mottle

namespace haze {

// clang-format off
inline constexpr VoFloatParameter kColor1Zoom{panel_msg::kType, 403, "Color1Zoom", 37.0f};
// The namespace mottled repeats this pair and key with the default 16. kLayerRows names the haze's
// constant for both effects, so a pair or key changed in one namespace alone would part the
// mottled background's member from its row.
inline constexpr VoFloatParameter kColor2Zoom{panel_msg::kType, 405, "Color2Zoom", 60.0f};
inline constexpr VoFloatParameter kColor3Zoom{panel_msg::kType, 407, "Color3Zoom", 30.0f};
inline constexpr VoFloatParameter kSoften1{panel_msg::kType, 413, "Soften1", 2.0f};
inline constexpr VoFloatParameter kSoften2{panel_msg::kType, 414, "Soften2", 26.0f};
inline constexpr VoFloatParameter kCoverage1{panel_msg::kType, 416, "Coverage1", 45.0f};
inline constexpr VoFloatParameter kCoverage2{panel_msg::kType, 417, "Coverage2", 75.0f};
inline constexpr VoFloatParameter kCoverage3{panel_msg::kType, 418, "Coverage3", 100.0f};
// The alpha 52428 is 0.8 x 65535, shown by the opacity control as 80 percent.
inline constexpr VoColourParameter kColor1{panel_msg::kType, 410, "Color1", {48316, 48316, 46260, 52428}};
inline constexpr VoColourParameter kColor2{panel_msg::kType, 411, "Color2", {56283, 56026, 54998, 11051}};
inline constexpr VoColourParameter kColor3{panel_msg::kType, 412, "Color3", {32639, 39321, 40606, 29298}};
// clang-format on

}  // namespace haze

namespace mottled {

// clang-format off
inline constexpr VoFloatParameter kProtectionOpacity{panel_msg::kType, 305, "ProtectionOpacity", 100.0f};
// Differs from the haze's constant in the default only (16 against 60 for Color2Zoom below, 37 for
// this one).
inline constexpr VoFloatParameter kColor1Zoom{panel_msg::kType, 403, "Color1Zoom", 16.0f};
inline constexpr VoFloatParameter kColor2Zoom{panel_msg::kType, 405, "Color2Zoom", 16.0f};
inline constexpr VoFloatParameter kColor3Zoom{panel_msg::kType, 407, "Color3Zoom", 15.0f};
inline constexpr VoFloatParameter kSoften1{panel_msg::kType, 413, "Soften1", 0.0f};
inline constexpr VoFloatParameter kSoften2{panel_msg::kType, 414, "Soften2", 0.0f};
inline constexpr VoFloatParameter kCoverage1{panel_msg::kType, 416, "Coverage1", 75.0f};
inline constexpr VoFloatParameter kCoverage2{panel_msg::kType, 417, "Coverage2", 40.0f};
inline constexpr VoFloatParameter kCoverage3{panel_msg::kType, 418, "Coverage3", 45.0f};
inline constexpr VoColourParameter kColor1{panel_msg::kType, 410, "Color1", {9174, 16383, 34733, 65535}};
// The alpha is 0.5 x 65535 = 32767.5 truncated, so it reads back as slightly less than 50 percent.
inline constexpr VoColourParameter kColor2{panel_msg::kType, 411, "Color2", {9830, 29490, 49151, 32767}};
inline constexpr VoColourParameter kColor3{panel_msg::kType, 412, "Color3", {32767, 39321, 40631, 26214}};
inline constexpr VoMessage kMottle{panel_msg::kType, 300};
inline constexpr VoMessage kMottlePaper1{panel_msg::kType, 301};
inline constexpr VoMessage kMottlePaper2{panel_msg::kType, 302};
inline constexpr VoMessage kMottlePaper3{panel_msg::kType, 303};
inline constexpr VoMessage kMottlePaperBack{panel_msg::kType, 304};
// The three ellipse kind pairs also enter EllipseAndStrokeRows, so a change of id here reaches the
// mist and the stroke blends too.
inline constexpr VoMessage kEllipseKind{panel_msg::kType, 450};
inline constexpr VoMessage kEllipseKindProtect{panel_msg::kType, 452};
inline constexpr VoMessage kEllipseKindTint{panel_msg::kType, 451};
// clang-format on

}  // namespace mottled
