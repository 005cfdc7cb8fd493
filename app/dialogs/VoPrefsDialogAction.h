// Menu and button actions that open a dialog described by an interface file: the one named by the
// action's "Path" in the dialogs folder, the information (About) window and the thanks window named by
// the path preferences 'Abox' and 'tnKb'. Each execution reads a new window.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoModalWin;

class VoPrefsDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoPrefsDialogAction")
    VoPrefsDialogAction() = default;
    VoPrefsDialogAction(const VoPrefsDialogAction&) = default;
    // The arguments are not read. A missing file, or one whose root is no modal window, opens nothing.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoPrefsDialogAction(*this); }
    virtual VoString GetPath() const { return path_.Get(); }
    virtual void SetPath(const VoString& path) { path_ = path; }

protected:
    // The window this class opens; null when there is none to open.
    virtual VoSmartPtr<VoModalWin> ReadWindow() const;
    // Sent after reading, before the window is pushed and shown.
    virtual void BeforeShowing() {}

private:
    VoMemberTemplate<VoString> path_{this, "Path", VoString()};
};

// The information window of 'Abox'. Before it shows it sends ('abbx', 401), and ('abOX', 101) while the
// boolean preference 'LngA' is true, both with a 32-bit 0.
class VoAboutDialogAction : public VoPrefsDialogAction {
public:
    VO_CLASS_NAME("VoAboutDialogAction")
    VoActionStreamable* Clone() const override { return new VoAboutDialogAction(*this); }

protected:
    VoSmartPtr<VoModalWin> ReadWindow() const override;
    void BeforeShowing() override;
};

// The thanks window of 'tnKb'.
class VoThankEggAction : public VoPrefsDialogAction {
public:
    VO_CLASS_NAME("VoThankEggAction")
    VoActionStreamable* Clone() const override { return new VoThankEggAction(*this); }

protected:
    VoSmartPtr<VoModalWin> ReadWindow() const override;
};

// Sends ('abbx', 401) and, while 'LngA' is true, ('abOX', 101), each with a 32-bit 0 to every receiver:
// what the information window shows when it opens.
void SendAboutWindowOpened();
