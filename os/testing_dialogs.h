// Test hooks of the common dialogs: scripted answers, oldest first; a dialog without an answer queued
// is cancelled. Every dialog shown is recorded.
#pragma once

#include <string>
#include <vector>

#include "os/TestSeams.h"

namespace os::testing {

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

// The dialog seams. False when nothing was scripted; cancelled is set for a scripted cancel.
bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled);
// Asks the provider for the preview of the path and keeps it with the last dialog shown.
void RecordScriptedPreview(const FilePreviewProvider& provider, const std::string& path);
bool TakeFileAnswer(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled,
                    DWORD* filterIndex = nullptr);

}  // namespace os::testing
