// Member actions that send further actions: relays of a pair under another, a fixed string, the
// preference dialog's OK; and the changed-flag action. A relay already executing ignores a nested
// execution of itself, so a relay configured into its own pair ends.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

// Sends the payload on, from itself, under ("SendActionType", "SendActionID"), which follow the named
// members as two named four-character codes.
class VoPushPinAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoPushPinAction)
    VoPushPinAction() : VoViewMemberAction(kNoTests) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void SetSendType(VoID type) { sendType_ = type; }
    void SetSendID(VoID id) { sendId_ = id; }
    void SetSendPair(VoID type, VoID id) {
        sendType_ = type;
        sendId_ = id;
    }
    VoID GetSendType() const { return sendType_; }
    VoID GetSendID() const { return sendId_; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoID sendType_ = 0;
    VoID sendId_ = 0;
    bool busy_ = false;
};

// Sends "String" under ("SendActionType", "SendActionID"), whatever it received.
class VoPushPinSendStringAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoPushPinSendStringAction)
    VoPushPinSendStringAction() : VoViewMemberAction(kNoTests) {}
    const VoString& GetString() const { return string_.Get(); }
    VoID GetSendType() const { return sendType_.Get(); }
    VoID GetSendID() const { return sendId_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoMemberTemplate<VoString> string_{this, "String", VoString()};
    VoIDMember sendType_{this, "SendActionType", 0};
    VoIDMember sendId_{this, "SendActionID", 0};
    bool busy_ = false;
};

// Refreshes the application window, then sends ('REAL', 978) and ('PREF', 2) with an integer 0.
class VoPrefOnOKAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoPrefOnOKAction)
    VoPrefOnOKAction() : VoViewMemberAction(kNoTests) {}

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    bool busy_ = false;
};

// Stores a boolean payload's value (true for any other) into a flag location. Binding it to a view
// gives it none: a view has no such flag, so until code hands it a real one it does nothing.
class VoChangedAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoChangedAction)
    VoChangedAction() : VoViewMemberAction(kNoTests) {}
    void SetFlagLocation(bool* flag) { flag_ = flag; }
    bool* GetFlagLocation() const { return flag_; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    bool* flag_ = nullptr;
};
