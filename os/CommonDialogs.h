// Common dialogs: the colour chooser and the file dialogs. In the test programs
// they answer from a script (os/TestSeams.h), else a display back end's provider shows them; without either
// the dialog is cancelled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os {

// What an open dialog with a preview shows for the file selected: the picture fitted into the preview
// area (its place there, and top-down BGR rows of width * 3 bytes padded to 4), and four lines of text.
struct FilePreview {
    int x = 0, y = 0, width = 0, height = 0;  // no picture when width or height is 0
    std::vector<uint8_t> bgr;
    std::string texts[4];
};
// Fills the preview of a file for an area of the given size; leaves it empty for a file without one.
using FilePreviewProvider =
    std::function<void(const std::string& path, int areaWidth, int areaHeight, FilePreview& out)>;

using LPCCHOOKPROC = uintptr_t (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 entries
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
    // In place of a preview template and hook: the preview of the file selected, and the state of the
    // dialog's preview check box (shown only with a provider; may be null).
    FilePreviewProvider preview;
    bool* previewEnabled = nullptr;
};

// TRUE with rgbResult set when the user chose a colour.
BOOL ChooseColorA(CHOOSECOLORA* choose);

// A display back end's colour chooser: answers whether a colour was chosen.
using ColorDialogProvider = bool (*)(HWND owner, COLORREF initial, COLORREF& chosen);
void SetColorDialogProvider(ColorDialogProvider provider);

inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;

struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    const char* lpstrFilter = nullptr;
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    char* lpstrFile = nullptr;  // in: the initial name; out: the result
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
    // In place of a preview template and hook: the preview of the file selected, and the state of the
    // dialog's preview check box (shown only with a provider; may be null).
    FilePreviewProvider preview;
    bool* previewEnabled = nullptr;
};

// The result: one full path, or (multiple selection, explorer style, several files) the folder, a NUL,
// each name and a NUL, and a final NUL. Paths are internal. FALSE on cancel or when the result does not
// fit the buffer.
BOOL GetOpenFileNameA(OPENFILENAMEA* open);
BOOL GetSaveFileNameA(OPENFILENAMEA* save);

// What a display back end's file chooser is asked: the OFN_ flags of the call are handed on (the
// chooser honours OFN_FILEMUSTEXIST and OFN_OVERWRITEPROMPT).
struct FileDialogRequest {
    HWND owner = nullptr;
    bool save = false;
    std::string title;
    std::string initial;  // initial file name or path (internal)
    bool multiple = false;
    DWORD flags = 0;
    std::vector<std::string> filters;  // description, patterns ("*.BMP;*.DIB"), description, ...
    DWORD filterIndex = 0;             // from 1; 0 for the first
    // Where a chooser that lets the user pick a type writes the chosen one (from 1); may be null.
    DWORD* chosenFilterIndex = nullptr;
    // An open dialog with a preview: asked on every change of the selected file while enabled.
    FilePreviewProvider preview;
    bool* previewEnabled = nullptr;
};
// The patterns of one filter entry ("*.BMP; *.DIB" -> "*.BMP", "*.DIB"), blanks dropped.
std::vector<std::string> FilterPatterns(const std::string& list);
// A display back end's file chooser: internal paths chosen (one for saving), or false for cancel.
using FileDialogProvider = bool (*)(const FileDialogRequest& request, std::vector<std::string>& chosen);
void SetFileDialogProvider(FileDialogProvider provider);

}  // namespace os
