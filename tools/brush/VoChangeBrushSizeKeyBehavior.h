// A key behaviour for views other than the document view: "[" shrinks and "]" grows the brush of the
// brush tool by one pixel, and the key still goes on to the view. The tool is the one it was given, or
// else the active document view's current tool when that is a brush tool; with neither it does nothing.
#pragma once

#include "ui/views/VoBehavior.h"

class VoToolWithBrush;

class VoChangeBrushSizeKeyBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoChangeBrushSizeKeyBehavior)

    // Never takes the key.
    bool OnKeyDown(uint16_t code, const VoString& name) override;

    // Not counted: the tool outlives the behaviour's use of it (null: follow the active view).
    void SetTool(VoToolWithBrush* tool) { tool_ = tool; }
    VoToolWithBrush* GetTool() const { return tool_; }
    // The tool it drives now.
    VoToolWithBrush* FindTool() const;

private:
    VoToolWithBrush* tool_ = nullptr;
};
