// The material panel's controls: five action types and the fixed table of the 209 (type, id) pairs that a
// host links to itself, expanded from the runs scripts/make_material_panel.py writes (MaterialPanelRuns.h).
// No id occurs under two types, so the material dispatches on the id alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/VoTypes.h"
#include "core/actions/VoFilePair.h"
#include "render/material/MaterialPanelRuns.h"

inline constexpr VoID kReflectionMapActions = material_msg::kReflectionMap;
inline constexpr VoID kBumpMapActions = material_msg::kBumpMap;
inline constexpr VoID kBevelActions = material_msg::kBevel;
inline constexpr VoID kEnvironmentMapActions = material_msg::kEnvironmentMap;
inline constexpr VoID kTextureMapActions = material_msg::kTextureMap;

// True for the five types a host hands on to its material.
constexpr bool IsMaterialPanelType(VoID type) {
    return type == kReflectionMapActions || type == kBumpMapActions || type == kBevelActions ||
           type == kEnvironmentMapActions || type == kTextureMapActions;
}

struct VoMaterialPanelPair {
    VoID type;
    int32_t id;

    // The pair the panel's interface file gives the control.
    constexpr VoFilePair Pair() const { return VoFilePair(type, id); }
};

inline constexpr size_t kMaterialPanelPairCount = vo_material_panel::kPairCount;

namespace vo_material_panel {

constexpr size_t CountPairs() {
    size_t n = 0;
    for (const Run& run : kRuns)
        n += static_cast<size_t>(run.last - run.first + 1);
    return n;
}

constexpr std::array<VoMaterialPanelPair, kMaterialPanelPairCount> ExpandRuns() {
    std::array<VoMaterialPanelPair, kMaterialPanelPairCount> pairs{};
    size_t at = 0;
    for (const Run& run : kRuns)
        for (int32_t id = run.first; id <= run.last; ++id)
            pairs[at++] = {run.type, id};
    return pairs;
}

static_assert(CountPairs() == kMaterialPanelPairCount);

}  // namespace vo_material_panel

class VoActionData;
class VoMaterial;

// What a host hands its material from the panel, with two things the material leaves to the panel's
// controls: a choice box that its group turns off sends false, which is no press (the material reads no
// button's payload, so each box turned off would choose its map and record a step); and after a map's
// kind changes through a choice, a browser pick or a load, that map's group is refreshed, so it shows the
// kind and the map's name. True when the material handled the action.
bool ReceiveMaterialPanelAction(VoMaterial& material, VoID type, int32_t id, VoActionData* data);

// Every pair of the panel, in the order the link operations walk them.
inline constexpr std::array<VoMaterialPanelPair, kMaterialPanelPairCount> kMaterialPanelPairs =
    vo_material_panel::ExpandRuns();
