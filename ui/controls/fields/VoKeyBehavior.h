// Behaviours that turn events into actions: a named key pressed in the window (consumed, or left for
// the key views after it), and one send at the first idle pass after the view was attached.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoBehavior.h"

// While its view is attached it is one of the window's key views; a press whose name equals "Key"
// (exactly, letter case included) sends a boolean false on its pair and is taken.
class VoKeyBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoKeyBehavior)
    void OnAttached() override;
    void OnDetached() override;
    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;

    const VoString& GetKey() const { return key_.Get(); }
    VoID GetBehaviorActionType() const { return type_.Get(); }
    int32_t GetBehaviorActionID() const { return static_cast<int32_t>(id_.Get()); }

protected:
    // Sends when the name is the key; true when it did.
    bool SendOnKey(const VoString& name);

private:
    VoIDMember type_{this, "BehaviorActionType", 0};
    // A four-character code member holding the 32-bit id.
    VoIDMember id_{this, "BehaviorActionID", 0};
    VoMemberTemplate<VoString> key_{this, "Key", VoString("Num Enter")};
};

// Sends as VoKeyBehavior does but leaves the key to the key views after it.
class VoFalseKeyBehavior : public VoKeyBehavior {
public:
    VO_BEHAVIOR_CLASS(VoFalseKeyBehavior)
    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;
};

// Sends a 32-bit 0 on ("PostType", "PostID"), itself the sender, once the view's first idle pass after
// its attachment comes.
class VoPostBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoPostBehavior)
    bool OnPost() override;

    VoID GetPostType() const { return type_.Get(); }
    int32_t GetPostID() const { return id_.Get(); }

private:
    VoIDMember type_{this, "PostType", 0};
    VoInt32Member id_{this, "PostID", 0};
};
