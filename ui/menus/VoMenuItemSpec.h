// The specification of one item of a pop-up chooser: the pair it sends, its text (from the string table
// by "NameID" as it is read) and its second string; and the two actions that append an item to a
// chooser or clear its items at run time, with the append payload.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoMenuItemSpec : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoMenuItemSpec")
    VoMenuItemSpec() = default;
    VoMenuItemSpec(VoID type, int32_t id, const VoString& text) : text_(text) {
        type_ = type;
        id_ = id;
    }
    // The members; a "NameID" then gives the text.
    void ReadFrom(VoStream& stream) override;
    virtual VoMenuItemSpec* Clone() const;

    VoID GetActionType() const { return type_.Get(); }
    int32_t GetActionID() const { return id_.Get(); }
    const VoString& GetText() const { return text_; }
    void SetText(const VoString& text) { text_ = text; }
    VoID GetNameID() const { return nameId_.Get(); }
    const VoString& GetAuxString() const { return auxString_.Get(); }

private:
    VoIDMember type_{this, "ActionType", 0};
    VoInt32Member id_{this, "ActionID", 0};
    VoString text_;
    VoIDMember nameId_{this, "NameID", 0};
    VoMemberTemplate<VoString> auxString_{this, "AuxString", VoString()};
};

// One item to append: its text and pair.
class VoPushBackMenuData : public VoActionData {
public:
    VoPushBackMenuData(const VoString& text, VoID type, int32_t id) : text_(text), type_(type), id_(id) {}
    virtual const VoString& GetText() const { return text_; }
    virtual VoID GetActionType() const { return type_; }
    virtual int32_t GetActionID() const { return id_; }

private:
    VoString text_;
    VoID type_;
    int32_t id_;
};

// Appends the payload's item to the chooser that holds the action (refreshed).
class VoPushBackMenuAction : public VoTypedAction<VoPushBackMenuData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoPushBackMenuAction")
    void Take(void* sender, VoPushBackMenuData& payload) override;
    VoActionStreamable* Clone() const override { return new VoPushBackMenuAction(*this); }
};

// Clears the items of the chooser that holds the action, the last one kept as the free template.
class VoClearMenuAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoClearMenuAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoClearMenuAction(*this); }
};
