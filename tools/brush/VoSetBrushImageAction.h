// The action of a brush tool's "Actions" list that gives the tool's brush a new tip image: an image
// payload replaces the brush's shape image, and the brush rebuilds its tip.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoToolWithBrush;

class VoSetBrushImageAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetBrushImageAction")

    // Nothing when the target tool sent it; an image payload becomes the brush's shape image. The tip
    // is rebuilt in every case (only after a change).
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // The target brush's tip image.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    // The target is kept as the brush tool when it is one.
    void SetTarget(VoActionTarget* target) override;
    VoActionStreamable* Clone() const override { return new VoSetBrushImageAction(*this); }

    VoToolWithBrush* GetTool() const { return tool_; }

private:
    VoToolWithBrush* tool_ = nullptr;  // the target, not counted
};
