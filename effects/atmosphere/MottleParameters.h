// Written by scripts/make_panels.py from its tables, not by hand [2750c58a]
// The parameters (effects/shared/VoParameter.h) of Haze.iqu and MottledBackground.iqu.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "effects/shared/VoParameter.h"

namespace mottle {

// clang-format off
inline constexpr VoFloatParameter kMottleOpacity{FourCC("DOUB"), 401, "MottleOpacity", 100.0f};
inline constexpr VoFloatParameter kAreaZoom{FourCC("DOUB"), 402, "AreaZoom", 5.4f};
inline constexpr VoAlphaParameter kColor1Alpha{FourCC("DOUB"), 404, "Color1"};
inline constexpr VoAlphaParameter kColor2Alpha{FourCC("DOUB"), 406, "Color2"};
inline constexpr VoAlphaParameter kColor3Alpha{FourCC("DOUB"), 408, "Color3"};
inline constexpr VoFloatParameter kMaskEdgeSoftness{FourCC("DOUB"), 409, "MaskEdgeSoftness", 0.0f};
inline constexpr VoFloatParameter kSoften3{FourCC("DOUB"), 415, "Soften3", 0.0f};
inline constexpr VoFloatParameter kPaperSize1{FourCC("DOUB"), 419, "PaperSize1", -36.0f};
inline constexpr VoFloatParameter kPaperSize2{FourCC("DOUB"), 420, "PaperSize2", 17.0f};
inline constexpr VoFloatParameter kPaperSize3{FourCC("DOUB"), 421, "PaperSize3", 36.0f};
inline constexpr VoFloatParameter kPaperStrength1{FourCC("DOUB"), 422, "PaperStrength1", 36.0f};
inline constexpr VoFloatParameter kPaperStrength2{FourCC("DOUB"), 423, "PaperStrength2", 50.0f};
inline constexpr VoFloatParameter kPaperStrength3{FourCC("DOUB"), 424, "PaperStrength3", 34.0f};
inline constexpr VoFloatParameter kVariation{FourCC("DOUB"), 438, "Variation", 0.0f};
inline constexpr VoAlphaParameter kBackgroundColorAlpha{FourCC("DOUB"), 439, "BackgroundColor"};
inline constexpr VoFloatParameter kPaperSizeBack{FourCC("DOUB"), 443, "PaperSizeBack", 0.0f};
inline constexpr VoFloatParameter kPaperStrengthBack{FourCC("DOUB"), 444, "PaperStrengthBack", 0.0f};
inline constexpr VoAlphaParameter kEllipseColorAlpha{FourCC("DOUB"), 454, "EllipseColor"};
inline constexpr VoBoolParameter kInvert{FourCC("DOUB"), 456, "Invert", false};
inline constexpr VoBoolParameter kProtectInvert{FourCC("DOUB"), 457, "ProtectInvert", false};
inline constexpr VoColourParameter kBackgroundColor{FourCC("DOUB"), 400, "BackgroundColor", {2621, 0, 0, 65535}};
inline constexpr VoColourParameter kEllipseColor{FourCC("DOUB"), 453, "EllipseColor", {65535, 65535, 65535, 49151}};
// clang-format on

}  // namespace mottle

namespace haze {

// clang-format off
inline constexpr VoFloatParameter kColor1Zoom{FourCC("DOUB"), 403, "Color1Zoom", 37.0f};
inline constexpr VoFloatParameter kColor2Zoom{FourCC("DOUB"), 405, "Color2Zoom", 60.0f};
inline constexpr VoFloatParameter kColor3Zoom{FourCC("DOUB"), 407, "Color3Zoom", 30.0f};
inline constexpr VoFloatParameter kSoften1{FourCC("DOUB"), 413, "Soften1", 2.0f};
inline constexpr VoFloatParameter kSoften2{FourCC("DOUB"), 414, "Soften2", 26.0f};
inline constexpr VoFloatParameter kCoverage1{FourCC("DOUB"), 416, "Coverage1", 45.0f};
inline constexpr VoFloatParameter kCoverage2{FourCC("DOUB"), 417, "Coverage2", 75.0f};
inline constexpr VoFloatParameter kCoverage3{FourCC("DOUB"), 418, "Coverage3", 100.0f};
inline constexpr VoColourParameter kColor1{FourCC("DOUB"), 410, "Color1", {48316, 48316, 46260, 52428}};
inline constexpr VoColourParameter kColor2{FourCC("DOUB"), 411, "Color2", {56283, 56026, 54998, 11051}};
inline constexpr VoColourParameter kColor3{FourCC("DOUB"), 412, "Color3", {32639, 39321, 40606, 29298}};
// clang-format on

}  // namespace haze

namespace mottled {

// clang-format off
inline constexpr VoFloatParameter kProtectionOpacity{FourCC("DOUB"), 305, "ProtectionOpacity", 100.0f};
inline constexpr VoFloatParameter kColor1Zoom{FourCC("DOUB"), 403, "Color1Zoom", 16.0f};
inline constexpr VoFloatParameter kColor2Zoom{FourCC("DOUB"), 405, "Color2Zoom", 16.0f};
inline constexpr VoFloatParameter kColor3Zoom{FourCC("DOUB"), 407, "Color3Zoom", 15.0f};
inline constexpr VoFloatParameter kSoften1{FourCC("DOUB"), 413, "Soften1", 0.0f};
inline constexpr VoFloatParameter kSoften2{FourCC("DOUB"), 414, "Soften2", 0.0f};
inline constexpr VoFloatParameter kCoverage1{FourCC("DOUB"), 416, "Coverage1", 75.0f};
inline constexpr VoFloatParameter kCoverage2{FourCC("DOUB"), 417, "Coverage2", 40.0f};
inline constexpr VoFloatParameter kCoverage3{FourCC("DOUB"), 418, "Coverage3", 45.0f};
inline constexpr VoColourParameter kColor1{FourCC("DOUB"), 410, "Color1", {9174, 16383, 34733, 65535}};
inline constexpr VoColourParameter kColor2{FourCC("DOUB"), 411, "Color2", {9830, 29490, 49151, 32767}};
inline constexpr VoColourParameter kColor3{FourCC("DOUB"), 412, "Color3", {32767, 39321, 40631, 26214}};
// clang-format on

}  // namespace mottled
