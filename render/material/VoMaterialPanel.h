// The material panel's controls: five action types and a fixed table of the 209 (type, id) pairs that a
// host links to itself. No id occurs under two types, so the material dispatches on the id alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/VoTypes.h"
#include "render/messages/RenderMessages.h"

inline constexpr VoID kReflectionMapActions = material_msg::kReflectionMap;
inline constexpr VoID kBumpMapActions = material_msg::kBumpMap;
inline constexpr VoID kBevelActions = material_msg::kBevel;
inline constexpr VoID kEnvironmentMapActions = material_msg::kEnvironmentMap;
inline constexpr VoID kTextureMapActions = material_msg::kTextureMap;

struct VoMaterialPanelPair {
    VoID type;
    int32_t id;
};

inline constexpr size_t kMaterialPanelPairCount = 209;

namespace vo_material_panel {

// A run of rising ids under one type.
struct Run {
    VoID type;
    int32_t first;
    int32_t last;
};

// The panel's pairs, run by run, in the order they are linked.
inline constexpr Run kRuns[] = {
    {kReflectionMapActions, 8331, 8341},
    {kReflectionMapActions, 91919, 91919},
    {kReflectionMapActions, 91913, 91913},
    {kReflectionMapActions, 82000, 82000},
    {kReflectionMapActions, 8200, 8225},
    {kReflectionMapActions, 8310, 8316},
    {kReflectionMapActions, 8321, 8324},
    {kBumpMapActions, 8501, 8502},
    {kBumpMapActions, 84444, 84444},
    {kBumpMapActions, 84443, 84443},
    {kBumpMapActions, 8400, 8405},
    {kBumpMapActions, 8408, 8437},
    {kBumpMapActions, 8510, 8516},
    {kBevelActions, 8601, 8603},
    {kBevelActions, 8610, 8620},
    {kBevelActions, 8622, 8622},
    {kBevelActions, 8621, 8621},
    {kEnvironmentMapActions, 8700, 8700},
    {kEnvironmentMapActions, 87777, 87777},
    {kEnvironmentMapActions, 87773, 87773},
    {kEnvironmentMapActions, 8730, 8732},
    {kEnvironmentMapActions, 8701, 8722},
    {kEnvironmentMapActions, 8733, 8737},
    {kEnvironmentMapActions, 8740, 8746},
    {kTextureMapActions, 8800, 8800},
    {kTextureMapActions, 88888, 88888},
    {kTextureMapActions, 88883, 88883},
    {kTextureMapActions, 8840, 8842},
    {kTextureMapActions, 8801, 8832},
    {kTextureMapActions, 8843, 8848},
    {kTextureMapActions, 8850, 8856},
    {kReflectionMapActions, 9191, 9191},
    {kEnvironmentMapActions, 8777, 8777},
    {kTextureMapActions, 8888, 8888},
    {kBumpMapActions, 8444, 8444},
};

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
