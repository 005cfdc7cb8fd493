// Test hooks of the common dialogs: scripted answers, oldest first; a dialog without an answer queued
// is cancelled. Every dialog shown is recorded.
#pragma once

#include <string>
#include <vector>

#include "os/CommonDialogs.h"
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
    // An open dialog with a preview: the preview of the first scripted file (as the dialog would show it
    // when that file is selected), when the preview was enabled.
    bool hadPreview = false;
    FilePreview preview;
};

// The size of the preview area the scripted dialog asks previews for (160 x 160 at first).
void SetScriptedPreviewArea(int width, int height);

void ScriptColorAnswer(COLORREF color);
void ScriptDialogCancel();
// The files the next open or save dialog chooses (internal paths).
void ScriptFileAnswer(const std::vector<std::string>& paths);
// The same with the file type the user picked in the dialog (from 1).
void ScriptFileAnswer(const std::vector<std::string>& paths, DWORD filterIndex);
const std::vector<DialogRecord>& ShownDialogs();
void ClearDialogs();

// Used by the layer. False when nothing was scripted; cancelled is set for a scripted cancel.
bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled);
// Asks the provider for the preview of the path and keeps it with the last dialog shown.
void RecordScriptedPreview(const FilePreviewProvider& provider, const std::string& path);
bool TakeFileAnswer(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled,
                    DWORD* filterIndex = nullptr);

}  // namespace os::testing
