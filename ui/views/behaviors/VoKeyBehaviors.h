// Key behaviours: a default action on "Num Enter", and keys that activate an on-canvas tool for good or
// while they are held. Key names are compared exactly.
#pragma once

#include "core/streaming/VoStreamingMember.h"
#include "ui/views/VoBehavior.h"

// While its view holds the focus, "Num Enter" sends ("BehaviorActionType", "BehaviorActionID") with a
// false boolean. Joins the key handlers of the view's window while attached.
class VoDefaultKey : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoDefaultKey)

    void OnAttached() override;
    void OnDetached() override;
    bool OnKeyDown(uint16_t code, const VoString& name) override;

    void SetBehaviorAction(VoID type, VoID id) {
        type_ = type;
        id_ = id;
    }
    VoID GetBehaviorActionType() const { return type_.Get(); }
    VoID GetBehaviorActionID() const { return id_.Get(); }

private:
    VoIDMember type_{this, "BehaviorActionType", 0};
    VoIDMember id_{this, "BehaviorActionID", 0};
};

// The tool id and key name, streamed after the member block without names.
class VoKeyToolBehavior : public VoBehavior {
public:
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // The view joins its window's key handlers while attached.
    void OnAttached() override;
    void OnDetached() override;

    void SetTool(VoID toolId, const VoString& keyName) {
        toolId_ = toolId;
        keyName_ = keyName;
    }
    VoID GetToolID() const { return toolId_; }
    const VoString& GetKeyName() const { return keyName_; }

protected:
    bool IsKey(const VoString& name) const { return name == keyName_; }

private:
    VoID toolId_ = 0;
    VoString keyName_;
};

// While its key is held the active document view uses the tool; the release brings the earlier tool
// back. Without a document view the key is not taken.
class VoKeyTempActivateTool : public VoKeyToolBehavior {
public:
    VO_BEHAVIOR_CLASS(VoKeyTempActivateTool)

    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;
    bool OnKeyUpQuery(uint16_t code, const VoString& name) override;

protected:
    // The modifier the variant asks for, tested at the press and again at the release.
    virtual bool ModifierHeld() const { return true; }
    // Whether a press of the key is the variant's: the plain key leaves a chord with Ctrl or Alt
    // (Ctrl+Space, say) to the variant or binding that names it.
    virtual bool TakesPress() const;
};

class VoKeyTempActivateToolCtrl : public VoKeyTempActivateTool {
public:
    VO_BEHAVIOR_CLASS(VoKeyTempActivateToolCtrl)

protected:
    bool ModifierHeld() const override;
    bool TakesPress() const override { return ModifierHeld(); }
};

class VoKeyTempActivateToolAlt : public VoKeyTempActivateTool {
public:
    VO_BEHAVIOR_CLASS(VoKeyTempActivateToolAlt)

protected:
    bool ModifierHeld() const override;
    bool TakesPress() const override { return ModifierHeld(); }
};

// Its key sends the tool's activation action (tool id, 1) with a true boolean. Releases are not taken,
// nor a press with Ctrl or Alt down: "Z" must leave Ctrl+Z to the key bindings.
class VoKeyActivateTool : public VoKeyToolBehavior {
public:
    VO_BEHAVIOR_CLASS(VoKeyActivateTool)

    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;
};
