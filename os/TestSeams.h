// Where tests stand in for the user and the disk: a scripted answer for a message box or a common dialog,
// a disk that runs full, another set of drives. Each seam is a null function pointer in the shipped
// program, which pays one test of it per box, dialog, file write or drive query; the test support
// installs the scripts of os/testing.h, os/testing_dialogs.h, os/testing_writes.h and os/testing_files.h
// before any test runs (os::testing::InstallSeams). The test support itself is linked into the test programs
// alone (tests/support/os/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/CommonDialogs.h"
#include "os/OsTypes.h"

namespace os::seams {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT flags = 0;
};

struct DialogRecord {
    std::string kind;  // "color", "open", "save"
    HWND owner = nullptr;
    std::string title;
    std::string initial;  // initial file name or path
    COLORREF initialColor = 0;
    bool multiple = false;
    DWORD flags = 0;                   // a file dialog's OFN_ flags as the caller set them
    std::vector<std::string> filters;  // a file dialog's filter list: description, pattern, ...
    // An open dialog with a preview: the preview of the first scripted file (as the dialog would show it
    // when that file is selected), when the preview was enabled.
    bool hadPreview = false;
    FilePreview preview;
};

// Records the box; true with the answer when one was scripted, false when the box is to be shown.
inline bool (*messageBox)(const MessageBoxRecord& record, int& answer) = nullptr;
// Records the dialog; true when an answer was scripted (cancelled set for a scripted cancel).
inline bool (*colorDialog)(const DialogRecord& record, COLORREF& color, bool& cancelled) = nullptr;
inline bool (*fileDialog)(const DialogRecord& record, std::vector<std::string>& paths, bool& cancelled,
                          DWORD* filterIndex) = nullptr;
// Asks the provider for the preview of the scripted path and keeps it with the last dialog recorded.
inline void (*filePreview)(const FilePreviewProvider& provider, const std::string& path) = nullptr;
// False when a write of this many bytes runs the disk full (nothing is then taken).
inline bool (*writeBudget)(uint32_t bytes) = nullptr;
// The drive mask GetLogicalDrives reports, or -1 for the real one.
inline int64_t (*logicalDrives)() = nullptr;
// The tick count's milliseconds for the real ones since the clock started (tests freeze and move time).
inline int64_t (*tickCount)(int64_t realMillis) = nullptr;
// Takes a shell "open" of the address instead of starting anything (true), or lets it go on (false).
inline bool (*shellOpen)(const std::string& address) = nullptr;
// The program a shell "open" starts in place of xdg-open; empty for xdg-open.
inline std::string (*shellOpener)() = nullptr;

}  // namespace os::seams

namespace os::testing {
using seams::DialogRecord;
using seams::MessageBoxRecord;
}  // namespace os::testing
