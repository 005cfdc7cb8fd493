// A command that cannot be taken back asks first: the action shows its question (a string-table text)
// with OK and Cancel, and only an OK sends the command it stands for. Interface files register it for
// the pair their menu item sends and name the command in "SendActionType" and "SendActionID".
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoConfirmSendAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoConfirmSendAction")
    // The arguments are not read; the command goes out without a payload. A box that cannot be shown
    // answers nothing, and nothing is sent.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoConfirmSendAction(*this); }

private:
    VoIDMember question_{this, "QuestionID", 0};
    VoIDMember sendType_{this, "SendActionType", 0};
    VoInt32Member sendId_{this, "SendActionID", 0};
};
