/*
 * Looks up the brush tool afresh on each key press, so a bracket key acts on the tool current at
 * that moment unless one was set; other key names change nothing.
 */
#include "tools/brush/VoChangeBrushSizeKeyBehavior.h"

#include "core/registry/ClassRegistry.h"
#include "tools/VoToolCanvas.h"
#include "tools/brush/VoToolWithBrush.h"

VO_REGISTER_CLASS(VoChangeBrushSizeKeyBehavior)

VoToolWithBrush* VoChangeBrushSizeKeyBehavior::FindTool() const {
    if (tool_) return tool_;
    return dynamic_cast<VoToolWithBrush*>(vo_canvas::CurrentTool(vo_canvas::ActiveView()));
}

bool VoChangeBrushSizeKeyBehavior::OnKeyDown(uint16_t, const VoString& name) {
    VoToolWithBrush* tool = FindTool();
    if (!tool) return false;
    if (name == "[")
        tool->ShrinkBrush(1);
    else if (name == "]")
        tool->GrowBrush(1);
    return false;
}
