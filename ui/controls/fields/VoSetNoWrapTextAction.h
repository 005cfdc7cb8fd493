// The interface-file actions of the one-line text field: one sets the target field's text from a string
// sent on its pair, the other answers data requests on its pair with the text the field requests.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

class VoSetNoWrapTextAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetNoWrapTextAction")
    // A string payload becomes the field's text, unless the field itself sent it.
    void Take(void* sender, VoStringActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetNoWrapTextAction(*this); }
};

class VoResetTextAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoResetTextAction")
    VoResetTextAction() = default;
    VoResetTextAction(const VoResetTextAction& other) : VoActionStreamable(other) {}
    // A string (Update true) holding the target field's RequestText. A request made while one is being
    // answered gets none, so an action listed on its field's own pair cannot recurse without end.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    VoActionStreamable* Clone() const override { return new VoResetTextAction(*this); }

private:
    bool answering_ = false;
};
