/*
 * Answers colour and file dialogs from one queue and records each dialog that asks. A test queues
 * choices or cancels first; TakeColorAnswer and TakeFileAnswer then each pop the front one through
 * TakeAnswer. Functions that change the script hold its mutex while they do.
 */
#include "os/testing_dialogs.h"

#include <deque>
#include <mutex>

namespace os::testing {

namespace {
// Serves both kinds of dialog; left at its defaults it is a cancel.
struct DialogAnswer {
    bool cancel = true;
    COLORREF color = 0;
    std::vector<std::string> files;
    DWORD filterIndex = 0;  // 0: the type the caller offered first stays chosen
};
struct DialogScript {
    std::mutex mutex;
    std::deque<DialogAnswer> answers;
    std::vector<DialogRecord> shown;
    int previewWidth = 160, previewHeight = 160;
};
DialogScript& DialogScriptState() {
    static DialogScript s;
    return s;
}
}  // namespace

void ScriptColorAnswer(COLORREF color) {
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    DialogAnswer a;
    a.cancel = false;
    a.color = color;
    DialogScriptState().answers.push_back(a);
}
void ScriptDialogCancel() {
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    DialogScriptState().answers.push_back(DialogAnswer{});
}
void ScriptFileAnswer(const std::vector<std::string>& paths) {
    ScriptFileAnswer(paths, 0);
}
void ScriptFileAnswer(const std::vector<std::string>& paths, DWORD filterIndex) {
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    DialogAnswer a;
    a.cancel = false;
    a.files = paths;
    a.filterIndex = filterIndex;
    DialogScriptState().answers.push_back(a);
}
void SetScriptedPreviewArea(int width, int height) {
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    DialogScriptState().previewWidth = width;
    DialogScriptState().previewHeight = height;
}
void RecordScriptedPreview(const FilePreviewProvider& provider, const std::string& path) {
    // The size is copied out so that the provider runs unlocked: the mutex is not recursive, and a
    // provider that came back to this script would deadlock.
    int w, h;
    {
        std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
        w = DialogScriptState().previewWidth;
        h = DialogScriptState().previewHeight;
    }
    FilePreview preview;
    provider(path, w, h, preview);
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    // The preview belongs to the dialog recorded last, so it is dropped when none has been.
    if (DialogScriptState().shown.empty()) return;
    DialogScriptState().shown.back().hadPreview = true;
    DialogScriptState().shown.back().preview = preview;
}
const std::vector<DialogRecord>& ShownDialogs() {
    return DialogScriptState().shown;
}
// The preview size stays as set.
void ClearDialogs() {
    std::lock_guard<std::mutex> lock(DialogScriptState().mutex);
    DialogScriptState().answers.clear();
    DialogScriptState().shown.clear();
}

namespace {
// Records the dialog and takes the next scripted answer, when there is one.
bool TakeAnswer(const DialogRecord& record, DialogAnswer& answer) {
    DialogScript& s = DialogScriptState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Recorded even when no answer is queued, so a test also sees the dialogs it did not script.
    s.shown.push_back(record);
    if (s.answers.empty()) return false;
    answer = s.answers.front();
    s.answers.pop_front();
    return true;
}
}  // namespace

// The queue does not sort answers by kind, so they must be scripted in the order the dialogs open:
// a file answer taken here gives colour 0, not cancelled.
bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled) {
    DialogAnswer a;
    if (!TakeAnswer(record, a)) return false;
    cancelled = a.cancel;
    color = a.color;
    return true;
}

bool TakeFileAnswer(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled,
                    DWORD* filterIndex) {
    DialogAnswer a;
    if (!TakeAnswer(record, a)) return false;
    cancelled = a.cancel;
    paths = a.files;
    // With 1 offered, a scripted 2 makes it 2 and a scripted 0 leaves it 1; a null pointer is
    // skipped.
    if (filterIndex && a.filterIndex) *filterIndex = a.filterIndex;
    return true;
}

}  // namespace os::testing
