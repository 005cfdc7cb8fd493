// Asks for the name of a file to save with the system's save dialog.
#pragma once

#include <cstdint>
#include <string>

#include "platform/CP_FileSpec.h"

class CP_FileSaveAs_Dialog {
public:
    CP_FileSaveAs_Dialog() = default;
    virtual ~CP_FileSaveAs_Dialog() = default;

    // True with the result set when the user confirmed; a cancel keeps the previous result.
    virtual bool Run(const char* title, const char* initialName, intptr_t);
    // The file types offered: description, NUL, patterns, NUL, ... (empty: none).
    void SetFilter(const std::string& filter) { filter_ = filter; }
    const CP_FileSpec& GetResult() const { return result_; }

private:
    CP_FileSpec result_;
    std::string filter_;
};
