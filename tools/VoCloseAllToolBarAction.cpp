/*
 * Hides the toolbar of the target when it is a VoTool; other views are ignored.
 */
#include "tools/VoCloseAllToolBarAction.h"

#include "core/registry/ClassRegistry.h"
#include "tools/VoTool.h"

VO_REGISTER_CLASS(VoCloseAllToolBarAction)

void VoCloseAllToolBarAction::Act(VoView& target, VoActionData*, bool) {
    if (auto* tool = dynamic_cast<VoTool*>(&target)) tool->HideToolBar();
}
