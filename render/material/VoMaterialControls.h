// What the material's panel actions and value answers share: the fixed keys of the four maps and the
// value controls with their conversions. Used by VoMaterialActions.cpp and VoMaterialValues.cpp only.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "render/Percent.h"
#include "render/material/VoMaterial.h"
#include "render/material/VoMaterialPanel.h"

namespace vo_material {

struct MapKeys {
    VoID type;
    uint8_t fileValue;       // the choice that stands for the file member's picture
    VoMessage label;         // the text control naming the current map
    VoID noneText;           // string id of the label's text for no map
    VoID relativeFolder;     // a picked file's path is shortened against this path preference
    VoID chooserFolder;      // the folder the map's picture chooser opens in
    VoID presetFolder;       // the folder of the numbered preset pictures, 0 for none
    int32_t group;           // the map buttons' group, asked which button shows
    int32_t transformGroup;  // the transform group, asked which button shows
    VoMessage firstTransform;  // the transform group's 'U' button; 'R', 'S', 'T', 'H', 'V' follow
    int32_t chosenFile;      // a file picked in the map's chooser
    int32_t loadButton;      // asks for a file and loads it
    int32_t folderChoice;    // remembers the chooser's folder
};

namespace msg = material_msg;

inline constexpr MapKeys kMaps[VoMaterial::kMapCount] = {
    {msg::kReflectionMap, 'U', msg::kReflectionLabel, FourCC("B023"), FourCC("RrLc"), FourCC("RefL"), 0,
     msg::kReflectionGroup.id, msg::kReflectionTransform.id, msg::kReflectionTransformU,
     msg::kReflectionFile.id, msg::kReflectionLoad.id, msg::kReflectionFolder.id},
    {msg::kBumpMap, 'U', msg::kBumpLabel, FourCC("B020"), FourCC("BrLc"), FourCC("BmpL"), 0,
     msg::kBumpGroup.id, msg::kBumpTransform.id, msg::kBumpTransformU, msg::kBumpFile.id, msg::kBumpLoad.id,
     msg::kBumpFolder.id},
    {msg::kEnvironmentMap, 'C', msg::kEnvironmentLabel, FourCC("B022"), FourCC("ErLc"), FourCC("EnvL"),
     FourCC("ELOC"), msg::kEnvironmentGroup.id, msg::kEnvironmentTransform.id, msg::kEnvironmentTransformU,
     msg::kEnvironmentFile.id, msg::kEnvironmentLoad.id, msg::kEnvironmentFolder.id},
    {msg::kTextureMap, 'C', msg::kTextureLabel, FourCC("B021"), FourCC("TrLc"), FourCC("TxtL"),
     FourCC("MLOC"), msg::kTextureGroup.id, msg::kTextureTransform.id, msg::kTextureTransformU,
     msg::kTextureFile.id, msg::kTextureLoad.id, msg::kTextureFolder.id},
};

// The transform buttons' values, in button order.
inline constexpr char kTransformButtons[] = {'U', 'R', 'S', 'T', 'H', 'V'};
static_assert(msg::kReflectionTransformV.id - msg::kReflectionTransformU.id == 5 &&
              msg::kBumpTransformV.id - msg::kBumpTransformU.id == 5 &&
              msg::kEnvironmentTransformV.id - msg::kEnvironmentTransformU.id == 5 &&
              msg::kTextureTransformV.id - msg::kTextureTransformU.id == 5);
// The bevel buttons, in button order.
inline constexpr int32_t kFirstBevelButton = msg::kBevelA.id;
inline constexpr char kBevelButtons[] = {'A', 'R', 'C', 'B', 'M', 'F', 'D', 'T', 'L', 'N', 'W', 'H'};
static_assert(msg::kBevelW.id == kFirstBevelButton + 10 && msg::kBevelH.id == kFirstBevelButton + 11);

// How a float control's value becomes its member and back.
enum class Units {
    kAsIs,
    kPercent,         // member = v x 0.01
    kInversePercent,  // member = 1 - v x 0.01
};

// Which prepared picture a value change makes stale.
enum class Stale { kNothing, kReflection, kEnvironment, kTexture };

struct FloatControl {
    int32_t id;
    VoMemberTemplate<float> VoMaterial::*member;
    Units units;
    Stale stale;
};

inline constexpr FloatControl kFloatControls[] = {
    {msg::kReflectionHue.id, &VoMaterial::hue, Units::kAsIs, Stale::kReflection},
    {msg::kReflectionSat.id, &VoMaterial::sat, Units::kAsIs, Stale::kReflection},
    {msg::kReflectionLum.id, &VoMaterial::lum, Units::kAsIs, Stale::kReflection},
    {msg::kReflectionSoftness.id, &VoMaterial::softness, Units::kAsIs, Stale::kReflection},
    {msg::kGloss.id, &VoMaterial::gloss, Units::kPercent, Stale::kNothing},
    {msg::kReflection.id, &VoMaterial::reflection, Units::kPercent, Stale::kNothing},
    {msg::kRefraction.id, &VoMaterial::refraction, Units::kPercent, Stale::kNothing},
    {msg::kSilk.id, &VoMaterial::silk, Units::kPercent, Stale::kNothing},
    {msg::kSpecularity.id, &VoMaterial::specularity, Units::kInversePercent, Stale::kNothing},
    {msg::kGlassiness.id, &VoMaterial::glassiness, Units::kAsIs, Stale::kReflection},
    {msg::kBump.id, &VoMaterial::bump, Units::kAsIs, Stale::kNothing},
    {msg::kBumpScale.id, &VoMaterial::bumpScale, Units::kAsIs, Stale::kNothing},
    {msg::kBevelRadius.id, &VoMaterial::bevelRadius, Units::kAsIs, Stale::kNothing},
    {msg::kBevelDepth.id, &VoMaterial::bevelDepth, Units::kAsIs, Stale::kNothing},
    {msg::kBevelPolish.id, &VoMaterial::bevelPolish, Units::kAsIs, Stale::kNothing},
    {msg::kEnvironment.id, &VoMaterial::environment, Units::kAsIs, Stale::kEnvironment},
    {msg::kEnvironmentHue.id, &VoMaterial::envHue, Units::kAsIs, Stale::kEnvironment},
    {msg::kEnvironmentSat.id, &VoMaterial::envSat, Units::kAsIs, Stale::kEnvironment},
    {msg::kEnvironmentLum.id, &VoMaterial::envLum, Units::kAsIs, Stale::kEnvironment},
    {msg::kEnvironmentSoftness.id, &VoMaterial::envSoftness, Units::kAsIs, Stale::kEnvironment},
    {msg::kTexture.id, &VoMaterial::texture, Units::kAsIs, Stale::kTexture},
    {msg::kTextureHue.id, &VoMaterial::textureHue, Units::kAsIs, Stale::kTexture},
    {msg::kTextureSat.id, &VoMaterial::textureSat, Units::kAsIs, Stale::kTexture},
    {msg::kTextureLum.id, &VoMaterial::textureLum, Units::kAsIs, Stale::kTexture},
    {msg::kTextureSoftness.id, &VoMaterial::textureSoftness, Units::kAsIs, Stale::kTexture},
    {msg::kTextureScale.id, &VoMaterial::textureScale, Units::kAsIs, Stale::kTexture},
};

inline const FloatControl* FindFloatControl(int32_t id) {
    for (const FloatControl& c : kFloatControls)
        if (c.id == id) return &c;
    return nullptr;
}

// The opacity controls: a percentage in the 16-bit alpha of a colour.
inline constexpr int32_t kMainOpacity = msg::kMainOpacity.id;            // alpha = v x 0.01 x 65535
inline constexpr int32_t kMainTransparency = msg::kMainTransparency.id;  // alpha = (1 - v x 0.01) x 65535
inline constexpr int32_t kDirtAmount = msg::kDirtAmount.id;              // alpha = v x 0.01 x 65535
// The colour controls: red, green and blue of a colour.
inline constexpr int32_t kMainColorControl = msg::kMainColour.id;
inline constexpr int32_t kDirtColorControl = msg::kDirtColour.id;

// The panel's percent, a single-precision constant, widened.
inline constexpr double kHundredth = static_cast<double>(kPercent);

}  // namespace vo_material
