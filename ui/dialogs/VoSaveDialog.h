// The save dialog as the program's code asks for it: file types as description and pattern, an initial
// path, and the chosen file once the user confirmed. A thin layer over the platform's save dialog, which
// a script answers in tests.
#pragma once

#include <utility>
#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_FileSpec.h"

class VoSaveDialog {
public:
    using FileType = std::pair<VoString, VoString>;  // description, pattern ("*.iqp")

    VoSaveDialog() = default;
    virtual ~VoSaveDialog() = default;

    virtual void SetFilterStrings(const std::vector<FileType>& types) { types_ = types; }
    // True when the user chose a file; a cancel leaves the chosen file as it was.
    virtual bool Show(const VoString& initialPath);
    const CP_FileSpec& GetChosenFile() const { return chosen_; }
    const std::vector<FileType>& GetFilterStrings() const { return types_; }

private:
    std::vector<FileType> types_;
    CP_FileSpec chosen_;
};
