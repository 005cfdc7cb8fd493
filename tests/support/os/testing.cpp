/*
 * Answers message boxes from a queue a test fills beforehand, and points the os layer's seams at
 * this and the other test handlers. Answers go out in the order scripted, one a box. The script is
 * a single static object, so what one test leaves there meets the next until ClearMessageBoxes
 * runs.
 */
#include "os/testing.h"

#include "os/testing_dialogs.h"
#include "os/testing_files.h"
#include "os/testing_writes.h"

#include <deque>

namespace os::testing {

namespace {
struct MessageBoxScript {
    std::deque<int> answers;
    std::vector<MessageBoxRecord> shown;
    bool recording = false;
};

MessageBoxScript& Script() {
    static MessageBoxScript script;
    return script;
}
}  // namespace

void ScriptMessageBoxAnswer(int answer) {
    Script().answers.push_back(answer);
}
void RecordMessageBoxes(bool on) {
    Script().recording = on;
}
const std::vector<MessageBoxRecord>& ShownMessageBoxes() {
    return Script().shown;
}
// Leaves the recording switch as it is.
void ClearMessageBoxes() {
    Script().shown.clear();
    Script().answers.clear();
}

bool TakeScriptedMessageBoxAnswer(const MessageBoxRecord& record, int& answer) {
    MessageBoxScript& s = Script();
    // Recorded before the pop, so the box that takes the last answer still counts as scripted.
    if (s.recording || !s.answers.empty()) s.shown.push_back(record);
    if (s.answers.empty()) return false;
    answer = s.answers.front();
    s.answers.pop_front();
    return true;
}

void InstallSeams() {
    seams::messageBox = &TakeScriptedMessageBoxAnswer;
    seams::colorDialog = &TakeColorAnswer;
    seams::fileDialog = &TakeFileAnswer;
    seams::filePreview = &RecordScriptedPreview;
    seams::writeBudget = &TakeWriteBudget;
    seams::logicalDrives = &LogicalDrivesOverride;
    seams::tickCount = &TestTickCount;
    seams::shellOpen = &TestShellOpen;
    seams::shellOpener = &TestShellOpener;
}

}  // namespace os::testing
