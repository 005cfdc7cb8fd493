// The define-text dialog: one line of text asked of the user for whichever control names the pair
// ("OkType", "OkID") that its current text is requested from and the edited text is sent to. The same
// action opens the dialog (ids 1 and 10) and, inside the dialog's file, confirms (2) or cancels (3) it.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/windows/VoWin.h"

class VoDefineTextAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoDefineTextAction")
    static constexpr int32_t kDefaultMaxChars = 255;

    VoDefineTextAction() = default;
    VoDefineTextAction(const VoDefineTextAction&) = default;
    // By the instance's own id: 1 and 10 open, 2 confirms and 3 cancels the target dialog; any other id
    // does nothing. The arguments are not read.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoDefineTextAction(*this); }
    VoID GetOkType() const { return okType_.Get(); }
    VoID GetOkID() const { return okId_.Get(); }
    int32_t GetMaxChars() const { return maxChars_.Get(); }
    void SetOkPair(VoID type, VoID id) {
        okType_ = type;
        okId_ = id;
    }

private:
    // A missing dialog file, or one without a define-text dialog and its 'TXTB' field, opens nothing.
    void Open();

    VoIDMember okType_{this, "OkType", 0};
    // Streamed as a four-character code, used as the action id.
    VoIDMember okId_{this, "OkID", 0};
    VoInt32Member maxChars_{this, "MaxChars", kDefaultMaxChars};
};

class VoDefineTextDialog : public VoModalWin {
public:
    VO_CLASS_NAME("VoDefineTextDialog")
    static constexpr VoID kTextField = FourCC("TXTB");

    VoView* Clone() override;
    virtual void SetOkAction(VoID type, int32_t id) {
        okType_ = type;
        okId_ = id;
    }
    // Sends the field's text with the OK pair (nothing without the field), then closes.
    virtual void Confirm();
    // Closes without sending the OK pair.
    virtual void Cancel();
    VoID GetOkType() const { return okType_; }
    int32_t GetOkID() const { return okId_; }

private:
    // Capture released, ('DOCV', 25) sent.
    void Leave();
    // Hidden and taken off the application window's modal windows.
    void Close();

    VoID okType_ = 0;
    int32_t okId_ = 0;
};
