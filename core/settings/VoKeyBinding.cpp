/*
 * Turns key presses into actions and stores the bindings with the preferences. ReadFrom builds the
 * items and registers their attached actions with the action handler, under this object as sender.
 * On a key event, Send picks the items by key name, modifiers and direction, and sends each
 * enabled item's own action through the same handler. Attached actions can switch their item on or
 * off, so one binding's action may enable or disable another. Registration uses this object's
 * address, so the destructor has to undo it.
 */
#include "core/settings/VoKeyBinding.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "os/Input.h"
#include "os/PathMapping.h"

VO_REGISTER_CLASS(VoKeyBinding)
VO_REGISTER_CLASS(VoStreamAction)
VO_REGISTER_CLASS(VoDisableKeyBindingAction)
VO_REGISTER_CLASS(VoEnableKeyBindingAction)

namespace {

bool KeyDownNow(int vk) {
    return (os::GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

void VoStreamAction::WriteTo(VoStream& stream) {
    VoAction::WriteTo(stream);
    // Streams of version 1.0 and later do not carry these two fields here. ReadFrom makes the same
    // test and reads them in the same order; both must change together.
    if (stream.GetVersion() < 1.0f) {
        stream.WriteID(type_, "ActionType", true);
        stream.WriteInt32(id_, "ActionID", true);
    }
}

void VoStreamAction::ReadFrom(VoStream& stream) {
    VoAction::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        type_ = stream.ReadID();
        id_ = stream.ReadInt32();
    }
}

void VoEnableKeyBindingAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (GetTarget()) GetTarget()->Enable();
}

void VoDisableKeyBindingAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (GetTarget()) GetTarget()->Disable();
}

// The modifiers must match exactly, not just be included: a binding with "Ctrl" alone does not
// fire while Ctrl and Shift are both down. "Cmd" counts as Ctrl, and the order of the two
// modifiers does not matter. The settings object is asked first, since its key queries are
// virtual; the keyboard is read directly only when there is none.
bool VoKeyBindingItem::ModifiersMatch() const {
    auto either = [this](const char* name) { return modifier1_ == name || modifier2_ == name; };
    const bool control = either("Ctrl") || either("Cmd");
    const bool shift = either("Shift");
    const bool alt = either("Alt");
    const VoGlobals* g = VoGlobals::Get();
    const bool controlDown = g ? g->IsControlDown() : KeyDownNow(os::VK_CONTROL);
    const bool shiftDown = g ? g->IsShiftDown() : KeyDownNow(os::VK_SHIFT);
    const bool altDown = g ? g->IsAltDown() : KeyDownNow(os::VK_MENU);
    return controlDown == control && shiftDown == shift && altDown == alt;
}

VoKeyBinding::~VoKeyBinding() {
    // Uses the same non-zero test as ReadFrom, so only actions that were registered there are
    // withdrawn. The handler would otherwise keep entries for a sender that no longer exists.
    for (const VoSmartPtr<VoKeyBindingItem>& item : items_)
        for (const VoSmartPtr<VoStreamAction>& action : item->Actions())
            if (action->GetActionType() != 0 && action->GetActionID() != 0)
                VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*action));
}

VoKeyBindingItem* VoKeyBinding::GetItem(uint32_t index) const {
    return index < items_.size() ? items_[index].Get() : nullptr;
}

bool VoKeyBinding::Send(const char* keyName, bool down) {
    bool handled = false;
    const VoString name = keyName ? keyName : "";
    // A snapshot: a receiver may change the bindings.
    const std::vector<VoSmartPtr<VoKeyBindingItem>> items = items_;
    for (const VoSmartPtr<VoKeyBindingItem>& item : items) {
        if (!os::NamesEqualIgnoringCase(item->Key(), name) || !item->ModifiersMatch()) continue;
        if (!(down ? item->OnDown() : item->OnUp())) continue;
        VoBoolActionData payload(down, true);
        // A disabled item sends nothing but still counts as handled, so its key is reported as
        // taken. The loop goes on after a match, so several items on one key can all send.
        if (item->IsEnabled())
            VoActionHandler::Get().SendActionFrom(this, VoFilePair(item->ActionType(), item->ActionID()),
                                                  &payload);
        handled = true;
    }
    return handled;
}

