// What the material's panel actions and value answers share: the fixed keys of the four maps and the
// value controls with their conversions. Used by VoMaterialActions.cpp and VoMaterialValues.cpp only.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "render/material/VoMaterial.h"
#include "render/material/VoMaterialPanel.h"

namespace vo_material {

struct MapKeys {
    VoID type;
    uint8_t fileValue;       // the choice that stands for the file member's picture
    int32_t label;           // the text control naming the current map
    VoID noneText;           // string id of the label's text for no map
    VoID relativeFolder;     // a picked file's path is shortened against this path preference
    VoID chooserFolder;      // the folder the map's picture chooser opens in
    VoID presetFolder;       // the folder of the numbered preset pictures, 0 for none
    int32_t firstTransform;  // the transform group's 'U' button; 'R', 'S', 'T', 'H', 'V' follow
    int32_t chosenFile;      // a file picked in the map's chooser
    int32_t loadButton;      // asks for a file and loads it
    int32_t folderChoice;    // remembers the chooser's folder
};

inline constexpr MapKeys kMaps[VoMaterial::kMapCount] = {
    {kReflectionMapActions, 'U', material_msg::kReflectionLabel.id, FourCC("B023"), FourCC("RrLc"),
     FourCC("RefL"), 0, 8311, material_msg::kReflectionFile.id, material_msg::kReflectionLoad.id,
     material_msg::kReflectionFolder.id},
    {kBumpMapActions, 'U', material_msg::kBumpLabel.id, FourCC("B020"), FourCC("BrLc"), FourCC("BmpL"), 0,
     8511, material_msg::kBumpFile.id, material_msg::kBumpLoad.id, material_msg::kBumpFolder.id},
    {kEnvironmentMapActions, 'C', material_msg::kEnvironmentLabel.id, FourCC("B022"), FourCC("ErLc"),
     FourCC("EnvL"), FourCC("ELOC"), 8741, material_msg::kEnvironmentFile.id,
     material_msg::kEnvironmentLoad.id, material_msg::kEnvironmentFolder.id},
    {kTextureMapActions, 'C', material_msg::kTextureLabel.id, FourCC("B021"), FourCC("TrLc"), FourCC("TxtL"),
     FourCC("MLOC"), 8851, material_msg::kTextureFile.id, material_msg::kTextureLoad.id,
     material_msg::kTextureFolder.id},
};

// The transform buttons' values, in button order.
inline constexpr char kTransformButtons[] = {'U', 'R', 'S', 'T', 'H', 'V'};
// The bevel buttons 8611..8622, in button order.
inline constexpr int32_t kFirstBevelButton = 8611;
inline constexpr char kBevelButtons[] = {'A', 'R', 'C', 'B', 'M', 'F', 'D', 'T', 'L', 'N', 'W', 'H'};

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
    {8321, &VoMaterial::hue, Units::kAsIs, Stale::kReflection},
    {8322, &VoMaterial::sat, Units::kAsIs, Stale::kReflection},
    {8323, &VoMaterial::lum, Units::kAsIs, Stale::kReflection},
    {8324, &VoMaterial::softness, Units::kAsIs, Stale::kReflection},
    {8331, &VoMaterial::gloss, Units::kPercent, Stale::kNothing},
    {8332, &VoMaterial::reflection, Units::kPercent, Stale::kNothing},
    {8333, &VoMaterial::refraction, Units::kPercent, Stale::kNothing},
    {8334, &VoMaterial::silk, Units::kPercent, Stale::kNothing},
    {8335, &VoMaterial::specularity, Units::kInversePercent, Stale::kNothing},
    {8341, &VoMaterial::glassiness, Units::kAsIs, Stale::kReflection},
    {8501, &VoMaterial::bump, Units::kAsIs, Stale::kNothing},
    {8502, &VoMaterial::bumpScale, Units::kAsIs, Stale::kNothing},
    {8601, &VoMaterial::bevelRadius, Units::kAsIs, Stale::kNothing},
    {8602, &VoMaterial::bevelDepth, Units::kAsIs, Stale::kNothing},
    {8603, &VoMaterial::bevelPolish, Units::kAsIs, Stale::kNothing},
    {8733, &VoMaterial::environment, Units::kAsIs, Stale::kEnvironment},
    {8734, &VoMaterial::envHue, Units::kAsIs, Stale::kEnvironment},
    {8735, &VoMaterial::envSat, Units::kAsIs, Stale::kEnvironment},
    {8736, &VoMaterial::envLum, Units::kAsIs, Stale::kEnvironment},
    {8737, &VoMaterial::envSoftness, Units::kAsIs, Stale::kEnvironment},
    {8843, &VoMaterial::texture, Units::kAsIs, Stale::kTexture},
    {8844, &VoMaterial::textureHue, Units::kAsIs, Stale::kTexture},
    {8845, &VoMaterial::textureSat, Units::kAsIs, Stale::kTexture},
    {8846, &VoMaterial::textureLum, Units::kAsIs, Stale::kTexture},
    {8847, &VoMaterial::textureSoftness, Units::kAsIs, Stale::kTexture},
    {8848, &VoMaterial::textureScale, Units::kAsIs, Stale::kTexture},
};

inline const FloatControl* FindFloatControl(int32_t id) {
    for (const FloatControl& c : kFloatControls)
        if (c.id == id) return &c;
    return nullptr;
}

// The opacity controls: a percentage in the 16-bit alpha of a colour.
inline constexpr int32_t kMainOpacity = 8337;       // alpha = v x 0.01 x 65535
inline constexpr int32_t kMainTransparency = 8338;  // alpha = (1 - v x 0.01) x 65535
inline constexpr int32_t kDirtAmount = 8339;        // alpha = v x 0.01 x 65535
// The colour controls: red, green and blue of a colour.
inline constexpr int32_t kMainColorControl = 8336;
inline constexpr int32_t kDirtColorControl = 8340;

// The panel's 0.01, a single-precision constant.
inline constexpr double kHundredth = static_cast<double>(0.01f);

}  // namespace vo_material
