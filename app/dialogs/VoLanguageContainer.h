// The language chooser: a dialog offering the five interface languages, shown by itself the first time
// ('LANG', 1) arrives and at any time on ('LANG', 2). A choice stores the language, saves the preference
// files at once, loads that language's string table and draws the window again in it.
#pragma once

#include "app/messages/AppMessages.h"
#include "core/actions/VoActionStreamable.h"
#include "ui/views/VoView.h"

class VoLanguageDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoLanguageDialogAction")
    VoLanguageDialogAction() = default;
    VoLanguageDialogAction(const VoLanguageDialogAction&) = default;
    // By the id sent alone: 1 offers the chooser once, 2 always shows it.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoLanguageDialogAction(*this); }
};

// Offers the chooser when 'LAND' is absent or false, or when forced; 'LAND' is true afterwards (added
// when absent). True when it tried to show the dialog.
bool ShowLanguageDialog(bool force);
// The main start-up list's entry: one dialog action for ('LANG', 1) and ('LANG', 2), removed at exit.
void RegisterLanguageActions(bool start);

class VoLanguageContainer : public VoView {
public:
    VO_CLASS_NAME("VoLanguageContainer")
    // Selects the box of the 'LANG' setting; adds 'LANG' 0 when the settings have none.
    VoLanguageContainer();
    VoView* Clone() override;
    // The boxes' ids (shell_msg::kEnglish .. kItalian) choose a language; the type is not looked at.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // For the group's id the box to show selected.
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    int32_t GetSelected() const { return selected_; }

private:
    int32_t selected_ = shell_msg::kEnglish.id;
};
