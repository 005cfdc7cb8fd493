// What the special layers do alike with their panel and tool links: one pass action per (type, id)
// registered under the layer, removed and refreshed by pair; and the close of every handled edit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/VoTypes.h"

class VoActionData;
class VoEffectLayer;

// A run of ids of one action type.
struct VoLinkRun {
    VoID type;
    int32_t first;
    int32_t last;
};

void RegisterPassLinks(VoEffectLayer& layer, std::span<const VoLinkRun> runs);
void RemovePassLinks(VoEffectLayer& layer, std::span<const VoLinkRun> runs);
void RefreshPassLinks(std::span<const VoLinkRun> runs);

// After a handled edit, when the payload is absent or asks for an update: the layer is marked dirty over
// its bounds, then ('DOCV', 102) asks for a render and ('EDIT', 30) records an undo step, both from
// the layer without payload. With dirtyAbove the active document's layers above it are marked too.
void CloseHandledEdit(VoEffectLayer& layer, VoActionData* data, bool dirtyAbove = false);
