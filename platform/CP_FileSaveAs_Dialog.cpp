/*
 * Runs the system's save dialog on local buffers and splits the chosen path into a spec.
 */
#include "platform/CP_FileSaveAs_Dialog.h"

#include <cstdio>
#include <string>

#include "os/CommonDialogs.h"
#include "os/Module.h"
#include "platform/CP_PickColor.h"

bool CP_FileSaveAs_Dialog::Run(const char* title, const char* initialName, intptr_t) {
    char file[260] = {};
    char fileTitle[260] = {};
    // A longer name is cut to 259 characters so that it fits with its NUL.
    if (initialName) std::snprintf(file, sizeof(file), "%s", initialName);
    os::OPENFILENAMEA ofn;
    ofn.hwndOwner = DialogOwnerWindow();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof(fileTitle);
    ofn.lpstrTitle = title;
    // The list ends with a second NUL.
    const std::string filter = filter_.empty() ? std::string() : filter_ + '\0';
    if (!filter.empty()) ofn.lpstrFilter = filter.c_str();
    // The low byte of the version is the major number.
    bool modern = (os::GetVersion() & 0xFF) >= 4;
    ofn.Flags = modern ? os::OFN_EXPLORER : (os::OFN_FILEMUSTEXIST | os::OFN_ENABLEHOOK);
    // Returning here leaves the previous result untouched.
    if (!os::GetSaveFileNameA(&ofn)) return false;
    std::string path(file);
    // nFileOffset is where the name starts: for "C:\docs\a.txt" it is 8, giving folder "C:\docs"
    // once its separator is dropped, and name "a.txt".
    size_t offset = ofn.nFileOffset <= path.size() ? ofn.nFileOffset : path.size();
    std::string folder = path.substr(0, offset);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    result_.Set(path.substr(offset), folder, false);
    return true;
}
