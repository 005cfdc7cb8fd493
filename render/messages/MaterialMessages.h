// Written by scripts/make_material_panel.py from its table, not by hand [d36de119]
// The material panel's messages (render/material/VoMaterialPanel): one type per group of controls,
// no id under two types, so the material dispatches on the id alone.
#pragma once

#include "core/actions/VoMessage.h"

// clang-format off
namespace material_msg {
// Controls of the surface (colour, gloss, dirt) and the reflection map.
inline constexpr VoID kReflectionMap = FourCC("RMAP");
// Controls of the bump map.
inline constexpr VoID kBumpMap = FourCC("BMAP");
// Controls of the bevel.
inline constexpr VoID kBevel = FourCC("BEVL");
// Controls of the environment map.
inline constexpr VoID kEnvironmentMap = FourCC("EMAP");
// Controls of the texture map.
inline constexpr VoID kTextureMap = FourCC("TMAP");
// The surface: gloss, reflection, refraction and silk, a percentage; float payload, also answered.
inline constexpr VoMessage kGloss{kReflectionMap, 8331};
inline constexpr VoMessage kReflection{kReflectionMap, 8332};
inline constexpr VoMessage kRefraction{kReflectionMap, 8333};
inline constexpr VoMessage kSilk{kReflectionMap, 8334};
// Specularity, a percentage stored as 1 - v/100; float payload, also answered.
inline constexpr VoMessage kSpecularity{kReflectionMap, 8335};
// The surface colour's red, green and blue; colour payload, also answered.
inline constexpr VoMessage kMainColour{kReflectionMap, 8336};
// The surface colour's alpha as an opacity and as a transparency, and the dirt's alpha; a percentage; float
// payload, also answered.
inline constexpr VoMessage kMainOpacity{kReflectionMap, 8337};
inline constexpr VoMessage kMainTransparency{kReflectionMap, 8338};
inline constexpr VoMessage kDirtAmount{kReflectionMap, 8339};
// The dirt colour's red, green and blue; colour payload, also answered.
inline constexpr VoMessage kDirtColour{kReflectionMap, 8340};
// Glassiness; float payload, also answered.
inline constexpr VoMessage kGlassiness{kReflectionMap, 8341};
// The reflection map's load button: ask for a picture and load it; no payload read.
inline constexpr VoMessage kReflectionLoad{kReflectionMap, 91919};
// The reflection map's chooser folder to remember; string payload.
inline constexpr VoMessage kReflectionFolder{kReflectionMap, 91913};
// No reflection map; a button, its payload not read.
inline constexpr VoMessage kReflectionNone{kReflectionMap, 82000};
// The reflection map's buttons, asked which button shows: answered as a choice (type-and-id payload), the
// label sent on the way.
inline constexpr VoMessage kReflectionGroup{kReflectionMap, 8200};
// The reflection maps 'C', 'G' (taking the file name of a string-pair payload) and 'S'; a button, its
// payload not read.
inline constexpr VoMessage kReflectionC{kReflectionMap, 8201};
inline constexpr VoMessage kReflectionG{kReflectionMap, 8202};
inline constexpr VoMessage kReflectionS{kReflectionMap, 8203};
// A picture picked in the reflection map's chooser; spec payload.
inline constexpr VoMessage kReflectionFile{kReflectionMap, 8204};
// The streaks and rings pictures, made afresh on each press, and the map 'I'; a button, its payload not
// read.
inline constexpr VoMessage kReflectionStreaks{kReflectionMap, 8205};
inline constexpr VoMessage kReflectionRings{kReflectionMap, 8206};
inline constexpr VoMessage kReflectionI{kReflectionMap, 8207};
// The preset reflection maps 1 to 18; a button, its payload not read.
inline constexpr VoMessage kReflectionPresetFirst{kReflectionMap, 8208};
inline constexpr VoMessage kReflectionPresetLast{kReflectionMap, 8225};
// The reflection map's transform group, asked which button shows: answered as a choice (type-and-id
// payload).
inline constexpr VoMessage kReflectionTransform{kReflectionMap, 8310};
// Its buttons, how the map is laid: 'U', 'R', 'S', 'T', 'H', 'V'; a button, its payload not read.
inline constexpr VoMessage kReflectionTransformU{kReflectionMap, 8311};
inline constexpr VoMessage kReflectionTransformR{kReflectionMap, 8312};
inline constexpr VoMessage kReflectionTransformS{kReflectionMap, 8313};
inline constexpr VoMessage kReflectionTransformT{kReflectionMap, 8314};
inline constexpr VoMessage kReflectionTransformH{kReflectionMap, 8315};
inline constexpr VoMessage kReflectionTransformV{kReflectionMap, 8316};
// The reflection map's hue, saturation, lightness and softness; float payload, also answered.
inline constexpr VoMessage kReflectionHue{kReflectionMap, 8321};
inline constexpr VoMessage kReflectionSat{kReflectionMap, 8322};
inline constexpr VoMessage kReflectionLum{kReflectionMap, 8323};
inline constexpr VoMessage kReflectionSoftness{kReflectionMap, 8324};
// The bump's height and scale; float payload, also answered.
inline constexpr VoMessage kBump{kBumpMap, 8501};
inline constexpr VoMessage kBumpScale{kBumpMap, 8502};
// The bump map's load button: ask for a picture and load it; no payload read.
inline constexpr VoMessage kBumpLoad{kBumpMap, 84444};
// The bump map's chooser folder to remember; string payload.
inline constexpr VoMessage kBumpFolder{kBumpMap, 84443};
// The bump map's buttons, asked which button shows: answered as a choice (type-and-id payload), the label
// sent on the way.
inline constexpr VoMessage kBumpGroup{kBumpMap, 8400};
// No bump map; a button, its payload not read.
inline constexpr VoMessage kBumpNone{kBumpMap, 8401};
// The built-in bump pictures, dimpled and striated; a button, its payload not read.
inline constexpr VoMessage kBumpDimpled{kBumpMap, 8402};
inline constexpr VoMessage kBumpStriated{kBumpMap, 8403};
// A picture picked in the bump map's chooser; spec payload.
inline constexpr VoMessage kBumpFile{kBumpMap, 8404};
// The built-in cloth picture; a button, its payload not read.
inline constexpr VoMessage kBumpCloth{kBumpMap, 8405};
// The preset bump maps 1 to 30; a button, its payload not read.
inline constexpr VoMessage kBumpPresetFirst{kBumpMap, 8408};
inline constexpr VoMessage kBumpPresetLast{kBumpMap, 8437};
// The bump map's transform group, asked which button shows: answered as a choice (type-and-id payload).
inline constexpr VoMessage kBumpTransform{kBumpMap, 8510};
// Its buttons, how the map is laid: 'U', 'R', 'S', 'T', 'H', 'V'; a button, its payload not read.
inline constexpr VoMessage kBumpTransformU{kBumpMap, 8511};
inline constexpr VoMessage kBumpTransformR{kBumpMap, 8512};
inline constexpr VoMessage kBumpTransformS{kBumpMap, 8513};
inline constexpr VoMessage kBumpTransformT{kBumpMap, 8514};
inline constexpr VoMessage kBumpTransformH{kBumpMap, 8515};
inline constexpr VoMessage kBumpTransformV{kBumpMap, 8516};
// The bevel's radius, depth and polish; float payload, also answered.
inline constexpr VoMessage kBevelRadius{kBevel, 8601};
inline constexpr VoMessage kBevelDepth{kBevel, 8602};
inline constexpr VoMessage kBevelPolish{kBevel, 8603};
// The bevel profile group, asked which button shows: answered as a choice (type-and-id payload).
inline constexpr VoMessage kBevelGroup{kBevel, 8610};
// Its buttons, profiles 'A', 'R', 'C', 'B', 'M', 'F', 'D', 'T', 'L', 'N', 'W', 'H'; a button, its payload
// not read.
inline constexpr VoMessage kBevelA{kBevel, 8611};
inline constexpr VoMessage kBevelR{kBevel, 8612};
inline constexpr VoMessage kBevelC{kBevel, 8613};
inline constexpr VoMessage kBevelB{kBevel, 8614};
inline constexpr VoMessage kBevelM{kBevel, 8615};
inline constexpr VoMessage kBevelF{kBevel, 8616};
inline constexpr VoMessage kBevelD{kBevel, 8617};
inline constexpr VoMessage kBevelT{kBevel, 8618};
inline constexpr VoMessage kBevelL{kBevel, 8619};
inline constexpr VoMessage kBevelN{kBevel, 8620};
inline constexpr VoMessage kBevelH{kBevel, 8622};
inline constexpr VoMessage kBevelW{kBevel, 8621};
// The environment map's buttons, asked which button shows: answered as a choice (type-and-id payload), the
// label sent on the way.
inline constexpr VoMessage kEnvironmentGroup{kEnvironmentMap, 8700};
// The environment map's load button: ask for a picture and load it; no payload read.
inline constexpr VoMessage kEnvironmentLoad{kEnvironmentMap, 87777};
// The environment map's chooser folder to remember; string payload.
inline constexpr VoMessage kEnvironmentFolder{kEnvironmentMap, 87773};
// No environment map; a button, its payload not read.
inline constexpr VoMessage kEnvironmentNone{kEnvironmentMap, 8730};
// A picture picked in the environment map's chooser; spec payload.
inline constexpr VoMessage kEnvironmentFile{kEnvironmentMap, 8731};
// Told by the material after it loaded the environment picture: the picture's name; string payload.
inline constexpr VoMessage kEnvironmentFileName{kEnvironmentMap, 8732};
// The preset environment maps 1 to 22; string-pair payload (the picture's file name second).
inline constexpr VoMessage kEnvironmentPresetFirst{kEnvironmentMap, 8701};
inline constexpr VoMessage kEnvironmentPresetLast{kEnvironmentMap, 8722};
// The environment's strength, hue, saturation, lightness and softness; float payload, also answered.
inline constexpr VoMessage kEnvironment{kEnvironmentMap, 8733};
inline constexpr VoMessage kEnvironmentHue{kEnvironmentMap, 8734};
inline constexpr VoMessage kEnvironmentSat{kEnvironmentMap, 8735};
inline constexpr VoMessage kEnvironmentLum{kEnvironmentMap, 8736};
inline constexpr VoMessage kEnvironmentSoftness{kEnvironmentMap, 8737};
// The environment map's transform group, asked which button shows: answered as a choice (type-and-id
// payload).
inline constexpr VoMessage kEnvironmentTransform{kEnvironmentMap, 8740};
// Its buttons, how the map is laid: 'U', 'R', 'S', 'T', 'H', 'V'; a button, its payload not read.
inline constexpr VoMessage kEnvironmentTransformU{kEnvironmentMap, 8741};
inline constexpr VoMessage kEnvironmentTransformR{kEnvironmentMap, 8742};
inline constexpr VoMessage kEnvironmentTransformS{kEnvironmentMap, 8743};
inline constexpr VoMessage kEnvironmentTransformT{kEnvironmentMap, 8744};
inline constexpr VoMessage kEnvironmentTransformH{kEnvironmentMap, 8745};
inline constexpr VoMessage kEnvironmentTransformV{kEnvironmentMap, 8746};
// The texture map's buttons, asked which button shows: answered as a choice (type-and-id payload), the
// label sent on the way.
inline constexpr VoMessage kTextureGroup{kTextureMap, 8800};
// The texture map's load button: ask for a picture and load it; no payload read.
inline constexpr VoMessage kTextureLoad{kTextureMap, 88888};
// The texture map's chooser folder to remember; string payload.
inline constexpr VoMessage kTextureFolder{kTextureMap, 88883};
// No texture map; a button, its payload not read.
inline constexpr VoMessage kTextureNone{kTextureMap, 8840};
// A picture picked in the texture map's chooser; spec payload.
inline constexpr VoMessage kTextureFile{kTextureMap, 8841};
// Linked like the others, neither handled nor answered.
inline constexpr VoMessage kTextureSpare{kTextureMap, 8842};
// The preset texture maps 1 to 32; string-pair payload (the picture's file name second).
inline constexpr VoMessage kTexturePresetFirst{kTextureMap, 8801};
inline constexpr VoMessage kTexturePresetLast{kTextureMap, 8832};
// The texture's strength, hue, saturation, lightness, softness and scale; float payload, also answered.
inline constexpr VoMessage kTexture{kTextureMap, 8843};
inline constexpr VoMessage kTextureHue{kTextureMap, 8844};
inline constexpr VoMessage kTextureSat{kTextureMap, 8845};
inline constexpr VoMessage kTextureLum{kTextureMap, 8846};
inline constexpr VoMessage kTextureSoftness{kTextureMap, 8847};
inline constexpr VoMessage kTextureScale{kTextureMap, 8848};
// The texture map's transform group, asked which button shows: answered as a choice (type-and-id payload).
inline constexpr VoMessage kTextureTransform{kTextureMap, 8850};
// Its buttons, how the map is laid: 'U', 'R', 'S', 'T', 'H', 'V'; a button, its payload not read.
inline constexpr VoMessage kTextureTransformU{kTextureMap, 8851};
inline constexpr VoMessage kTextureTransformR{kTextureMap, 8852};
inline constexpr VoMessage kTextureTransformS{kTextureMap, 8853};
inline constexpr VoMessage kTextureTransformT{kTextureMap, 8854};
inline constexpr VoMessage kTextureTransformH{kTextureMap, 8855};
inline constexpr VoMessage kTextureTransformV{kTextureMap, 8856};
// Beside each load button's id, one more: linked like the others, neither handled nor answered.
inline constexpr VoMessage kReflectionLoadTwin{kReflectionMap, 9191};
inline constexpr VoMessage kEnvironmentLoadTwin{kEnvironmentMap, 8777};
inline constexpr VoMessage kTextureLoadTwin{kTextureMap, 8888};
inline constexpr VoMessage kBumpLoadTwin{kBumpMap, 8444};
// Sent by the material to the text naming each map's current picture; string payload.
inline constexpr VoMessage kReflectionLabel{kReflectionMap, 83011};
inline constexpr VoMessage kBumpLabel{kBumpMap, 85166};
inline constexpr VoMessage kEnvironmentLabel{kEnvironmentMap, 87461};
inline constexpr VoMessage kTextureLabel{kTextureMap, 88561};
}  // namespace material_msg
// clang-format on
