// Interface-file actions that select or deselect their target tool, and the tool's own watcher of its
// tool-bar panel closing. The triggering payload is ignored.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoTool;

class VoToolActionBase : public VoActionStreamable {
protected:
    // The target when it is a tool, else null.
    VoTool* TargetTool() const;
};

#define VO_TOOL_ACTION_KIND(Class)                                                      \
    class Class : public VoToolActionBase {                                             \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    };

// SetActive(true).
VO_TOOL_ACTION_KIND(VoSelectToolAction)
// SetActive(false).
VO_TOOL_ACTION_KIND(VoUnSelectToolAction)
// SetActive(true) with drawing suspended, then the suspension cleared without a redraw.
VO_TOOL_ACTION_KIND(VoSelectToolNoRedrawAction)
// The tool-bar panel closed itself: SetToolBarShown(false).
VO_TOOL_ACTION_KIND(VoToolResetCreateAction)

#undef VO_TOOL_ACTION_KIND
