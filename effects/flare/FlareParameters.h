// Written by scripts/make_panels.py from its tables, not by hand [fc7cd937]
// The parameters (core/actions/VoParameter.h) of Flare.iqu,
// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.
// Their labels and ranges stand in the tables of the script named above; the effects' members
// and link rows take their pairs, member keys and defaults from here.
#pragma once

#include "core/actions/VoMessage.h"
#include "core/actions/VoParameter.h"
#include "effects/messages/EffectMessages.h"

namespace flare {

// clang-format off
inline constexpr VoFloatParameter kRadius{effect_panel_msg::kFlare, 102, "Radius", 50.0f};
// The fields of a value row are the message type, the panel id, the member key and the default.
// The rows here share one message type, so the id alone tells the controls apart and must not be
// used twice.
inline constexpr VoFloatParameter kFrequency{effect_panel_msg::kFlare, 103, "Frequency", 50.0f};
inline constexpr VoFloatParameter kOpacity{effect_panel_msg::kFlare, 104, "Opacity", 100.0f};
inline constexpr VoFloatParameter kRandomize{effect_panel_msg::kFlare, 105, "Randomize", 100.0f};
inline constexpr VoFloatParameter kRotate{effect_panel_msg::kFlare, 106, "Rotate", 0.0f};
inline constexpr VoFloatParameter kTwirl{effect_panel_msg::kFlare, 107, "Twirl", 0.0f};
inline constexpr VoFloatParameter kRipple{effect_panel_msg::kFlare, 108, "Ripple", 0.0f};
inline constexpr VoFloatParameter kBranching{effect_panel_msg::kFlare, 109, "Branching", 0.0f};
inline constexpr VoFloatParameter kJagged{effect_panel_msg::kFlare, 110, "Jagged", 50.0f};
// The one integer row of this table; its default is a whole number, not a float.
inline constexpr VoIntegerParameter kSeed{effect_panel_msg::kFlare, 111, "Seed", 5};
// The id jumps from 111 to 115 because 112 to 114 belong to the three bool rows further down.
inline constexpr VoFloatParameter kFlareSoftness{effect_panel_msg::kFlare, 115, "FlareSoftness", 0.0f};
// A float row although its key speaks of a number, so the type does not rule out a value between
// two whole numbers.
inline constexpr VoFloatParameter kNumStreaks{effect_panel_msg::kFlare, 401, "NumStreaks", 2.0f};
inline constexpr VoFloatParameter kStreakWidth{effect_panel_msg::kFlare, 402, "StreakWidth", 15.0f};
inline constexpr VoFloatParameter kStreakDistance{effect_panel_msg::kFlare, 403, "StreakDistance", 50.0f};
inline constexpr VoFloatParameter kStreakStartAngle{effect_panel_msg::kFlare, 404, "StreakStartAngle", 0.0f};
inline constexpr VoFloatParameter kStreakSoftness{effect_panel_msg::kFlare, 405, "StreakSoftness", 0.0f};
// Starts at 0 where kNumStreaks starts at 2, although the ray rows below bring defaults of their
// own, such as 5 for the width and 20 for the distance.
inline constexpr VoFloatParameter kNumRays{effect_panel_msg::kFlare, 411, "NumRays", 0.0f};
inline constexpr VoFloatParameter kRayWidth{effect_panel_msg::kFlare, 412, "RayWidth", 5.0f};
inline constexpr VoFloatParameter kRayDistance{effect_panel_msg::kFlare, 413, "RayDistance", 20.0f};
inline constexpr VoFloatParameter kRaySizeChange{effect_panel_msg::kFlare, 414, "RaySizeChange", 25.0f};
inline constexpr VoFloatParameter kRayDistanceChange{effect_panel_msg::kFlare, 415, "RayDistanceChange", 25.0f};
inline constexpr VoFloatParameter kRayOffsetChange{effect_panel_msg::kFlare, 416, "RayOffsetChange", 40.0f};
inline constexpr VoFloatParameter kRaySoftness{effect_panel_msg::kFlare, 417, "RaySoftness", 0.0f};
// The ids go on in a new block of ten here, 431 after 417, and again at 441 for the ring rows. An
// id added to a group should stay inside its block, clear of the next one.
inline constexpr VoFloatParameter kGlowSize{effect_panel_msg::kFlare, 431, "GlowSize", 50.0f};
inline constexpr VoFloatParameter kGlowFeather{effect_panel_msg::kFlare, 432, "GlowFeather", 75.0f};
inline constexpr VoFloatParameter kRingRadius{effect_panel_msg::kFlare, 441, "RingRadius", 50.0f};
inline constexpr VoFloatParameter kRingSize{effect_panel_msg::kFlare, 442, "RingSize", 5.0f};
inline constexpr VoFloatParameter kRingSoftness{effect_panel_msg::kFlare, 443, "RingSoftness", 0.0f};
inline constexpr VoFloatParameter kRingOpacity{effect_panel_msg::kFlare, 444, "RingOpacity", 15.0f};
// These three rows fill the ids 112 to 114 left open above, and all three start as true. Their
// members belong to the effect itself, and its Clone copies them one by one.
inline constexpr VoBoolParameter kAtMask{effect_panel_msg::kFlare, 112, "AtMask", true};
inline constexpr VoBoolParameter kFollow{effect_panel_msg::kFlare, 113, "Follow", true};
inline constexpr VoBoolParameter kCrop{effect_panel_msg::kFlare, 114, "Crop", true};
// A pair alone, with neither key nor default, so this table gives no starting colours. Its id 310
// lies apart from the run 102 to 115 of the general values.
inline constexpr VoMessage kColours{effect_panel_msg::kFlare, 310};
// The colour pair takes the round id just below its group's values: 400 before 401 to 405. The
// next three rows follow the same pattern, with 410 before 411, 430 before 431 and 440 before 441.
inline constexpr VoMessage kStreakColours{effect_panel_msg::kFlare, 400};
inline constexpr VoMessage kRayColours{effect_panel_msg::kFlare, 410};
inline constexpr VoMessage kGlowColours{effect_panel_msg::kFlare, 430};
inline constexpr VoMessage kRingColours{effect_panel_msg::kFlare, 440};
// The value of a choice is the id of the chosen button, not its position: the default 138 is the
// id of kUITypeInEllipses below. If that button gets another id, this default has to change with
// it.
inline constexpr VoChoiceParameter kUIType{effect_panel_msg::kFlare, 136, "UIType", 138};
inline constexpr VoMessage kUITypeOverTheMask{effect_panel_msg::kFlare, 137};
inline constexpr VoMessage kUITypeInEllipses{effect_panel_msg::kFlare, 138};
// The default 145 is the id of kSubMenuRing, the last of the five buttons below and not the first.
inline constexpr VoChoiceParameter kSubMenu{effect_panel_msg::kFlare, 140, "SubMenu", 145};
// The five button ids follow the choice's own id 140 without a gap, from 141 to 145.
inline constexpr VoMessage kSubMenuShape{effect_panel_msg::kFlare, 141};
inline constexpr VoMessage kSubMenuStreaks{effect_panel_msg::kFlare, 142};
inline constexpr VoMessage kSubMenuRays{effect_panel_msg::kFlare, 143};
inline constexpr VoMessage kSubMenuGlow{effect_panel_msg::kFlare, 144};
inline constexpr VoMessage kSubMenuRing{effect_panel_msg::kFlare, 145};
// This id and the 139 of the next row sit on either side of the UIType group, which takes 136 to
// 138. Both rows are plain pairs and store no value.
inline constexpr VoMessage kAddFlare{effect_panel_msg::kFlare, 135};
inline constexpr VoMessage kLoadSelected{effect_panel_msg::kFlare, 139};
// The ids run on without a gap, so type n has the id 2000 + n: kType7 is 2007 and kType20 is 2020.
// Keep that run when adding a type, so that the number can still be worked out from the id.
inline constexpr VoMessage kType1{effect_panel_msg::kFlare, 2001};
inline constexpr VoMessage kType2{effect_panel_msg::kFlare, 2002};
inline constexpr VoMessage kType3{effect_panel_msg::kFlare, 2003};
inline constexpr VoMessage kType4{effect_panel_msg::kFlare, 2004};
inline constexpr VoMessage kType5{effect_panel_msg::kFlare, 2005};
inline constexpr VoMessage kType6{effect_panel_msg::kFlare, 2006};
inline constexpr VoMessage kType7{effect_panel_msg::kFlare, 2007};
inline constexpr VoMessage kType8{effect_panel_msg::kFlare, 2008};
inline constexpr VoMessage kType9{effect_panel_msg::kFlare, 2009};
inline constexpr VoMessage kType10{effect_panel_msg::kFlare, 2010};
inline constexpr VoMessage kType11{effect_panel_msg::kFlare, 2011};
inline constexpr VoMessage kType12{effect_panel_msg::kFlare, 2012};
inline constexpr VoMessage kType13{effect_panel_msg::kFlare, 2013};
inline constexpr VoMessage kType14{effect_panel_msg::kFlare, 2014};
inline constexpr VoMessage kType15{effect_panel_msg::kFlare, 2015};
inline constexpr VoMessage kType16{effect_panel_msg::kFlare, 2016};
inline constexpr VoMessage kType17{effect_panel_msg::kFlare, 2017};
inline constexpr VoMessage kType18{effect_panel_msg::kFlare, 2018};
inline constexpr VoMessage kType19{effect_panel_msg::kFlare, 2019};
inline constexpr VoMessage kType20{effect_panel_msg::kFlare, 2020};
// clang-format on

}  // namespace flare
