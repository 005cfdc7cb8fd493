/*
 * Answers the colour and file dialogs from one of two sources: the test seam is asked first, and
 * if it is unset or declines, the registered provider. With neither, the call reports a cancel.
 * For files, RunFileDialog gathers the caller's settings, obtains a list of paths and lets
 * WriteResult pack them into the caller's buffers.
 */
#include "os/CommonDialogs.h"

#include <algorithm>
#include <cstring>

#include "os/TestSeams.h"

namespace os {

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
    // Without CC_RGBINIT the caller's rgbResult is not taken as a starting colour, and the dialog
    // starts from 0, black.
    record.initialColor = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : 0;
    COLORREF color = 0;
    bool cancelled = false;
    if (seams::colorDialog && seams::colorDialog(record, color, cancelled)) {
        if (cancelled) return FALSE;
        // The mask keeps the three colour bytes and clears the top byte.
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

// Index of the name after the last backslash: 5 for C:\A\B.BMP, and 0 for a bare name.
size_t NameOffset(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Writes the chosen paths in the Win32 result form; false when they do not fit.
bool WriteResult(OPENFILENAMEA* ofn, const std::vector<std::string>& paths) {
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || paths.empty()) return false;
    std::string result;
    size_t offset;
    // Without both flags the caller expects a single path, so only the first one is written.
    bool several = paths.size() > 1 && (ofn->Flags & OFN_ALLOWMULTISELECT) && (ofn->Flags & OFN_EXPLORER);
    if (several) {
        std::string folder = paths[0].substr(0, NameOffset(paths[0]));
        if (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':'))
            folder.pop_back();
        result = folder;
        result.push_back('\0');
        // For C:\A\X.BMP and C:\A\Y.BMP the folder and its NUL take 5 characters, so the offset of
        // the first name is 5. With both names and the final NUL the result needs 18.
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
    // The size includes the final NUL. The test comes before any write, so a result that does not
    // fit leaves the caller's buffers and offsets as they were.
    if (result.size() > ofn->nMaxFile) return false;
    std::memcpy(ofn->lpstrFile, result.data(), result.size());
    ofn->nFileOffset = static_cast<WORD>(offset);
    // A dot before the name belongs to a folder: C:\A.B\README has its dot at 4 and its name at 7,
    // so the extension offset is 0. For C:\A\B.BMP it is 7, just past the dot.
    size_t dot = paths[0].find_last_of('.');
    ofn->nFileExtension =
        dot != std::string::npos && dot >= offset && !several ? static_cast<WORD>(dot + 1) : 0;
    // A title that is too long is cut to fit with its NUL rather than failing the call. It is
    // empty for several files.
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
    // The length is bounded by nMaxFile, as the buffer may lack a NUL.
    if (ofn->lpstrFile && ofn->nMaxFile)
        record.initial.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    record.multiple = !save && (ofn->Flags & OFN_ALLOWMULTISELECT);
    record.flags = ofn->Flags;
    // The filter is a run of NUL-terminated strings closed by an empty one. The step is the length
    // of the string just added plus its NUL.
    for (const char* f = ofn->lpstrFilter; f && *f; f += record.filters.back().size() + 1)
        record.filters.emplace_back(f);
    std::vector<std::string> paths;
    bool cancelled = false;
    // The preview is asked for before the cancel test, so a script that names a file and then
    // cancels still triggers it.
    if (seams::fileDialog && seams::fileDialog(record, paths, cancelled, &ofn->nFilterIndex)) {
        // The scripted user selected the file before confirming: the preview was asked for it.
        if (!save && ofn->preview && !paths.empty() && (!ofn->previewEnabled || *ofn->previewEnabled))
            if (seams::filePreview) seams::filePreview(ofn->preview, paths[0]);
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

// Empty pieces are dropped, so "*.BMP;;" gives one pattern. When no separator is left, start
// becomes size + 1 and ends the loop.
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
