// Member actions that change the text of their control or menu item.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

// A string payload becomes the control's text; nothing when the action itself sent it.
class VoCtrlStringMemberAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoCtrlStringMemberAction)
    VoCtrlStringMemberAction() : VoViewMemberAction(kNoTests) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;
};

// A boolean chooses the string-table entry "TrueText" or "FalseText" (empty for id 0) as the text.
class VoCtrlBoolTextToggleAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoCtrlBoolTextToggleAction)
    VoCtrlBoolTextToggleAction() : VoViewMemberAction(kBoolChoice) {}
    void SetTrueText(VoID id) { trueText_ = id; }
    VoID GetTrueText() const { return trueText_.Get(); }
    void SetFalseText(VoID id) { falseText_ = id; }
    VoID GetFalseText() const { return falseText_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoIDMember trueText_{this, "TrueText", 0};
    VoIDMember falseText_{this, "FalseText", 0};
};

// Swaps a menu item's text between its toggle text and the text it had; the toggle text follows the
// named members as one string.
class VoMenuToggleAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoMenuToggleAction)
    VoMenuToggleAction() : VoViewMemberAction(kSelfGuard) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    const VoString& GetToggleText() const { return toggleText_; }
    void SetToggleText(const VoString& text) { toggleText_ = text; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoString toggleText_;
};

// Sets its text on the control; with "AfterColon" the text replaces only what follows the first ':'
// (and one space after it). The text follows the named members as one string. Menu clusters make
// these in code.
class VoControlTextAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoControlTextAction)
    VoControlTextAction() : VoViewMemberAction(kNoTests) {}
    VoControlTextAction(VoView* target, VoID type, int32_t id, const VoString& text, bool afterColon);
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    const VoString& GetText() const { return text_; }
    void SetText(const VoString& text) { text_ = text; }
    bool GetAfterColon() const { return afterColon_.Get(); }
    void SetAfterColon(bool on) { afterColon_ = on; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoString text_;
    VoMemberTemplate<bool> afterColon_{this, "AfterColon", false};
};
