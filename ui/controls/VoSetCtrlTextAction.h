// The actions with which interface files set a control's label or state. Each acts on its target, the
// view whose "Actions" list holds it, and does nothing when that view is no control.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoCtrl;

// A string payload becomes the label, then the control is redrawn.
class VoSetControlTextAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetControlTextAction")
    void Take(void* sender, VoStringActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetControlTextAction(*this); }
};

// The label becomes a string payload's text, or else the text of "MenuNameTextID". With "AfterColon" a
// label holding ':' keeps everything up to it (and one space after it) in front of the new text.
class VoSetCtrlTextAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetCtrlTextAction")
    void ReadFrom(VoStream& stream) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetCtrlTextAction(*this); }

    const VoString& GetOwnText() const { return text_; }
    // The label the replacement gives a control whose label is `current`.
    static VoString Replaced(const VoString& current, const VoString& text, bool afterColon);

protected:
    // After the replacement: the control is redrawn.
    virtual void Finish(VoCtrl& control);

private:
    VoIDMember textId_{this, "MenuNameTextID", 0};
    VoMemberTemplate<bool> afterColon_{this, "AfterColon", false};
    VoString text_;
};

// As VoSetCtrlTextAction, but the target's parent is invalidated from the next idle pass instead.
class VoSetCtrlTextNoRedrawAction : public VoSetCtrlTextAction {
public:
    VO_CLASS_NAME("VoSetCtrlTextNoRedrawAction")
    VoActionStreamable* Clone() const override { return new VoSetCtrlTextNoRedrawAction(*this); }

protected:
    void Finish(VoCtrl& control) override;
};

// The control goes back to its normal state and is redrawn.
class VoSetCtrlNormalAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetCtrlNormalAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetCtrlNormalAction(*this); }
};
