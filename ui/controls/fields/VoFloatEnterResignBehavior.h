// Attached to a decimal field: releasing the key named "Num Enter" sends the field's value on the
// behaviour's pair. It takes every key press and release offered to it.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoBehavior.h"

class VoFloatEnterResignBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoFloatEnterResignBehavior)
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    // Sends VoFloatEditText::GetFloatValue, the value the field itself sends, not its integer reading.
    bool OnKeyUp(uint16_t code, const VoString& name) override;
    bool OnLoseFocus() override { return false; }

    VoID GetBehaviorActionType() const { return type_.Get(); }
    int32_t GetBehaviorActionID() const { return id_.Get(); }

private:
    VoIDMember type_{this, "BehaviorActionType", 0};
    VoInt32Member id_{this, "BehaviorActionID", 0};
};
