#include "os/CommonDialogs.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "os/testing_dialogs.h"

namespace os {

namespace testing {
namespace {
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
        std::lock_guard<std::mutex> lock(Script().mutex);
        w = Script().previewWidth;
        h = Script().previewHeight;
    }
    FilePreview preview;
    provider(path, w, h, preview);
    std::lock_guard<std::mutex> lock(Script().mutex);
    if (Script().shown.empty()) return;
    Script().shown.back().hadPreview = true;
    Script().shown.back().preview = preview;
}
const std::vector<DialogRecord>& ShownDialogs() {
    return Script().shown;
}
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
    s.shown.push_back(record);
    if (s.answers.empty()) return false;
    answer = s.answers.front();
    s.answers.pop_front();
    return true;
}
}  // namespace

bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled) {
    Answer a;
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
    if (filterIndex && a.filterIndex) *filterIndex = a.filterIndex;
    return true;
}
}  // namespace testing

namespace {
ColorDialogProvider g_colorProvider = nullptr;
}

void SetColorDialogProvider(ColorDialogProvider provider) {
    g_colorProvider = provider;
}

BOOL ChooseColorA(CHOOSECOLORA* choose) {
    if (!choose) return FALSE;
    testing::DialogRecord record;
    record.kind = "color";
    record.owner = choose->hwndOwner;
    record.initialColor = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : 0;
    COLORREF color = 0;
    bool cancelled = false;
    if (testing::TakeColorAnswer(record, color, cancelled)) {
        if (cancelled) return FALSE;
        choose->rgbResult = color & 0x00FFFFFF;
        return TRUE;
    }
    if (g_colorProvider && g_colorProvider(choose->hwndOwner, record.initialColor, color)) {
        choose->rgbResult = color & 0x00FFFFFF;
        return TRUE;
    }
    return FALSE;
}

}  // namespace os

namespace os {

namespace {
FileDialogProvider g_fileProvider = nullptr;

size_t NameOffset(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Writes the chosen paths in the Win32 result form; false when they do not fit.
bool WriteResult(OPENFILENAMEA* ofn, const std::vector<std::string>& paths) {
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || paths.empty()) return false;
    std::string result;
    size_t offset;
    bool several = paths.size() > 1 && (ofn->Flags & OFN_ALLOWMULTISELECT) && (ofn->Flags & OFN_EXPLORER);
    if (several) {
        std::string folder = paths[0].substr(0, NameOffset(paths[0]));
        if (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':'))
            folder.pop_back();
        result = folder;
        result.push_back('\0');
        offset = result.size();
        for (const std::string& p : paths) {
            // A multiple choice is of one folder: the others are left out.
            std::string f = p.substr(0, NameOffset(p));
            if (f.size() > 1 && f.back() == '\\' && !(f.size() == 3 && f[1] == ':')) f.pop_back();
            if (f != folder) continue;
            result += p.substr(NameOffset(p));
            result.push_back('\0');
        }
    } else {
        result = paths[0];
        offset = NameOffset(paths[0]);
    }
    result.push_back('\0');
    if (result.size() > ofn->nMaxFile) return false;
    std::memcpy(ofn->lpstrFile, result.data(), result.size());
    ofn->nFileOffset = static_cast<WORD>(offset);
    size_t dot = paths[0].find_last_of('.');
    ofn->nFileExtension =
        dot != std::string::npos && dot >= offset && !several ? static_cast<WORD>(dot + 1) : 0;
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle) {
        std::string title = several ? std::string() : paths[0].substr(offset);
        size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, title.data(), n);
        ofn->lpstrFileTitle[n] = 0;
    }
    return true;
}

BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
    if (!ofn) return FALSE;
    testing::DialogRecord record;
    record.kind = save ? "save" : "open";
    record.owner = ofn->hwndOwner;
    record.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    if (ofn->lpstrFile && ofn->nMaxFile)
        record.initial.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    record.multiple = !save && (ofn->Flags & OFN_ALLOWMULTISELECT);
    for (const char* f = ofn->lpstrFilter; f && *f; f += record.filters.back().size() + 1)
        record.filters.emplace_back(f);
    std::vector<std::string> paths;
    bool cancelled = false;
    if (testing::TakeFileAnswer(record, paths, cancelled, &ofn->nFilterIndex)) {
        // The scripted user selected the file before confirming: the preview was asked for it.
        if (!save && ofn->preview && !paths.empty() && (!ofn->previewEnabled || *ofn->previewEnabled))
            testing::RecordScriptedPreview(ofn->preview, paths[0]);
        if (cancelled) return FALSE;
    } else {
        FileDialogRequest request;
        request.owner = ofn->hwndOwner;
        request.save = save;
        request.title = record.title;
        request.initial = record.initial;
        request.multiple = record.multiple;
        request.flags = ofn->Flags;
        request.filters = record.filters;
        request.filterIndex = ofn->nFilterIndex;
        request.chosenFilterIndex = &ofn->nFilterIndex;
        if (!save) {
            request.preview = ofn->preview;
            request.previewEnabled = ofn->previewEnabled;
        }
        if (!g_fileProvider || !g_fileProvider(request, paths)) return FALSE;
    }
    if (save && paths.size() > 1) paths.resize(1);
    return WriteResult(ofn, paths) ? TRUE : FALSE;
}
}  // namespace

std::vector<std::string> FilterPatterns(const std::string& list) {
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string pattern = list.substr(start, end - start);
        pattern.erase(std::remove(pattern.begin(), pattern.end(), ' '), pattern.end());
        if (!pattern.empty()) patterns.push_back(pattern);
        start = end + 1;
    }
    return patterns;
}

void SetFileDialogProvider(FileDialogProvider provider) {
    g_fileProvider = provider;
}
BOOL GetOpenFileNameA(OPENFILENAMEA* open) {
    return RunFileDialog(open, false);
}
BOOL GetSaveFileNameA(OPENFILENAMEA* save) {
    return RunFileDialog(save, true);
}

}  // namespace os
