// The material panel's controls: five action types and the fixed table of the 209 (type, id) pairs that a
// host links to itself, expanded from the runs scripts/make_material_panel.py writes (MaterialPanelRuns.h).
// No id occurs under two types, so the material dispatches on the id alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/VoTypes.h"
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

// The choice group of the map whose picture a browser pick or a load sets, or null for any other id. The
// material does not refresh it; a host does, so that the group shows the kind the picture gave the map.
inline const VoMessage* MapGroupPickedBy(int32_t id) {
    namespace m = material_msg;
    static constexpr struct {
        int32_t file, load;
        VoMessage group;
    } kPicks[] = {{m::kReflectionFile.id, m::kReflectionLoad.id, m::kReflectionGroup},
                  {m::kBumpFile.id, m::kBumpLoad.id, m::kBumpGroup},
                  {m::kEnvironmentFile.id, m::kEnvironmentLoad.id, m::kEnvironmentGroup},
                  {m::kTextureFile.id, m::kTextureLoad.id, m::kTextureGroup}};
    for (const auto& p : kPicks)
        if (id == p.file || id == p.load) return &p.group;
    return nullptr;
}

struct VoMaterialPanelPair {
    VoID type;
    int32_t id;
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

// Every pair of the panel, in the order the link operations walk them.
inline constexpr std::array<VoMaterialPanelPair, kMaterialPanelPairCount> kMaterialPanelPairs =
    vo_material_panel::ExpandRuns();
