/*
 * Stands in for the user in the common dialogs through one script behind a mutex. Tests append
 * answers to a queue; each dialog that reaches TakeAnswer is recorded and takes the oldest answer.
 * Colour, file and cancel answers share that queue, so a test must queue them in the order in
 * which the dialogs will appear. A preview is requested at the scripted size and attached to the
 * newest record.
 */
#include "os/testing_dialogs.h"

#include <deque>
#include <mutex>

namespace os::testing {

namespace {
// Default-constructed it means a cancel, which is all ScriptDialogCancel queues; the colour and
// file functions clear the flag.
struct Answer {
    bool cancel = true;
    COLORREF color = 0;
    std::vector<std::string> files;
    DWORD filterIndex = 0;  // 0: the type the caller offered first stays chosen
};
struct DialogScript {
    std::mutex mutex;
    std::deque<Answer> answers;
    std::vector<DialogRecord> shown;
    int previewWidth = 160, previewHeight = 160;
};
DialogScript& Script() {
    static DialogScript s;
    return s;
}
}  // namespace

void ScriptColorAnswer(COLORREF color) {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Answer a;
    a.cancel = false;
    a.color = color;
    Script().answers.push_back(a);
}
void ScriptDialogCancel() {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Script().answers.push_back(Answer{});
}
void ScriptFileAnswer(const std::vector<std::string>& paths) {
    ScriptFileAnswer(paths, 0);
}
void ScriptFileAnswer(const std::vector<std::string>& paths, DWORD filterIndex) {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Answer a;
    a.cancel = false;
    a.files = paths;
    a.filterIndex = filterIndex;
    Script().answers.push_back(a);
}
void SetScriptedPreviewArea(int width, int height) {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Script().previewWidth = width;
    Script().previewHeight = height;
}
void RecordScriptedPreview(const FilePreviewProvider& provider, const std::string& path) {
    int w, h;
    {
        // The size is copied out and the lock released before the provider runs: the mutex is not
        // recursive, so a provider that called one of these hooks would deadlock.
        std::lock_guard<std::mutex> lock(Script().mutex);
        w = Script().previewWidth;
        h = Script().previewHeight;
    }
    FilePreview preview;
    provider(path, w, h, preview);
    std::lock_guard<std::mutex> lock(Script().mutex);
    // With no dialog recorded there is nothing to attach the preview to, and it is dropped.
    if (Script().shown.empty()) return;
    Script().shown.back().hadPreview = true;
    Script().shown.back().preview = preview;
}
const std::vector<DialogRecord>& ShownDialogs() {
    return Script().shown;
}
// The preview area keeps its size, so a test that changed it must set it back itself.
void ClearDialogs() {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Script().answers.clear();
    Script().shown.clear();
}

namespace {
// Records the dialog and takes the next scripted answer, when there is one.
bool TakeAnswer(const DialogRecord& record, Answer& answer) {
    DialogScript& s = Script();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Recorded before the queue is checked, so a dialog with no answer waiting still shows up in
    // ShownDialogs.
    s.shown.push_back(record);
    if (s.answers.empty()) return false;
    answer = s.answers.front();
    s.answers.pop_front();
    return true;
}
}  // namespace

bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled) {
    Answer a;
    // On false the caller's colour and cancelled flag are left as they were.
    if (!TakeAnswer(record, a)) return false;
    cancelled = a.cancel;
    color = a.color;
    return true;
}

bool TakeFileAnswer(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled,
                    DWORD* filterIndex) {
    Answer a;
    if (!TakeAnswer(record, a)) return false;
    cancelled = a.cancel;
    paths = a.files;
    // If the caller passes in 2, an answer with index 0 keeps 2 and one with index 3 replaces it.
    if (filterIndex && a.filterIndex) *filterIndex = a.filterIndex;
    return true;
}

}  // namespace os::testing