bool VoKeyBinding::KeyDown(uint16_t, const char* keyName) {
    return Send(keyName, true);
}
bool VoKeyBinding::KeyUp(uint16_t, const char* keyName) {
    return Send(keyName, false);
}

// The fields have no count or version of their own, so their order must stay in step with
// ReadFrom. The down flag is not written; ReadFrom sets it to true for each item.
void VoKeyBinding::WriteTo(VoStream& stream) {
    VoPreferenceObj::WriteTo(stream);
    stream.WriteUInt32(GetItemCount(), "KeyBindings", true);
    stream.NewLine();
    stream.Indent(1);
    for (const VoSmartPtr<VoKeyBindingItem>& item : items_) {
        stream.WriteString(item->Key(), "Key", true);
        stream.WriteID(item->ActionType(), "Action", true);
        stream.WriteInt32(item->ActionID(), "ID", true);
        stream.WriteString(item->Modifier1(), "Key2", true);
        stream.WriteString(item->Modifier2(), "Key3", true);
        stream.WriteBool(item->OnUp(), "DoUp", true);
        stream.WriteBool(item->IsEnabled(), "Enabled", true);
        stream.NewLine();
        stream.Indent(1);
        stream.WriteInt32(static_cast<int32_t>(item->Actions().size()), "Action", true);
        stream.Indent(1);
        for (const VoSmartPtr<VoStreamAction>& action : item->Actions()) {
            stream.NewLine();
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*action));
            stream.WriteString(action->ClassName(), nullptr, true);
            action->WriteTo(stream);
        }
        stream.NewLine();
        // Takes back both indents made for this item, the one before the action count and the one
        // after it.
        stream.Indent(-2);
    }
    stream.Indent(-1);
}

void VoKeyBinding::ReadFrom(VoStream& stream) {
    VoPreferenceObj::ReadFrom(stream);
    const uint32_t count = stream.ReadUInt32();
    // The end-of-stream test keeps a damaged, overlarge count from running on past the data. Items
    // are added to those already present.
    for (uint32_t i = 0; i < count && !stream.AtEnd(); ++i) {
        const VoString key = stream.ReadString();
        const VoID type = stream.ReadID();
        const int32_t id = stream.ReadInt32();
        const VoString modifier1 = stream.ReadString();
        const VoString modifier2 = stream.ReadString();
        const bool onUp = stream.ReadBool();
        const bool enabled = stream.ReadBool();
        VoSmartPtr<VoKeyBindingItem> item(
            new VoKeyBindingItem(key, type, id, modifier1, modifier2, true, onUp, enabled));
        const int32_t actions = stream.ReadInt32();
        for (int32_t a = 0; a < actions && !stream.AtEnd(); ++a) {
            VoSmartPtr<VoStreamAction> action(dynamic_cast<VoStreamAction*>(
                stream.GetParser()->ReadObjectChecked([](const VoStreamable& o) {
                    return dynamic_cast<const VoStreamAction*>(&o) != nullptr;
                })));
            // An object that is not a VoStreamAction is dropped, and reading goes on with the next
            // one.
            if (!action) continue;
            // An action without both a type and an id cannot be addressed, so it is not
            // registered, but it is still kept with the item and written out again.
            if (action->GetActionType() != 0 && action->GetActionID() != 0)
                VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(action), this, VoFilePair(*action));
            // The target is the item that holds the action, which is what Enable and Disable act
            // on.
            action->SetTarget(item.Get());
            item->Actions().push_back(action);
        }
        items_.push_back(item);
    }
}

bool VoKeyBinding::ShortcutFor(VoID type, int32_t id, VoString& text) const {
    bool found = false;
    for (uint32_t i = 0; i < GetItemCount(); ++i) {
        const VoKeyBindingItem* item = GetItem(i);
        if (!item || item->ActionType() != type || item->ActionID() != id) continue;
        // Cleared for each match, so the last matching item decides the text; without a match the
        // caller's text is untouched. Modifiers "Ctrl" and "Shift" with key "S" give
        // "Ctrl+Shift+S".
        text.clear();
        if (!item->Modifier1().empty()) text += item->Modifier1() + "+";
        if (!item->Modifier2().empty()) text += item->Modifier2() + "+";
        text += item->Key();
        found = true;
    }
    return found;
}
