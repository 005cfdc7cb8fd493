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
}  // namespace material_msg
