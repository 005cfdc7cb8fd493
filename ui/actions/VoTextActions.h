// Interface-file actions that move texts: a drop-down entry sends its own text; receivers put a text
// into an edit-text view or keep it in a VoCloneStorage. None compares the sender with anything.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

// Sends its text, as a string payload, under its send pair each time it runs. The text, send type
// and send id follow the named members.
class VoDropDownTextAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoDropDownTextAction")
    VoActionStreamable* Clone() const override { return new VoDropDownTextAction(*this); }
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    const VoString& GetText() const { return text_; }
    void SetText(const VoString& text) { text_ = text; }
    VoID GetSendType() const { return sendType_; }
    int32_t GetSendID() const { return sendId_; }
    void SetSendPair(VoID type, int32_t id) {
        sendType_ = type;
        sendId_ = id;
    }

private:
    VoString text_;
    VoID sendType_ = 0;
    int32_t sendId_ = 0;
};

// A string payload replaces the whole text of its edit-text view, redrawn.
class VoSetEditTextAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetEditTextAction")
    VoActionStreamable* Clone() const override { return new VoSetEditTextAction(*this); }
    void Take(void* sender, VoStringActionData& payload) override;
};

// A string payload becomes the stored text of its VoCloneStorage.
class VoSetStorageAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetStorageAction")
    VoActionStreamable* Clone() const override { return new VoSetStorageAction(*this); }
    void Take(void* sender, VoStringActionData& payload) override;
};
