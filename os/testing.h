// Hooks through which tests drive the OS layer instead of a user: scripted dialog answers, and a record
// of what was shown.
#pragma once

#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os::testing {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT flags = 0;
};

// Queues the answer (IDOK, IDCANCEL, IDYES ...) for the next message box; boxes are recorded while
// answers are queued or recording is on.
void ScriptMessageBoxAnswer(int answer);
void RecordMessageBoxes(bool on);
const std::vector<MessageBoxRecord>& ShownMessageBoxes();
void ClearMessageBoxes();

// Used by the layer: records the box and pops a scripted answer when there is one.
bool TakeScriptedMessageBoxAnswer(const MessageBoxRecord& record, int& answer);

}  // namespace os::testing
