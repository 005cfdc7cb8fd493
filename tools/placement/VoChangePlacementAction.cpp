/*
 * Sets a flag on the targeted placement tool, ignoring sender, ids and data; it redraws nothing
 * itself.
 */
#include "tools/placement/VoChangePlacementAction.h"

#include "core/registry/ClassRegistry.h"
#include "tools/placement/VoPlacementTool.h"

VO_REGISTER_CLASS(VoChangePlacementAction)

void VoChangePlacementAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (auto* tool = dynamic_cast<VoPlacementTool*>(GetTarget())) tool->SetOutlineChanged();
}
