// The program's file-save dialog: the platform's save dialog with the caller's file types, a rule that
// gives the chosen name the extension of the chosen type, and a variant for effect presets. The chosen
// file is kept with its extension code, so the caller can pick the streamer that writes that format. New
// names are accepted; before an existing file is replaced the dialog asks, and a "no" keeps it open.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_FileSaveAs_Dialog.h"
#include "platform/CP_FileSpec.h"

class VoSaveDialog : public CP_FileSaveAs_Dialog {
public:
    struct FormatEntry {
        int32_t value = 0;
        VoString text;
    };

    VoSaveDialog() = default;
    ~VoSaveDialog() override = default;

    // Runs the dialog (title empty: the platform's own) starting at the default name, cut to 259
    // characters. True when the user confirmed; a cancel keeps the previous choice.
    virtual bool Show(const VoString& title, const VoString& defaultName, intptr_t);
    virtual void GetChosenFile(CP_FileSpec& out) const { out = chosen_; }
    // Lists "*.iqp" only and gives a name typed without extension ".iqp"; no owner window.
    virtual bool ShowPresets(const VoString& title, const VoString& defaultName, intptr_t);
    // Description, pattern, description, ...
    virtual void SetFilterStrings(const std::vector<VoString>& filters);
    // Kept for a caller; the dialog reads none of it.
    virtual void SetFormatList(const std::vector<FormatEntry>& formats);
    virtual bool QueryOption(intptr_t, intptr_t, intptr_t) { return false; }
    // Up to four characters after the chosen name's last point, the first in the high byte, as typed.
    virtual VoID ChosenExtensionCode() const { return chosenExtension_; }
    virtual int32_t ExtraValueOf() const { return extraValue_; }
    // Asking whether to replace a chosen file that exists is the default, so no caller loses a user's
    // file by one keystroke; only a caller that chose the name itself may turn it off.
    void SetAskBeforeReplacing(bool ask) { askBeforeReplacing_ = ask; }

    // A run with no title that takes the name as the user typed it (no extension rule): for callers
    // that give the name its extension themselves.
    bool Show(const VoString& initialPath) { return Run(VoString(), initialPath, Mode::AsTyped); }
    const CP_FileSpec& GetChosenFile() const { return chosen_; }
    const std::vector<VoString>& FilterStrings() const { return filterStrings_; }
    const std::vector<FormatEntry>& FormatList() const { return formatList_; }

    // The extension rule: the name the dialog returns for a typed file title, given the filter strings
    // and the chosen type (from 1). A title whose last four characters form a listed pattern stays;
    // otherwise the chosen type's extension is appended.
    static VoString ApplyExtensionRule(const VoString& fileTitle, const std::vector<VoString>& filters,
                                       uint32_t filterIndex);
    // The extension code of a name (".png" gives 'png\0'; no point gives 0).
    static VoID ExtensionCodeOf(const VoString& name);

private:
    enum class Mode { ExtensionRule, AsTyped, Presets };
    bool Run(const VoString& title, const VoString& defaultName, Mode mode);
    // One showing of the dialog; typed is the file name it confirmed, before the extension rule.
    bool RunOnce(const VoString& title, const VoString& defaultName, Mode mode, VoString& typed);

    std::vector<VoString> filterStrings_;
    std::vector<FormatEntry> formatList_;
    VoString spareFirst_, spareSecond_;
    VoID chosenExtension_ = 0;
    CP_FileSpec chosen_;
    int32_t extraValue_ = 0;
    bool askBeforeReplacing_ = true;
};
