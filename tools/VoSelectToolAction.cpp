/*
 * Turns a received action into one call on the target tool, ignoring the arguments of Execute. A
 * target that is null or no VoTool makes the action do nothing.
 */
#include "tools/VoSelectToolAction.h"

#include "core/registry/ClassRegistry.h"
#include "tools/VoTool.h"

VO_REGISTER_CLASS(VoSelectToolAction)
VO_REGISTER_CLASS(VoUnSelectToolAction)
VO_REGISTER_CLASS(VoSelectToolNoRedrawAction)
VO_REGISTER_CLASS(VoToolResetCreateAction)

VoTool* VoToolActionBase::TargetTool() const {
    return dynamic_cast<VoTool*>(GetTarget());
}

void VoSelectToolAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoTool* tool = TargetTool()) tool->SetActive(true);
}

void VoUnSelectToolAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoTool* tool = TargetTool()) tool->SetActive(false);
}

void VoSelectToolNoRedrawAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoTool* tool = TargetTool();
    if (!tool) return;
    // Suspended only after the null test, so no early return leaves drawing suspended.
    VoView::SuspendDrawing();
    tool->SetActive(true);
    VoView::ClearDrawingSuspension();
}

void VoToolResetCreateAction::Execute(void*, VoID, int32_t, VoActionData*) {
    // Only the flag is set: HideToolBar would send the close pair again, the very pair this action
    // listens on.
    if (VoTool* tool = TargetTool()) tool->SetToolBarShown(false);
}
