// Asks for one or more existing files with the system's open dialog and keeps them as file specs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CP_FileSpec.h"

namespace os {
struct OPENFILENAMEA;
}

class CP_SelectFile_Dialog {
public:
    CP_SelectFile_Dialog() = default;
    CP_SelectFile_Dialog(const CP_SelectFile_Dialog&) = delete;
    CP_SelectFile_Dialog& operator=(const CP_SelectFile_Dialog&) = delete;
    virtual ~CP_SelectFile_Dialog();

    // Each answers true when the user confirmed; the files of an earlier run are dropped first.
    virtual bool RunWithName(const char* title, intptr_t, intptr_t, bool multiple, const char* initialName);
    virtual bool Run(const char* title, intptr_t, intptr_t, bool multiple);
    // With a file-type list from the "open" and "kind" resources of that id (none ship: no list).
    virtual bool RunWithKinds(const char* title, int16_t kindsId, bool multiple);

    int CountFiles() const { return static_cast<int>(files_.size()); }
    // Index from 1; null outside.
    CP_FileSpec* GetFile(int index) const;
    void AddFile(CP_FileSpec* spec);
    void DeleteFiles();

    // The same operations under the names other parts of the program use.
    bool Ask(const char* title, bool multiple) { return Run(title, 0, 0, multiple); }
    bool AskWithPath(const char* title, const char* initialPath, bool multiple) {
        return RunWithName(title, 0, 0, multiple, initialPath);
    }

protected:
    // Appends the files of a confirmed dialog's result (ofn.lpstrFile, nMaxFile long); source names the
    // caller in the exception raised when a file record cannot be made.
    void ReadChosenFiles(const os::OPENFILENAMEA& ofn, const char* source);

private:
    bool RunDialog(const char* title, bool multiple, const char* initialName, bool withKinds,
                   int16_t kindsId);

    std::vector<CP_FileSpec*> files_;
};
