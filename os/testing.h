// Hooks through which tests drive the OS layer instead of a user: scripted dialog answers, and a record
// of what was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/TestSeams.h"

namespace os::testing {

// Queues the answer (IDOK, IDCANCEL, IDYES ...) for the next message box; boxes are recorded while
// answers are queued or recording is on.
void ScriptMessageBoxAnswer(int answer);
void RecordMessageBoxes(bool on);
const std::vector<MessageBoxRecord>& ShownMessageBoxes();
void ClearMessageBoxes();

// Records the box and pops a scripted answer when there is one (the message-box seam).
bool TakeScriptedMessageBoxAnswer(const MessageBoxRecord& record, int& answer);

// The clock, shell-open and opener seams' test forms (os/testing_wm.h and os/Shell.h say what they do).
int64_t TestTickCount(int64_t realMillis);
bool TestShellOpen(const std::string& address);
std::string TestShellOpener();

// Points every seam of os/TestSeams.h at these scripts; the test programs do it before any test runs.
void InstallSeams();

}  // namespace os::testing
