// The messages the shading of the lit effects (render/shading/VoShading) receives from its panel and the
// light sphere (ui/controls/sphere), and what it asks the panel back; the types of the material panel.
#pragma once

#include "core/actions/VoMessage.h"

namespace shading_msg {
inline constexpr VoID kType = FourCC("SHAD");
// Whether the sphere's lights follow the panel (linked); bool payload, answered on request.
inline constexpr VoMessage kLinked{kType, 7722};
// Re-read the shadow-direction control after the light direction moved it; refresh only.
inline constexpr VoMessage kShadowDirection{kType, 7730};
// A light of the shared list is being dragged, added or deleted: render again; no payload.
inline constexpr VoMessage kLightMoving{kType, 7748};
// The sphere's light list after an edit; light-list payload.
inline constexpr VoMessage kLightList{kType, 7750};
}  // namespace shading_msg

// The material panel's controls (render/material/VoMaterialPanel): one type per group of controls; the
// panel's table gives the ids, and no id occurs under two types.
namespace material_msg {
inline constexpr VoID kReflectionMap = FourCC("RMAP");
inline constexpr VoID kBumpMap = FourCC("BMAP");
inline constexpr VoID kBevel = FourCC("BEVL");
inline constexpr VoID kEnvironmentMap = FourCC("EMAP");
inline constexpr VoID kTextureMap = FourCC("TMAP");
// Each map group's pairs the map browser is opened on: the no-map button (the browser's "none"), the load
// button that asks for a file (no payload), the file choice (a file picked in the chooser; spec payload),
// the label naming the current map (string payload) and the chooser's folder (string payload).
inline constexpr VoMessage kReflectionNone{kReflectionMap, 82000};
inline constexpr VoMessage kReflectionLoad{kReflectionMap, 91919};
inline constexpr VoMessage kReflectionFile{kReflectionMap, 8204};
inline constexpr VoMessage kReflectionLabel{kReflectionMap, 83011};
inline constexpr VoMessage kReflectionFolder{kReflectionMap, 91913};
inline constexpr VoMessage kBumpNone{kBumpMap, 8401};
inline constexpr VoMessage kBumpLoad{kBumpMap, 84444};
inline constexpr VoMessage kBumpFile{kBumpMap, 8404};
inline constexpr VoMessage kBumpLabel{kBumpMap, 85166};
inline constexpr VoMessage kBumpFolder{kBumpMap, 84443};
inline constexpr VoMessage kEnvironmentNone{kEnvironmentMap, 8730};
inline constexpr VoMessage kEnvironmentLoad{kEnvironmentMap, 87777};
inline constexpr VoMessage kEnvironmentFile{kEnvironmentMap, 8731};
inline constexpr VoMessage kEnvironmentLabel{kEnvironmentMap, 87461};
inline constexpr VoMessage kEnvironmentFolder{kEnvironmentMap, 87773};
inline constexpr VoMessage kTextureNone{kTextureMap, 8840};
inline constexpr VoMessage kTextureLoad{kTextureMap, 88888};
inline constexpr VoMessage kTextureFile{kTextureMap, 8841};
inline constexpr VoMessage kTextureLabel{kTextureMap, 88561};
inline constexpr VoMessage kTextureFolder{kTextureMap, 88883};
}  // namespace material_msg
