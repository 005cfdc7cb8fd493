// Dialogs opened by name from the dialogs folder: the action that opens one as a modal window (its name
// read from the file, or from the payload when made in code), the ones that hide or remove their
// dialog, the floating-window opener, and the translation of menu commands into dialog names.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoDialogActionData.h"
#include "core/actions/VoTypedAction.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/messages/UiMessages.h"

class VoView;
class VoWin;

// ".\Styles\Dialogs\<name>.iqu" read as a window of the class the check accepts; null when the name is
// refused (a path separator or "..": only the dialogs folder is reached), the file cannot be read or its
// root is of another class. A refused name writes one log line.
VoSmartPtr<VoView> ReadDialogWindow(const VoString& name, bool modal);

class VoCreateDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoCreateDialogAction")
    VoCreateDialogAction() = default;
    // Made in code: the name comes with each payload.
    explicit VoCreateDialogAction(bool read) : read_(read) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A fresh modal window each time: handed the payload, added to the application window, shown.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoCreateDialogAction(*this); }
    const VoString& GetDialogName() const { return dialogName_.Get(); }
    bool WasRead() const { return read_; }

private:
    VoMemberTemplate<VoString> dialogName_{this, "DialogName", VoString()};
    bool read_ = false;
};

// Releases its target from the application window's modal windows.
class VoRemoveDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoRemoveDialogAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoRemoveDialogAction(*this); }
};

// Hides its target; it stays among the modal windows.
class VoHideDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoHideDialogAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoHideDialogAction(*this); }
};

// A text payload names a tool bar, opened from the tool-bar folder; a dialog payload names a window of
// the dialogs folder. Either becomes a floating window.
class VoCreateToolBarAction
    : public VoTypedAction<VoKinds<VoStringActionData, VoCreateDialogActionData>, VoAction> {
public:
    VO_CLASS_NAME("VoCreateToolBarAction")
    explicit VoCreateToolBarAction(VoView* view = nullptr) : view_(view) {}
    void Take(void* sender, VoStringActionData& payload) override;
    void Take(void* sender, VoCreateDialogActionData& payload) override;

private:
    VoView* view_;  // kept, not used
};

// Turns the menu commands of the table into ('SSLA', 900) with the dialog's name.
class VoSetUpCreateWinAction : public VoAction {
public:
    VO_CLASS_NAME("VoSetUpCreateWinAction")
    explicit VoSetUpCreateWinAction(VoView* view = nullptr) : view_(view) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // The dialog of a command pair; empty for any other pair.
    static VoString DialogNameFor(VoID type, int32_t id);

private:
    VoView* view_;  // kept, not used
    VoID sendType_ = dialog_msg::kCreateWindow.type;
    int32_t sendId_ = dialog_msg::kCreateWindow.id;
};
