// Test hooks of the common dialogs: scripted answers, oldest first; a dialog without an answer queued
// is cancelled. Every dialog shown is recorded.
#pragma once

#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os::testing {

struct DialogRecord {
    std::string kind;  // "color", "open", "save"
    HWND owner = nullptr;
    std::string title;
    std::string initial;  // initial file name or path
    COLORREF initialColor = 0;
    bool multiple = false;
    std::vector<std::string> filters;  // a file dialog's filter list: description, pattern, ...
};

void ScriptColorAnswer(COLORREF color);
void ScriptDialogCancel();
// The files the next open or save dialog chooses (internal paths).
void ScriptFileAnswer(const std::vector<std::string>& paths);
const std::vector<DialogRecord>& ShownDialogs();
void ClearDialogs();

// Used by the layer. False when nothing was scripted; cancelled is set for a scripted cancel.
bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled);
bool TakeFileAnswer(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled);

}  // namespace os::testing
