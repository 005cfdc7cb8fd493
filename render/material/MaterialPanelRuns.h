// Written by scripts/make_material_panel.py from its table, not by hand [b42e8cbc]
// The material panel's pairs, run by run, in the order a host links them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/messages/MaterialMessages.h"

namespace vo_material_panel {

// A run of rising ids under one type.
struct Run {
    // Not a unique key: kReflectionMap heads seven runs at the start of kRuns and one more near
    // its end, and the bump, environment and texture types come back there too. A search by type
    // has to go through the whole table and not stop at the first run that matches.
    VoID type;
    // Both ends belong to the run, so it stands for last - first + 1 pairs of this type and an id.
    // A lone id is written with first equal to last, as in the kReflectionLoad row, and gives 1
    // pair. A loop over the run therefore needs id <= last.
    int32_t first;
    // Must not lie below first. An id missing between two runs of one type belongs to neither, so
    // neighbouring runs cannot be merged into one without linking the ids in the gap.
    int32_t last;
};

// Counts pairs, not rows: the 35 rows of kRuns open out to this many type and id pairs, each row
// adding last - first + 1. Nothing here ties the two together at compile time, so a run that is
// added, widened or cut needs this number changed with it. Widening a run by two ids, for example,
// takes 209 to 211. For the number of rows, take the size of kRuns instead.
inline constexpr size_t kPairCount = 209;

// clang-format off
inline constexpr Run kRuns[] = {
    {material_msg::kReflectionMap, material_msg::kGloss.id, material_msg::kGlassiness.id},
    {material_msg::kReflectionMap, material_msg::kReflectionLoad.id, material_msg::kReflectionLoad.id},
    {material_msg::kReflectionMap, material_msg::kReflectionFolder.id, material_msg::kReflectionFolder.id},
    {material_msg::kReflectionMap, material_msg::kReflectionNone.id, material_msg::kReflectionNone.id},
    {material_msg::kReflectionMap, material_msg::kReflectionGroup.id, material_msg::kReflectionPresetLast.id},
    {material_msg::kReflectionMap, material_msg::kReflectionTransform.id, material_msg::kReflectionTransformV.id},
    {material_msg::kReflectionMap, material_msg::kReflectionHue.id, material_msg::kReflectionSoftness.id},
    {material_msg::kBumpMap, material_msg::kBump.id, material_msg::kBumpScale.id},
    {material_msg::kBumpMap, material_msg::kBumpLoad.id, material_msg::kBumpLoad.id},
    {material_msg::kBumpMap, material_msg::kBumpFolder.id, material_msg::kBumpFolder.id},
    {material_msg::kBumpMap, material_msg::kBumpGroup.id, material_msg::kBumpCloth.id},
    {material_msg::kBumpMap, material_msg::kBumpPresetFirst.id, material_msg::kBumpPresetLast.id},
    {material_msg::kBumpMap, material_msg::kBumpTransform.id, material_msg::kBumpTransformV.id},
    {material_msg::kBevel, material_msg::kBevelRadius.id, material_msg::kBevelPolish.id},
    {material_msg::kBevel, material_msg::kBevelGroup.id, material_msg::kBevelN.id},
    {material_msg::kBevel, material_msg::kBevelH.id, material_msg::kBevelH.id},
    {material_msg::kBevel, material_msg::kBevelW.id, material_msg::kBevelW.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentGroup.id, material_msg::kEnvironmentGroup.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentLoad.id, material_msg::kEnvironmentLoad.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentFolder.id, material_msg::kEnvironmentFolder.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentNone.id, material_msg::kEnvironmentFileName.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentPresetFirst.id, material_msg::kEnvironmentPresetLast.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironment.id, material_msg::kEnvironmentSoftness.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentTransform.id, material_msg::kEnvironmentTransformV.id},
    {material_msg::kTextureMap, material_msg::kTextureGroup.id, material_msg::kTextureGroup.id},
    {material_msg::kTextureMap, material_msg::kTextureLoad.id, material_msg::kTextureLoad.id},
    {material_msg::kTextureMap, material_msg::kTextureFolder.id, material_msg::kTextureFolder.id},
    {material_msg::kTextureMap, material_msg::kTextureNone.id, material_msg::kTextureSpare.id},
    {material_msg::kTextureMap, material_msg::kTexturePresetFirst.id, material_msg::kTexturePresetLast.id},
    {material_msg::kTextureMap, material_msg::kTexture.id, material_msg::kTextureScale.id},
    {material_msg::kTextureMap, material_msg::kTextureTransform.id, material_msg::kTextureTransformV.id},
    {material_msg::kReflectionMap, material_msg::kReflectionLoadTwin.id, material_msg::kReflectionLoadTwin.id},
    {material_msg::kEnvironmentMap, material_msg::kEnvironmentLoadTwin.id, material_msg::kEnvironmentLoadTwin.id},
    {material_msg::kTextureMap, material_msg::kTextureLoadTwin.id, material_msg::kTextureLoadTwin.id},
    {material_msg::kBumpMap, material_msg::kBumpLoadTwin.id, material_msg::kBumpLoadTwin.id},
};
// clang-format on

}  // namespace vo_material_panel
