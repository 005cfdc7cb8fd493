// Keyboard shortcuts as data: the 'KEYB' preference lists bindings of a key and up to two modifiers to
// an action pair, sent with true on key down and (optionally) false on key up.
#pragma once

#include <vector>

#include "core/actions/VoAction.h"
#include "core/settings/VoPreferenceObj.h"

class VoKeyBindingItem;

// An action registered on behalf of a key-binding item; its pair streams only below version 1.0.
class VoStreamAction : public VoAction {
public:
    VO_CLASS_NAME("VoStreamAction")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    virtual VoStreamAction* Clone() const { return new VoStreamAction(*this); }
    virtual void SetTarget(VoKeyBindingItem* item) { target_ = item; }
    virtual VoKeyBindingItem* GetTarget() const { return target_; }
    virtual VoID GetActionType() const { return type_; }
    virtual int32_t GetActionID() const { return id_; }
    void SetPair(VoID type, int32_t id) {
        type_ = type;
        id_ = id;
    }

private:
    VoID type_ = 0;
    int32_t id_ = 0;
    VoKeyBindingItem* target_ = nullptr;
};

class VoEnableKeyBindingAction : public VoStreamAction {
public:
    VO_CLASS_NAME("VoEnableKeyBindingAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoStreamAction* Clone() const override { return new VoEnableKeyBindingAction(*this); }
};

class VoDisableKeyBindingAction : public VoStreamAction {
public:
    VO_CLASS_NAME("VoDisableKeyBindingAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoStreamAction* Clone() const override { return new VoDisableKeyBindingAction(*this); }
};

class VoKeyBindingItem : public CP_M_ReferenceCounted {
public:
    VoKeyBindingItem(const VoString& key, VoID type, int32_t id, const VoString& modifier1,
                     const VoString& modifier2, bool onDown, bool onUp, bool enabled)
        : onDown_(onDown),
          onUp_(onUp),
          type_(type),
          id_(id),
          key_(key),
          modifier1_(modifier1),
          modifier2_(modifier2),
          enabled_(enabled) {}

    // Control, Shift and Alt down exactly as the modifiers ask ("Ctrl" or "Cmd", "Shift", "Alt").
    virtual bool ModifiersMatch() const;
    virtual void Enable() { enabled_ = true; }
    virtual void Disable() { enabled_ = false; }
    virtual bool IsEnabled() const { return enabled_; }

    const VoString& Key() const { return key_; }
    VoID ActionType() const { return type_; }
    int32_t ActionID() const { return id_; }
    bool OnDown() const { return onDown_; }
    bool OnUp() const { return onUp_; }
    const VoString& Modifier1() const { return modifier1_; }
    const VoString& Modifier2() const { return modifier2_; }
    std::vector<VoSmartPtr<VoStreamAction>>& Actions() { return actions_; }

private:
    bool onDown_;
    bool onUp_;
    VoID type_;
    int32_t id_;
    VoString key_;
    VoString modifier1_;
    VoString modifier2_;
    bool enabled_;
    std::vector<VoSmartPtr<VoStreamAction>> actions_;
};

class VoKeyBinding : public VoPreferenceObj {
public:
    VO_CLASS_NAME("VoKeyBinding")
    VoKeyBinding() = default;
    VoKeyBinding(const VoKeyBinding& other) : VoPreferenceObj(other), items_(other.items_) {}
    // Removes the item actions it registered: they point at its items.
    ~VoKeyBinding() override;
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoPreferenceObj* Clone() const override { return new VoKeyBinding(*this); }
    // True when an item matched (also a disabled one, which sends nothing).
    virtual bool KeyUp(uint16_t keyCode, const char* keyName);
    virtual bool KeyDown(uint16_t keyCode, const char* keyName);
    virtual VoKeyBindingItem* GetItem(uint32_t index) const;
    virtual uint32_t GetItemCount() const { return static_cast<uint32_t>(items_.size()); }
    // The shortcut text of the last binding of the pair: "Key2+" and "Key3+" when set, then "Key";
    // false, leaving the text, when none is bound.
    bool ShortcutFor(VoID type, int32_t id, VoString& text) const;
    void AddItem(const VoSmartPtr<VoKeyBindingItem>& item) { items_.push_back(item); }

private:
    bool Send(const char* keyName, bool down);

    std::vector<VoSmartPtr<VoKeyBindingItem>> items_;
};
